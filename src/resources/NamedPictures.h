#pragma once

#include "platform/Picture.h"

#include <QString>

#include <vector>

// The pictures that ship with the program ("<resources>/Pictures/<file>.png"),
// listed once in NamedPictures.def, one accessor per picture name: `_x_` and
// the name. Each picture is read on
// first use and kept for the rest of the run; a picture whose file cannot be
// read is not kept, so the next call tries the file again. Every name has its
// own picture: loading `print_icon` leaves `print_icon_grey` and
// `print_icon_es` untouched.
//
// Naming: `_over` is the mouse-over state, `_grey` the disabled state; a
// language variant appends `_es`, `_de`, `_fr` or `_bp` after any state suffix
// (`print_icon_grey_es`); English has no suffix. `addsmall` and `deletesmall`
// read "add-small.png" and "delete-small.png".
namespace NamedPictures {

struct Entry
{
    const char *name; // the picture name, as in the accessor's name
    const char *file; // the file name without ".png"
};

// All 258 pictures: 50 base pictures, 28 of them in four more languages, and
// the 96 frames of the 3D-ear button.
const std::vector<Entry> &catalogue();

// The language suffix of an interface language name ("Español" -> "_es");
// empty for English and for any name that is not one of the five.
QString languageSuffix(const QString &language);
// The two-letter code of an interface language name, from the same table, as
// the web service and the 3D viewer read it ("Português" -> "BP"); "EN" for
// English and for any name that is not one of the five.
QString languageCode(const QString &language);

// The picture of a name from the catalogue, kept like the accessors' pictures;
// null for a name the catalogue lacks or whose file cannot be read.
Picture byName(const QString &name);
// The variant of an English picture name for an interface language
// (`localized("notes_icon_grey", "Português")` is `notes_icon_grey_bp`).
Picture localized(const QString &englishName, const QString &language);

// The accessors, one per picture of NamedPictures.def: `_x_<name>()`.
#define NAMED_PICTURE(name, file) Picture _x_##name();
#include "resources/NamedPictures.def"
#undef NAMED_PICTURE

} // namespace NamedPictures
