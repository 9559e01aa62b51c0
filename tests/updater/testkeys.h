#pragma once

#include <QByteArray>

// Key pairs made for the tests only; no release is ever signed with them.
namespace TestKeys {
inline QByteArray publicKey() { return QByteArray::fromHex("082842a21d9c0900a2cc2b51ce28af088782382ff1d54216ddb13cad9dcf1864"); }
inline QByteArray secretKey()
{
    return QByteArray::fromHex("ea723ba86bfec961eb876022d05bf2213a447e1c6033da07ea7c5ca5b7a02d82082842a21d9c0900a2cc2b51ce28af088782382ff1d54216ddb13cad9dcf1864");
}
// A second maker's key the test updater does not trust.
inline QByteArray otherSecretKey()
{
    return QByteArray::fromHex("369c51eb9e40cdb179c9266e945fdd23fd442f7a491e4a041c986c18f777e92b4c15a5b74ee01178f3c9ac9b25f16cf3792646907ae52bbce6f77e756b868e3b");
}
}
