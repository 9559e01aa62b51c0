// tarvex-release: the maintainer's tool for signed release statements.
//
//   tarvex-release keygen <secret-key-file>
//       makes a key pair; writes the secret key (hex, readable by the owner
//       only) and prints the public key to build into the updater
//       (-DTARVEX_RELEASE_KEY_1=<public key>).
//   tarvex-release sign <secret-key-file> <archive> <platform> <version>
//       writes <archive>.sig, to be published beside the archive.
//   tarvex-release verify <public-key> <archive> <platform> <version> <installed-version>
//       checks <archive>.sig and the archive exactly as the updater does.
#include "releaseverifier.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {
int usage()
{
    std::fprintf(stderr, "usage:\n  tarvex-release keygen <secret-key-file>\n"
                         "  tarvex-release sign <secret-key-file> <archive> <platform> <version>\n"
                         "  tarvex-release verify <public-key> <archive> <platform> <version> <installed-version>\n");
    return 2;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.isEmpty())
        return usage();

    if (a.at(0) == QLatin1String("keygen") && a.size() == 2) {
        QByteArray pk, sk;
        if (!ReleaseVerifier::generateKeyPair(&pk, &sk))
            return 1;
        QFile out(a.at(1));
        if (out.exists()) {
            std::fprintf(stderr, "tarvex-release: %s exists; not overwritten\n", qPrintable(a.at(1)));
            return 1;
        }
        if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            std::fprintf(stderr, "tarvex-release: cannot write %s\n", qPrintable(a.at(1)));
            return 1;
        }
        out.write(sk.toHex() + "\n");
        std::printf("%s\n", pk.toHex().constData());
        return 0;
    }
    if (a.at(0) == QLatin1String("sign") && a.size() == 5) {
        QFile keyFile(a.at(1));
        if (!keyFile.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tarvex-release: cannot read %s\n", qPrintable(a.at(1)));
            return 1;
        }
        const QByteArray sk = QByteArray::fromHex(keyFile.readAll().trimmed());
        QString reason;
        const QByteArray statement = ReleaseVerifier::makeStatement(sk, a.at(3), a.at(4), a.at(2), &reason);
        if (statement.isEmpty()) {
            std::fprintf(stderr, "tarvex-release: %s\n", qPrintable(reason));
            return 1;
        }
        QFile out(a.at(2) + QStringLiteral(".sig"));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(statement) != statement.size())
            return 1;
        std::printf("%s", statement.constData());
        return 0;
    }
    if (a.at(0) == QLatin1String("verify") && a.size() == 6) {
        QFile sig(a.at(2) + QStringLiteral(".sig"));
        const QByteArray statement = sig.open(QIODevice::ReadOnly) ? sig.read(ReleaseVerifier::MaxStatementBytes + 1) : QByteArray();
        const ReleaseVerifier::Result r = ReleaseVerifier::verify(
            statement, a.at(2), {a.at(3), a.at(4), a.at(5)}, {QByteArray::fromHex(a.at(1).toLatin1())});
        std::printf("%s%s%s\n", r.ok ? "valid" : "invalid", r.ok ? "" : ": ", qPrintable(r.reason));
        return r.ok ? 0 : 1;
    }
    return usage();
}
