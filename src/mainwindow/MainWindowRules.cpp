/*
 * Computes positions, stored values, toolbar steps and picture names from the arguments alone, so
 * the caller must apply each result itself. The layout works from the canvas outwards: canvas and
 * viewer first, then the flip button, and from it the other buttons leftwards. Stored frames are
 * converted by a pair of functions that undo each other for the same screen. View and overlay
 * numbers outside the known ones have a defined result instead of an error.
 */
#include "mainwindow/MainWindowRules.h"

#include "resources/NamedPictures.h"

#include <algorithm>
#include <cmath>

namespace MainWindowRules {

LayoutResult layout(const LayoutInput &in)
{
    LayoutResult out;
    // With a window 1200 wide and the list ending at 295, 900 is available: the canvas gets 585,
    // the viewer 300 at left 890. With the text hidden the canvas gets 890.
    const int available = in.windowWidth - in.listRight - 5;
    out.canvasWidth = in.showText ? int(double(available) * 0.65) : available - 10;
    // With the text hidden the formula gives -5: the hidden viewer keeps width 0.
    const int textWidth = std::max(0, available - out.canvasWidth - 15);
    out.viewerLeft = in.windowWidth - 10 - textWidth;
    out.viewerWidth = std::max(0, in.windowWidth - out.viewerLeft - 10);

    // The flip button starts from the canvas's right edge and is only ever moved left, first clear
    // of the print button, then of the show-text button. The second test must see the corrected
    // place: width 60 at 500 with print at 540 moves to 477, and show-text at 530 then moves it to
    // 467.
    int flip = in.canvasLeft + out.canvasWidth + 21 - in.flipWidth;
    if (in.printLeft < flip + in.flipWidth)
        flip = in.printLeft - in.flipWidth - 3;
    if (in.showTextLeft < flip + in.flipWidth)
        flip = in.showTextLeft - in.flipWidth - 3;
    out.flipLeft = flip;
    out.antPostLeft = flip - in.notesWidth - in.antPostWidth;
    out.notesLeft = flip - in.notesWidth;
    out.zoneLeft = flip - in.notesWidth - in.antPostWidth - in.zoneWidth;
    out.quorbitLeft = out.zoneLeft - in.quorbitWidth;
    const ArrowLefts arrows = zoneArrowLefts(out.zoneLeft, in.zoneWidth, in.prevArrowWidth);
    out.nextArrowLeft = arrows.next;
    out.prevArrowLeft = arrows.prev;
    out.statusWidth = std::clamp(std::min(arrows.prev, arrows.next) - ControlGap - in.statusLeft, 0, StatusLineWidth);
    return out;
}

LabelPlace languageLabelPlace(int popupLeft, int rowRight, int textWidth)
{
    const int right = popupLeft - ControlGap;
    // With the pop-up at 500 the right end is 495. Controls ending at 300 leave the full 152 from
    // 343; controls ending at 400 leave 90 from 405, enough only for a text up to 90 wide.
    const int left = std::max(right - LanguageLabelWidth, rowRight + ControlGap);
    LabelPlace place;
    place.left = left;
    place.width = std::max(0, right - left);
    place.shown = place.width > 0 && place.width >= textWidth;
    return place;
}

ArrowLefts zoneArrowLefts(int zoneLeft, int zoneWidth, int prevArrowWidth)
{
    // A zone button at 100, 41 wide, has its centre at 120.5: the next arrow goes to 122 and a
    // previous arrow 20 wide to 98.
    const double centre = double(zoneLeft) + double(zoneWidth) / 2.0;
    return {int(std::trunc(centre + 2)), int(std::trunc(centre - prevArrowWidth - 2))};
}

QPoint centredOver(const QRect &mainWindow, const QSize &dialog)
{
    const double left = double(mainWindow.width()) / 2.0 + mainWindow.left() - double(dialog.width()) / 2.0;
    const double top = double(mainWindow.height()) / 2.0 + mainWindow.top() - double(dialog.height()) / 2.0;
    return {int(std::trunc(left)), int(std::trunc(top))};
}

qint64 storedNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // Values beyond the 64-bit range cannot be a frame or an id.
    if (std::fabs(value) >= 9.2e18)
        return 0;
    return qint64(std::trunc(value));
}

QString storedText(double value)
{
    // Seventeen significant digits are enough to tell any two doubles apart.
    return QString::number(value, 'g', 17);
}

