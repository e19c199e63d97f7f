#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// The translation table: every text the user sees is a key ("SEARCH_DOT_DOT_DOT")
// looked up in the current language, then in English, then shown as the key
// itself. The current language is the application object's `currLang`, which
// it makes known through setLanguageSource (this library sits below it).
namespace Strings {

using Dictionary = QHash<QString, QString>;

// The sentinel a lookup returns for a key its table lacks; never shown.
inline const QString WRONG_DICTIONARY = QStringLiteral("Yo, man... wrong dictionary.  Try English.");

// The five language names, as stored in the language files and app().currLang.
const QStringList &languageNames();

QString translate(const QString &key);
// The key's text in one language's table, or WRONG_DICTIONARY.
QString getLocalizedValue(const QString &key, const QString &language);

// Replaces the five tables (language name -> dictionary). The loader uses it;
// tests use it to install small tables.
// Where translate() reads the current language from; without one it is English.
void setLanguageSource(std::function<QString()> source);
QString currentLanguage();

void setTables(const QHash<QString, Dictionary> &tables);
const QHash<QString, Dictionary> &tables();

} // namespace Strings
