#pragma once

// The texts of the interface in the five languages, keyed as the program asks
// for them through Strings::translate. This is the one table of the language
// file "lang.dat": a key that the program starts to use must be added here, in
// all five languages (the content tests check that every key the sources pass
// to Strings::translate is present and translated).

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace Translations {

// Languages in this order everywhere in the generator.
enum Language { English, Spanish, German, French, Portuguese, LanguageCount };

// The names the program uses for them ("English", "Español", ...).
const QStringList &languageNames();
// "" for English, "es", "de", "fr", "bp": the suffix of the per-language files and pictures.
QString fileSuffix(Language language);

struct Entry
{
    const char *key;
    std::array<const char *, LanguageCount> text; // UTF-8
};

// Every key with its five texts.
const std::vector<Entry> &entries();
// The text of a key in a language; the key itself when the table lacks it.
QString text(const char *key, Language language);

// The end-user agreement ("EULA") and the credits line, kept apart because of their length.
QString eula(Language language);

} // namespace Translations