StoredFrame toStoredFrame(const QRect &frame, const QRect &screen)
{
    StoredFrame stored;
    stored.left = frame.left() - screen.left();
    const int topFromScreenTop = frame.top() - screen.top();
    // On a screen 1080 high, a frame 100 below its top and 700 high is stored with 280;
    // fromStoredFrame gets 1080 - 280 - 700 = 100 back.
    stored.top = screen.height() - topFromScreenTop - frame.height();
    stored.width = frame.width();
    stored.height = frame.height();
    return stored;
}

QRect fromStoredFrame(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &screen)
{
    const qint64 topFromScreenTop = screen.height() - top - height;
    return QRect(int(screen.left() + left), int(screen.top() + topFromScreenTop), int(width), int(height));
}

bool acceptStoredFrame(qint64 left, qint64 top, qint64 width, qint64 height, const QSize &screen)
{
    // This test comes first because the later ones subtract the size from the screen's. Adding
    // left and width instead could overflow for huge stored numbers. A frame wider than the screen
    // makes the limit negative, so no left passes.
    if (width < 800 || height < 600)
        return false;
    if (left < 0 || left > screen.width() - width)
        return false;
    if (top < 0 || top > screen.height() - height)
        return false;
    return true;
}

qint64 flippedView(qint64 view, bool hasAntLeft, bool hasAntRight, bool hasPostLeft, bool hasPostRight)
{
    // Views 0 and 1 are anterior left and right, 2 and 3 posterior left and right. Only the
    // target's flag is read, not the current view's.
    switch (view) {
    case 0:
        return hasAntRight ? 1 : 0;
    case 1:
        return hasAntLeft ? 0 : 1;
    case 2:
        return hasPostRight ? 3 : 2;
    case 3:
        return hasPostLeft ? 2 : 3;
    default:
        return view;
    }
}

qint64 otherSurfaceView(qint64 view)
{
    // Applying this twice gives the view back; unlike flippedView it does not ask whether the
    // target has a picture.
    switch (view) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 2:
        return 0;
    case 3:
        return 1;
    default:
        return view;
    }
}

qint64 nextOverlayType(qint64 type)
{
    switch (type) {
    case 0:
        return 1;
    case 1:
        return 2;
    default:
        return 0;
    }
}

qint64 previousOverlayType(qint64 type)
{
    switch (type) {
    case 0:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

namespace {

ButtonPictures pictures(const QString &language, const char *icon, const char *over, const char *disabled = nullptr)
{
    const QString suffix = NamedPictures::languageSuffix(language);
    ButtonPictures p;
    p.icon = QLatin1String(icon) + suffix;
    p.over = QLatin1String(over) + suffix;
    // Without a disabled name the field stays empty, with no lone suffix in it.
    if (disabled)
        p.disabled = QLatin1String(disabled) + suffix;
    return p;
}

} // namespace

ButtonPictures printButtonPictures(const QString &language)
{
    return pictures(language, "print_icon", "print_over", "print_icon_grey");
}

ButtonPictures flipButtonPictures(const QString &language)
{
    // The normal picture serves as the disabled one too, so the button looks the same in both
    // states.
    return pictures(language, "flip_image_icon", "flip_image_over", "flip_image_icon");
}

ButtonPictures notesButtonPictures(const QString &language)
{
    return pictures(language, "notes_icon", "notes_icon_over", "notes_icon_grey");
}

ButtonPictures showTextButtonPictures(bool textShown, const QString &language)
{
    return textShown ? pictures(language, "hide_text_icon", "hide_text_over")
                     : pictures(language, "show_text_icon", "show_text_over");
}

ButtonPictures frequencyZonesPictures(bool overlayOn, const QString &language)
{
    return overlayOn ? pictures(language, "zones_hide", "zones_hide_over")
                     : pictures(language, "zones_show", "zones_show_over");
}

std::optional<ButtonPictures> antPostButtonPictures(qint64 view, const QString &language)
{
    // The picture names the surface otherSurfaceView would switch to, not the one shown.
    if (view == 0 || view == 1)
        return pictures(language, "posterior_icon", "posterior_over");
    if (view == 2 || view == 3)
        return pictures(language, "anterior_icon", "anterior_over");
    return std::nullopt;
}

const QStringList &languageMenuEntries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList entries = {QStringLiteral("Deutsch"), QStringLiteral("English"), QStringLiteral("Español"),
                                        QStringLiteral("Français"), QStringLiteral("Português")};
    return entries;
}

} // namespace MainWindowRules
