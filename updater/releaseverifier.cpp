/*
 * Parses, checks and produces signed release statements with libsodium. verify runs parse, then
 * signatureValid, then compares platform, version and the no-downgrade rule against the
 * expectation, then hashes the archive with sha256OfFile and compares length and digest, stopping
 * at the first failure with its reason. makeStatement writes the same text parse accepts, signs
 * the bytes before the signature line and re-parses its own output before returning it. Functions
 * that call into libsodium first call ensureSodium, which initialises it once per process.
 */
#include "releaseverifier.h"

#include "versioncompare.h"

#include <QFile>

#include <sodium.h>

namespace ReleaseVerifier {

namespace {

const char kFormat[] = "tarvex-release-statement/1";
// Line i of a statement must start with kFields[i] followed by ": ", so this order is the required
// line order.
const char *const kFields[] = {"format", "key-id", "platform", "version", "length", "sha256", "signature"};

bool ensureSodium()
{
    // The function-local static runs sodium_init once, thread-safely; its result, 0 or 1 on
    // success and -1 on failure, is kept for every later call.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Accepts only lowercase hex: "ab" passes, "AB" fails; the length is checked by callers.
bool isLowerHex(const QByteArray &s)
{
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

bool fail(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

} // namespace

bool parse(const QByteArray &text, Statement *out, QString *reason)
{
    if (text.size() > MaxStatementBytes)
        return fail(reason, QStringLiteral("statement larger than %1 bytes").arg(MaxStatementBytes));
    // Dropping the final newline before splitting leaves exactly seven lines; a trailing blank
    // line would become an eighth, empty line and be refused.
    if (!text.endsWith('\n'))
        return fail(reason, QStringLiteral("statement does not end with a line end"));
    const QList<QByteArray> lines = text.left(text.size() - 1).split('\n');
    if (lines.size() != int(sizeof kFields / sizeof kFields[0]))
        return fail(reason, QStringLiteral("statement has %1 lines, not 7").arg(lines.size()));
    QList<QByteArray> values;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray prefix = QByteArray(kFields[i]) + ": ";
        if (!lines.at(i).startsWith(prefix))
            return fail(reason, QStringLiteral("line %1 is not \"%2\"").arg(i + 1).arg(QLatin1String(kFields[i])));
        const QByteArray value = lines.at(i).mid(prefix.size());
        // Values must be printable ASCII without spaces, so a carriage return from CRLF line ends
        // or a space in a version fails here.
        for (char c : value)
            if (c < 0x21 || c > 0x7e)
                return fail(reason, QStringLiteral("line %1 holds a character it may not").arg(i + 1));
        values.append(value);
    }
    Statement s;
    if (values.at(0) != kFormat)
        return fail(reason, QStringLiteral("unknown statement format"));
    if (values.at(1).size() != 16 || !isLowerHex(values.at(1)))
        return fail(reason, QStringLiteral("malformed key id"));
    s.keyId = QString::fromLatin1(values.at(1));
    s.platform = QString::fromLatin1(values.at(2));
    s.version = QString::fromLatin1(values.at(3));
    bool ok = false;
    s.length = values.at(4).toLongLong(&ok);
    // The round trip through QByteArray::number refuses forms toLongLong accepts, such as "0100",
    // which reads as 100 but prints as "100".
    if (!ok || s.length < 0 || QByteArray::number(s.length) != values.at(4))
        return fail(reason, QStringLiteral("malformed length"));
    if (values.at(5).size() != 64 || !isLowerHex(values.at(5)))
        return fail(reason, QStringLiteral("malformed sha256"));
    s.sha256 = QByteArray::fromHex(values.at(5));
    if (values.at(6).size() != 128 || !isLowerHex(values.at(6)))
        return fail(reason, QStringLiteral("malformed signature"));
    s.signature = QByteArray::fromHex(values.at(6));
    s.signedPart = text.left(text.indexOf("\nsignature: ") + 1);
    if (out)
        *out = s;
    return true;
}

QString keyIdOf(const QByteArray &publicKey)
{
    // toHex yields lowercase, so 8 bytes give the 16 lowercase hex digits parse requires of a key
    // id.
    return QString::fromLatin1(publicKey.left(8).toHex());
}

bool signatureValid(const Statement &s, const QList<QByteArray> &trustedKeys, QString *reason)
{
    if (!ensureSodium())
        return fail(reason, QStringLiteral("the signature library did not start"));
    if (trustedKeys.isEmpty())
        return fail(reason, QStringLiteral("this updater was built without a release key"));
    for (const QByteArray &key : trustedKeys) {
        // The first key of the right size whose id matches decides; a bad signature is not retried
        // against any further key with the same id.
        if (key.size() != PublicKeyBytes || keyIdOf(key) != s.keyId)
            continue;
        if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(s.signature.constData()),
                                        reinterpret_cast<const unsigned char *>(s.signedPart.constData()),
                                        quint64(s.signedPart.size()),
                                        reinterpret_cast<const unsigned char *>(key.constData())) == 0)
            return true;
        return fail(reason, QStringLiteral("the signature does not match"));
    }
    return fail(reason, QStringLiteral("signed with a key this updater does not trust"));
}

QByteArray sha256OfFile(const QString &path, qint64 *length)
{
    if (!ensureSodium())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    // Hashing in 1 MiB chunks keeps memory flat for large archives; any read error yields an empty
    // digest, which callers treat as unreadable.
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = f.read(chunk.data(), chunk.size());
        if (n < 0)
            return {};
        if (n == 0)
            break;
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char *>(chunk.constData()), quint64(n));
        total += n;
    }
    QByteArray digest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char *>(digest.data()));
    if (length)
        *length = total;
    return digest;
}

