/*
 * Reads and writes version numbers, builds the service's addresses and tells which texts count as
 * web addresses. secureUrl and plainUrl share makeUrl and differ only in scheme and ports.
 * fromSettings fills in the host alone; everything else keeps the defaults of the struct.
 */
#include "WebServiceConfig.h"

#include "platform/Settings.h"

#include <QRegularExpression>
#include <QSslSocket>

QString VersionNumber::text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bug);
}

std::optional<VersionNumber> VersionNumber::parse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})\\.([0-9]{1,5})\\.([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // At most five digits were matched, so a number is 99999 at the highest and toInt cannot
    // overflow.
    return VersionNumber{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

namespace {

QUrl makeUrl(const QString &scheme, const QString &host, quint16 port, quint16 standardPort,
             const QString &pathAndQuery)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host, QUrl::StrictMode);
    // The scheme's own port is left out of the address: 443 does not appear with https, 8443
    // would.
    if (port != standardPort)
        url.setPort(port);
    // Split at the first "?": "/a?b=1" becomes the path "/a" and the query "b=1". Given whole to
    // setPath, the "?" would be encoded as part of the path.
    const qsizetype question = pathAndQuery.indexOf(QLatin1Char('?'));
    url.setPath(question < 0 ? pathAndQuery : pathAndQuery.left(question));
    if (question >= 0)
        url.setQuery(pathAndQuery.mid(question + 1), QUrl::StrictMode);
    return url;
}

} // namespace

QUrl WebServiceConfig::secureUrl(const QString &pathAndQuery) const
{
    return makeUrl(QStringLiteral("https"), host, httpsPort, 443, pathAndQuery);
}

QUrl WebServiceConfig::plainUrl(const QString &pathAndQuery) const
{
    return makeUrl(QStringLiteral("http"), host, httpPort, 80, pathAndQuery);
}

QSslConfiguration WebServiceConfig::tlsConfiguration() const
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCaCertificates.isEmpty())
        tls.addCaCertificates(extraCaCertificates);
    return tls;
}

WebServiceConfig WebServiceConfig::fromSettings(const Settings &settings)
{
    WebServiceConfig config;
    config.host = settings.webServiceHost().trimmed();
    return config;
}

bool isWebAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // A relative text can be a valid QUrl, so the host is checked as well.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
