#pragma once

#include <QString>
#include <QStringList>

// The font of the point labels: the first available of "Ubuntu Condensed" and
// "Arial Narrow". The program draws only in the faces it is installed with
// (see DesignFonts): "Arial Narrow" is available through its metric twin
// "Liberation Sans Narrow"; a condensed face the machine happens to have is
// not, so the labels look the same on every desktop.
namespace LabelFont {

inline constexpr const char *Fallback = "Helvetica";

// The font families the label-font choice may take: the program's own faces
// that this machine has.
QStringList installedFamilies();
// The preferred label font among `installed`, or empty when none is there.
QString choose(const QStringList &installed);

} // namespace LabelFont
