/*
 * Makes a small certificate authority by running the openssl tool in a temporary folder and loads
 * the results into the object's public members. The constructor goes step by step: the authority's
 * key and self-signed certificate, the server's key and request, the signature on it, then a
 * second certificate for another host. Later steps read files that earlier ones wrote, so their
 * order matters. A step that fails ends the constructor with the members still null, which valid()
 * reports as false.
 */
#include "TestAuthority.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives an empty array. Certificates and keys built from that are
// null, which is what valid() tests for.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TestAuthority::TestAuthority(const QString &name)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        error = QStringLiteral("the openssl tool is not installed");
        return;
    }
    // The folder and its key files are deleted when the constructor ends, so what is needed has to
    // be loaded before that.
    QTemporaryDir dir;
    // Runs openssl inside the folder, so the steps can name their files without a path. A tool
    // that does not start, takes longer than 60 seconds, crashes or exits with a code other than 0
    // counts as failed, and `error` then names the subcommand, such as "openssl req", with its
    // error output.
    auto run = [&](const QStringList &arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(openssl, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            error = QStringLiteral("openssl %1: %2")
                        .arg(arguments.value(0), QString::fromLocal8Bit(process.readAllStandardError()));
            return false;
        }
        return true;
    };
    // Shared by both key-making steps. -nodes leaves the private key unencrypted: openssl asks for
    // no passphrase, and QSslKey can read the file without one.
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    QFile extensions(dir.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return;
    // A numeric address needs an IP entry and a host name a DNS entry, so both forms that the
    // clients use are listed.
    extensions.write("basicConstraints=CA:FALSE\n"
                     "keyUsage=critical,digitalSignature,keyEncipherment\n"
                     "extendedKeyUsage=serverAuth\n"
                     "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    // Closing flushes the text to disk before openssl, a separate process, reads it.
    extensions.close();
    QFile otherExtensions(dir.filePath(QStringLiteral("other.ext")));
    if (!otherExtensions.open(QIODevice::WriteOnly))
        return;
    otherExtensions.write("basicConstraints=CA:FALSE\n"
                          "extendedKeyUsage=serverAuth\n"
                          "subjectAltName=DNS:elsewhere.example\n");
    otherExtensions.close();
    // CA:TRUE and keyCertSign are what allow this certificate to sign others.
    if (!run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
             QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                         QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                         QStringLiteral("-subj"), QStringLiteral("/CN=%1").arg(name), QStringLiteral("-addext"),
                         QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                         QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}))
        return;
    if (!run(QStringList{QStringLiteral("req")} + ecKey +
             QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                         QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}))
        return;
    // The extensions come from the file, since this command does not take them over from the
    // request by itself. Serial 2 here and 3 below keep the numbers of one issuer distinct.
    if (!run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
              QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
              QStringLiteral("-set_serial"), QStringLiteral("2"), QStringLiteral("-days"), QStringLiteral("2"),
              QStringLiteral("-extfile"), QStringLiteral("server.ext"), QStringLiteral("-out"),
              QStringLiteral("server.crt")}))
        return;
    // Uses server.key again, so serverKey fits both certificates and a server can present either
    // one.
    if (!run({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-key"), QStringLiteral("server.key"),
              QStringLiteral("-out"), QStringLiteral("other.csr"), QStringLiteral("-subj"),
              QStringLiteral("/CN=elsewhere.example")}))
        return;
    if (!run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("other.csr"),
              QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
              QStringLiteral("-set_serial"), QStringLiteral("3"), QStringLiteral("-days"), QStringLiteral("2"),
              QStringLiteral("-extfile"), QStringLiteral("other.ext"), QStringLiteral("-out"),
              QStringLiteral("other.crt")}))
        return;
    otherNameCertificate = QSslCertificate(readAll(dir.filePath(QStringLiteral("other.crt"))), QSsl::Pem);
    certificate = QSslCertificate(readAll(dir.filePath(QStringLiteral("ca.crt"))), QSsl::Pem);
    serverCertificate = QSslCertificate(readAll(dir.filePath(QStringLiteral("server.crt"))), QSsl::Pem);
    // The algorithm has to be named for QSslKey; it is Ec because the key was made on the curve
    // prime256v1.
    serverKey = QSslKey(readAll(dir.filePath(QStringLiteral("server.key"))), QSsl::Ec, QSsl::Pem);
    if (!valid())
        error = QStringLiteral("the certificates made by openssl could not be read");
}

// The static is built on the first call. An attempt that failed is kept just the same and not
// repeated, so callers have to look at valid() and `error`.
const TestAuthority &TestAuthority::trusted()
{
    static const TestAuthority authority(QStringLiteral("Vintoral Test Authority"));
    return authority;
}

const TestAuthority &TestAuthority::untrusted()
{
    static const TestAuthority authority(QStringLiteral("Stranger Authority"));
    return authority;
}
