#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The rules of the advertisement service, as plain functions of values.
namespace AdvertRules {

// "ES", "DE", "BP", "FR" for those interface languages, "EN" for any other.
QString languageCode(const QString &language);

// The advertisement request and the click report (path and query, values
// percent-encoded).
QString requestPath(int appID, const QString &unqID, const QString &language);
QString clickPath(const QString &adID, const QString &unqID, int appID, const QString &language);

// A reply of the advertisement service.
struct AdvertReply
{
    enum class Kind {
        Nothing, // "N/A", a tag without its fields, or anything else
        Advert,  // "getVemlo|<id>|<picture address>"
        Click,   // "vemloClick|…|…|<target address>"
    };
    Kind kind = Kind::Nothing;
    QString adID;
    QString address; // the picture's (Advert) or the click's target (Click)
};
AdvertReply parseReply(const QString &content);

// The window for a picture: the picture under a strip that holds the close
// box at its right end, centred on the screen's available area (truncated
// toward zero). A picture larger than that area less `ScreenMargin` on every
// side is shown scaled down to fit, keeping its aspect ratio, so the whole
// window, its close box included, always lies on the screen. The window is
// never smaller than `MinimumSide` either way, so a picture narrower than the
// close strip still has its close box wholly inside the window; the picture
// then keeps its own size at the window's left.
inline constexpr int CloseStrip = 22;
inline constexpr int ScreenMargin = 32;
inline constexpr int MinimumSide = 64;
struct AdvertGeometry
{
    QRect window;   // in screen coordinates
    QRect picture;  // the picture canvas, in the window: the size the picture is shown at
    QRect closeBox; // the close box, in the window
};
AdvertGeometry geometryFor(QSize picture, QRect available);

} // namespace AdvertRules
