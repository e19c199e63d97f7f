#pragma once

#include <QString>

// The picture store's rules that need no database: `App::getImage` takes a
// text that reads as a number for an id, anything else for a name.
namespace PictureStore {

// True for an optional sign, digits with an optional fraction, and an optional
// exponent, with blanks around allowed ("12", " 7 ", "-3", "1.5e3"); false for
// names ("Ant", "Frequency Zones"), the empty text, "inf" and "nan".
bool isNumericText(const QString &text);

} // namespace PictureStore
