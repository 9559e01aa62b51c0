// The release keys this build of the updater trusts, set at build time
// (TARVEX_RELEASE_KEY_1 and TARVEX_RELEASE_KEY_2, 64 hex digits each). Two
// slots let the maker rotate keys; a build with neither refuses every update.
#include "releaseverifier.h"

#ifndef TARVEX_RELEASE_KEY_1
#define TARVEX_RELEASE_KEY_1 ""
#endif
#ifndef TARVEX_RELEASE_KEY_2
#define TARVEX_RELEASE_KEY_2 ""
#endif

QList<QByteArray> trustedReleaseKeys()
{
    QList<QByteArray> keys;
    for (const char *hex : {TARVEX_RELEASE_KEY_1, TARVEX_RELEASE_KEY_2}) {
        const QByteArray key = QByteArray::fromHex(QByteArray(hex));
        if (key.size() == ReleaseVerifier::PublicKeyBytes)
            keys.append(key);
    }
    return keys;
}
