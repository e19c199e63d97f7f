#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The widget-free rules of spell checking in the text areas: which
// dictionary serves an interface language, and which stretches of a text are
// words to check.
namespace SpellCheckRules {

// The dictionary tags for an interface language, in the order to try them:
// English en_US, Español es (else es_ES), Deutsch de_DE, Français fr,
// Português pt_BR; none for a language the program does not know.
QStringList dictionaryTags(const QString &languageName);

struct WordSpan
{
    int start = 0;
    int length = 0;
    bool operator==(const WordSpan &) const = default;
};

// The words of `text` to check, at Qt's word boundaries (so "l'oreille" and
// "O'Brien" are one word each and "well-known" two). Left out: numbers,
// words with a digit in them, and the words of web and e-mail addresses.
QList<WordSpan> wordsToCheck(const QString &text);

} // namespace SpellCheckRules
