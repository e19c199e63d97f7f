#include "AdvertRules.h"

#include "resources/NamedPictures.h"

#include <QStringList>
#include <QUrl>

namespace AdvertRules {

namespace {

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString languageCode(const QString &language)
{
    return NamedPictures::languageCode(language);
}

QString requestPath(int appID, const QString &unqID, const QString &language)
{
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

AdvertGeometry geometryFor(QSize picture, QRect screen)
{
    AdvertGeometry g;
    const int width = picture.width();
    const int height = picture.height() + 22;
    const int left = int(screen.width() / 2.0 - width / 2.0);
    const int top = int(screen.height() / 2.0 - height / 2.0);
    g.window = QRect(screen.x() + left, screen.y() + top, width, height);
    g.picture = QRect(0, 22, width, picture.height());
    g.closeBox = QRect(width - 22, 0, 22, 22);
    return g;
}

} // namespace AdvertRules
