#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QTextDocument;

// The faces the program draws its texts in. Windows, pictures and pages name
// their fonts by design names ("Helvetica", "Arial", "Arial Narrow", the
// system font, a CSS family list); each resolves here to one of the faces the
// program is installed with (Liberation Sans, Liberation Sans Narrow,
// Liberation Serif, Liberation Mono, DejaVu Sans), never to whatever else the
// machine offers under that name, so every desktop shows the same pixels.
namespace DesignFonts {

inline constexpr const char *Sans = "Liberation Sans";
inline constexpr const char *SansNarrow = "Liberation Sans Narrow";
inline constexpr const char *Serif = "Liberation Serif";
inline constexpr const char *Mono = "Liberation Mono";
inline constexpr const char *Wide = "DejaVu Sans";

// The installed face a design name draws in. Names compare without regard to
// case, quotes or surrounding spaces; an installed face names itself; any
// other name (an unknown face of a library text, "System", nothing) draws in
// Liberation Sans.
QString family(const QString &designName);

// A font of `designName`'s face at a size in pixels.
QFont font(const QString &designName, int pixelSize, bool bold = false, bool italic = false);

// Whether `family` is one of the faces the program is installed with.
bool isInstalledFace(const QString &family);

// Gives every text of a document loaded from HTML that draws in another face
// than its CSS family list or face attribute resolves to (the first name of a
// list decides) the resolved face. Once install() has run, only a design name
// that is the name of a face installed on the machine ("Arial" where the
// Microsoft fonts are) draws elsewhere.
void resolve(QTextDocument &document);

// Puts the design names in force for every font the process makes: each
// name, whenever it is not the name of a face installed on the machine,
// draws in its resolved face (texts of pages and the controls' fonts
// included); and the system font's face becomes the application's font, at
// the size the platform chose, for controls that name no font of their own.
void install();

} // namespace DesignFonts
