/*
 * Answers which background, surface, canvas size and item kind apply, by arithmetic and
 * comparisons alone, keeping no state. canvasGeometry gets its left edge from centredLeft, and
 * that edge later goes into earBox to find where the ear stands. kindOf matches an item's texts
 * with translated ones through isTranslationOf, so its result depends on the language texts as
 * well as on the item.
 */
#include "CompositionRules.h"

#include "content/ListItem.h"
#include "i18n/Strings.h"

namespace CompositionRules {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isTranslationOf(const QString &text, const char *key)
{
    return sameText(text, Strings::langText(key));
}

} // namespace

bool usesAnteriorBackground(qint64 view)
{
    return view == 0 || view == 1;
}

bool allowsZoneOverlay(qint64 view)
{
    return view != 2 && view != 3;
}

bool isMirroredView(qint64 view)
{
    return view == 1 || view == 2;
}

QString surfaceOfView(qint64 view)
{
    return view == 2 || view == 3 ? QStringLiteral("1") : QStringLiteral("0");
}

qint64 centredLeft(qint64 canvasWidth, qint64 pictureWidth)
{
    return static_cast<qint64>(double(canvasWidth) / 2 - double(pictureWidth) / 2);
}

CanvasGeometry canvasGeometry(qint64 backgroundWidth, bool wide)
{
    const double scale = wide ? WideScale : 1.0;
    CanvasGeometry geometry;
    // A wide canvas for a background of 600 is 799.98 cut to 799, and its left edge is 399.5 - 300
    // = 99.5 cut to 99.
    geometry.canvasWidth = static_cast<qint64>(double(backgroundWidth) * scale);
    geometry.leftEdge = centredLeft(geometry.canvasWidth, backgroundWidth);
    return geometry;
}

QRect earBox(qint64 pictureWidth, qint64 pictureHeight, qint64 leftEdge)
{
    return QRect(int(leftEdge), 0, int(pictureWidth - 2 * leftEdge), int(pictureHeight));
}

Kind kindOf(const ListItem &item)
{
    // Bold decides first, so a bold item's ItemType is never looked at.
    if (item.IsBold)
        return isTranslationOf(item.Name, "INFORMATION") ? Kind::Legend : Kind::Header;
    if (isTranslationOf(item.ItemType, "POINTS"))
        return Kind::Point;
    if (isTranslationOf(item.ItemType, "PROTOCOLS"))
        return item.isCustom ? Kind::CustomProtocol : Kind::Protocol;
    if (isTranslationOf(item.ItemType, "INTERACTIVE"))
        return Kind::Interactive;
    return Kind::Chart;
}

QString pointLabel(const QString &name, const QString &posteriorWord)
{
    QString label = name;
    // With the word "Posterior", "Lung (posterior)" becomes "Lung " with its space kept.
    label.remove(QLatin1Char('(') + posteriorWord + QLatin1Char(')'), Qt::CaseInsensitive);
    return label;
}

int chartPictureColumn(qint64 view)
{
    if (view == 0)
        return 0;
    if (view == 1)
        return 1;
    return -1;
}

} // namespace CompositionRules
