#pragma once

#include <QString>

// Shapes of the program's messages that several subsystems share, in the
// current language.
namespace Messages {

// `message`, then a paragraph that names the cause the database or the system
// gave ("attempt to write a readonly database"); `message` alone when there
// is none. The cause stays in the words it was given in.
QString withCause(const QString &message, const QString &cause);

// The message for a language file that could not be read: it names the file
// and says that reinstalling the program restores it, then the cause the
// system gave, if any. Shown while the translation table may be empty, so
// every text it uses has the program's own English fallback.
QString languageFileUnreadable(const QString &file, const QString &cause);

} // namespace Messages
