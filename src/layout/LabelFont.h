#pragma once

#include <QString>
#include <QStringList>

// The font of the point labels: the first installed of "Ubuntu Condensed" and
// "Arial Narrow". "Liberation Sans Narrow" has Arial Narrow's metrics; where it
// is installed, "Arial Narrow" is registered as a substitute for it and counts
// as installed.
namespace LabelFont {

inline constexpr const char *Fallback = "Helvetica";

// Registers "Arial Narrow" -> "Liberation Sans Narrow" with Qt's font matching.
void registerSubstitutions();
// The installed font families, as the label-font choice sees them.
QStringList installedFamilies();
// The preferred label font among `installed`, or empty when none is there.
QString choose(const QStringList &installed);

} // namespace LabelFont
