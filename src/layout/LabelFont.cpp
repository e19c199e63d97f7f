/*
 * Narrows the machine's font families to the program's own faces and picks the label font from
 * such a list in a fixed order of preference.
 */
#include "LabelFont.h"

#include "platform/DesignFonts.h"

#include <QFontDatabase>

namespace {

const QString UbuntuCondensed = QStringLiteral("Ubuntu Condensed");
const QString ArialNarrow = QStringLiteral("Arial Narrow");
const QString MetricTwin = QString::fromLatin1(DesignFonts::SansNarrow);

} // namespace

namespace LabelFont {

QStringList installedFamilies()
{
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString &family) { return !DesignFonts::isInstalledFace(family); });
    return families;
}

QString choose(const QStringList &installed)
{
    if (installed.contains(UbuntuCondensed))
        return UbuntuCondensed;
    // The metric twin alone also gives "Arial Narrow"; the twin's own name is not returned.
    if (installed.contains(ArialNarrow) || installed.contains(MetricTwin))
        return ArialNarrow;
    return QString();
}

} // namespace LabelFont
