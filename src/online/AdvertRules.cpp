/*
 * Builds the paths that request an advert and report a click, sorts the server's "|"-separated
 * answers, and places the advert window within the available area. Both paths send their IDs
 * through encoded and their language through languageCode. Nothing is kept between calls.
 */
#include "AdvertRules.h"

#include "resources/NamedPictures.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace AdvertRules {

namespace {

QString encoded(const QString &value)
{
    // "a&b" becomes "a%26b", so a value cannot end its own parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString languageCode(const QString &language)
{
    return NamedPictures::languageCode(language);
}

QString requestPath(int appID, const QString &unqID, const QString &language)
{
    // The two texts go in with a single arg call, which does not search inserted text, so a "%2F"
    // in the encoded unqID is not taken for the marker %2.
    return QStringLiteral("/vemlo/interface.php?request_type=vemloget&appID=%1&unqID=%2&lang=%3")
        .arg(appID)
        .arg(encoded(unqID), languageCode(language));
}

QString clickPath(const QString &adID, const QString &unqID, int appID, const QString &language)
{
    return QStringLiteral("/vemlo/interface.php?request_type=vemloclick&id=%1&unqID=%2&appID=%3&lang=%4")
        .arg(encoded(adID), encoded(unqID))
        .arg(appID)
        .arg(languageCode(language));
}

AdvertReply parseReply(const QString &content)
{
    AdvertReply reply;
    if (content.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0)
        return reply;
    const QStringList fields = content.split(QLatin1Char('|'));
    // "getVemlo|17| /x " gives the ad ID "17" and the address "/x"; with too few fields or another
    // prefix the reply stays as constructed.
    if (content.startsWith(QLatin1String("getVemlo"), Qt::CaseInsensitive) && fields.size() >= 3) {
        reply.kind = AdvertReply::Kind::Advert;
        reply.adID = fields[1];
        reply.address = fields[2].trimmed();
    } else if (content.startsWith(QLatin1String("vemloClick"), Qt::CaseInsensitive) && fields.size() >= 4) {
        reply.kind = AdvertReply::Kind::Click;
        reply.address = fields[3].trimmed();
    }
    return reply;
}

AdvertGeometry geometryFor(QSize picture, QRect available)
{
    const QSize room(std::max(1, available.width() - 2 * ScreenMargin),
                     std::max(1, available.height() - 2 * ScreenMargin - CloseStrip));
    // A 1000x500 picture in a room of 500x400 becomes 500x250, and one that fits keeps its size.
    // expandedTo stops a very thin picture from shrinking to zero.
    QSize shown = picture;
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));

    AdvertGeometry g;
    const int width = std::max(shown.width(), MinimumSide);
    const int height = std::max(shown.height() + CloseStrip, MinimumSide);
    const int left = int(available.width() / 2.0 - width / 2.0);
    const int top = int(available.height() / 2.0 - height / 2.0);
    g.window = QRect(available.x() + left, available.y() + top, width, height);
    g.picture = QRect(QPoint(0, CloseStrip), shown);
    // Placed from the window's right edge, which lies beyond the picture's when MinimumSide has
    // widened the window.
    g.closeBox = QRect(width - CloseStrip, 0, CloseStrip, CloseStrip);
    return g;
}

} // namespace AdvertRules
