#include "LabelFont.h"

#include <QFont>
#include <QFontDatabase>

namespace {

const QString UbuntuCondensed = QStringLiteral("Ubuntu Condensed");
const QString ArialNarrow = QStringLiteral("Arial Narrow");
const QString MetricTwin = QStringLiteral("Liberation Sans Narrow");

} // namespace

namespace LabelFont {

void registerSubstitutions()
{
    if (QFontDatabase::families().contains(MetricTwin))
        QFont::insertSubstitution(ArialNarrow, MetricTwin);
}

QStringList installedFamilies()
{
    return QFontDatabase::families();
}

QString choose(const QStringList &installed)
{
    if (installed.contains(UbuntuCondensed))
        return UbuntuCondensed;
    if (installed.contains(ArialNarrow) || installed.contains(MetricTwin))
        return ArialNarrow;
    return QString();
}

} // namespace LabelFont
