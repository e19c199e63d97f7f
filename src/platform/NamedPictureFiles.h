#pragma once

#include "Picture.h"

#include <QString>

// The picture files that ship with the program: "<resources>/Pictures/<file>.png".
// Each is decoded on first use and kept; a file that cannot be read is not kept,
// so the next call tries again.
namespace NamedPictureFiles {

QString folder();
// The picture stored as "<file>.png"; null when missing or undecodable.
Picture load(const QString &file);
// Forgets every kept picture (tests that change the resources folder).
void clearCache();

} // namespace NamedPictureFiles
