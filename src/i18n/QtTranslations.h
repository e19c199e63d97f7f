#pragma once

#include <QString>

// Qt's own texts in the interface language: the context menus of text fields
// and text areas (Undo, Cut, Paste, Select All ...) and the dialogs Qt draws
// (print, files), from the translation files Qt installs ("qtbase_fr.qm" ...,
// Debian's qt6-translations-l10n). Only Qt's own texts come from them: the
// program's texts come from the language file and never pass through Qt's
// translators.
namespace QtTranslations {

// The locale of Qt's translation files for one of the five language names:
// "es", "de", "fr", "pt_BR" (Brazilian Portuguese, "pt" when only that is
// installed); empty for English and for a name it does not know.
QString localeName(const QString &language);

// Puts Qt's translation for `language` in force in place of the one before.
// English, or a language whose file is missing or unreadable, leaves Qt's
// English texts; that is no error. `folder` holds the files; empty: Qt's own
// translations folder. Returns whether a translation is in force afterwards.
// Needs the application object; without one it does nothing.
bool follow(const QString &language, const QString &folder = QString());

} // namespace QtTranslations
