#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The maker publishes beside each release archive a signed statement at the
// archive's URL + ".sig". It names the release and pins the archive's length
// and SHA-256; an Ed25519 signature by one of the keys built into the updater
// covers exactly the statement's bytes before the "signature:" line:
//
//   format: tarvex-release-statement/1
//   key-id: <first 8 bytes of the public key, hex>
//   platform: windows
//   version: 1.2.3.4
//   length: 1048576
//   sha256: <64 hex digits>
//   signature: <128 hex digits>
//
// Nothing in the archive is trusted until all of it checks out.
namespace ReleaseVerifier {

constexpr int MaxStatementBytes = 4096;
constexpr int PublicKeyBytes = 32;
constexpr int SecretKeyBytes = 64;

struct Statement {
    QString keyId;
    QString platform;
    QString version;
    qint64 length = -1;
    QByteArray sha256;     // 32 raw bytes
    QByteArray signature;  // 64 raw bytes
    QByteArray signedPart; // the bytes the signature covers
};

struct Expectation {
    QString platform;          // the platform key read in the appcast
    QString version;           // the appcast's "latest-version"
    QString installedVersion;  // the station's version: no downgrade
};

struct Result {
    bool ok = false;
    QString reason;   // why not, for the log and the message box
};

// Splits and checks the statement's form; false with a reason if malformed.
bool parse(const QByteArray &text, Statement *out, QString *reason);
// The signature against the trusted keys (raw 32-byte Ed25519 public keys).
bool signatureValid(const Statement &s, const QList<QByteArray> &trustedKeys, QString *reason);
// SHA-256 of a file, streamed; empty on a read error.
QByteArray sha256OfFile(const QString &path, qint64 *length);
// Everything: form, key, signature, platform, version, length and digest.
Result verify(const QByteArray &statement, const QString &archivePath, const Expectation &expect,
              const QList<QByteArray> &trustedKeys);

// For the maintainer tool and the tests.
QString keyIdOf(const QByteArray &publicKey);
bool generateKeyPair(QByteArray *publicKey, QByteArray *secretKey);
QByteArray makeStatement(const QByteArray &secretKey, const QString &platform, const QString &version,
                         const QString &archivePath, QString *reason);

} // namespace ReleaseVerifier

// The public keys built into this program (a build option); none means every
// update is refused.
QList<QByteArray> trustedReleaseKeys();