Result verify(const QByteArray &statement, const QString &archivePath, const Expectation &expect,
              const QList<QByteArray> &trustedKeys)
{
    Result r;
    Statement s;
    if (statement.isEmpty()) {
        r.reason = QStringLiteral("no signed statement was published beside the archive");
        return r;
    }
    // parse and signatureValid write their reason straight into r.reason, so it is returned
    // unchanged.
    if (!parse(statement, &s, &r.reason) || !signatureValid(s, trustedKeys, &r.reason))
        return r;
    if (s.platform != expect.platform) {
        r.reason = QStringLiteral("the release is for \"%1\", not \"%2\"").arg(s.platform, expect.platform);
        return r;
    }
    if (s.version != expect.version) {
        r.reason = QStringLiteral("the archive is version %1, the appcast offers %2").arg(s.version, expect.version);
        return r;
    }
    // Equal versions are refused as well as older ones: isNewer("1.2.3", "1.2.3") is false, while
    // 1.2.10 against 1.2.9 is newer since parts compare as numbers.
    if (!VersionCompare::isNewer(s.version, expect.installedVersion)) {
        r.reason = QStringLiteral("version %1 is not newer than the installed %2").arg(s.version, expect.installedVersion);
        return r;
    }
    qint64 length = -1;
    const QByteArray digest = sha256OfFile(archivePath, &length);
    if (digest.isEmpty()) {
        r.reason = QStringLiteral("the archive cannot be read");
        return r;
    }
    if (length != s.length) {
        r.reason = QStringLiteral("the archive has %1 bytes, the statement %2").arg(length).arg(s.length);
        return r;
    }
    // Both sides are 32 bytes, since parse only accepts 64 hex digits; sodium_memcmp compares them
    // in constant time.
    if (sodium_memcmp(digest.constData(), s.sha256.constData(), size_t(digest.size())) != 0) {
        r.reason = QStringLiteral("the archive's SHA-256 does not match the statement");
        return r;
    }
    r.ok = true;
    return r;
}

bool generateKeyPair(QByteArray *publicKey, QByteArray *secretKey)
{
    if (!ensureSodium())
        return false;
    QByteArray pk(PublicKeyBytes, Qt::Uninitialized), sk(SecretKeyBytes, Qt::Uninitialized);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pk.data()), reinterpret_cast<unsigned char *>(sk.data()));
    *publicKey = pk;
    *secretKey = sk;
    return true;
}

QByteArray makeStatement(const QByteArray &secretKey, const QString &platform, const QString &version,
                         const QString &archivePath, QString *reason)
{
    if (!ensureSodium() || secretKey.size() != SecretKeyBytes) {
        fail(reason, QStringLiteral("the secret key must be %1 bytes").arg(SecretKeyBytes));
        return {};
    }
    qint64 length = -1;
    const QByteArray digest = sha256OfFile(archivePath, &length);
    if (digest.isEmpty()) {
        fail(reason, QStringLiteral("cannot read %1").arg(archivePath));
        return {};
    }
    // An Ed25519 secret key in this form carries its public key in its second half.
    const QByteArray body = QByteArray("format: ") + kFormat + "\n"
                            + "key-id: " + keyIdOf(secretKey.mid(32)).toLatin1() + "\n"
                            + "platform: " + platform.toUtf8() + "\n"
                            + "version: " + version.toUtf8() + "\n"
                            + "length: " + QByteArray::number(length) + "\n"
                            + "sha256: " + digest.toHex() + "\n";
    // The signature covers body exactly, the same bytes parse later returns as signedPart.
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(body.constData()), quint64(body.size()),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    QByteArray out = body + "signature: " + signature.toHex() + "\n";
    QString why;
    // Re-parsing rejects a statement the updater would refuse, such as a version containing a
    // space, before the tool writes it.
    if (!parse(out, nullptr, &why)) {
        fail(reason, why);
        return {};
    }
    return out;
}

} // namespace ReleaseVerifier
