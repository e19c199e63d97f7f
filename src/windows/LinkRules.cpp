/*
 * Builds and checks addresses by allowing known forms only: a setting has to match a strict
 * pattern before it enters a URL, and a mismatch gives no address at all. mayOpen tests finished
 * URLs separately, using the same mail pattern as supportMail.
 */
#include "LinkRules.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace LinkRules {

namespace {

bool plainMailAddress(const QString &address)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+\\z"));
    return plain.match(address).hasMatch();
}

// Each label starts and ends with a letter or digit, so "my-host" passes, while "-host", "host:80"
// and an empty string fail.
bool plainHostName(const QString &host)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                                                         "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*\\z"));
    return plain.match(host).hasMatch();
}

} // namespace

bool mayOpen(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty() && url.userInfo().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.hasQuery() && !url.hasFragment() && plainMailAddress(url.path());
    return false;
}

std::optional<QUrl> supportMail(const QString &address)
{
    if (!plainMailAddress(address))
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    return url;
}

std::optional<QUrl> productPage(const QString &host, const QString &product)
{
    if (!plainHostName(host))
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPath(QStringLiteral("/desktop-redirects/vintoral-desktop.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("product"), product);
    url.setQuery(query);
    return url;
}

} // namespace LinkRules
