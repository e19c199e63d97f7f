#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The widget-free rules of spell checking in the text areas: which
// dictionary serves an interface language, which stretches of a text are
// words to check, and which of them are marked.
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
// "O'Brien" are one word each). A hyphenated word ("well-known",
// "rez-de-chaussée") is one word, and so is a word that invisible characters
// (a soft hyphen, a zero-width space, ...) run through; such characters at a
// word's edges are not part of it. Left out: numbers, words with a digit in
// them, and the words of web and e-mail addresses and of domain names.
QList<WordSpan> wordsToCheck(const QString &text);

// `word` as the dictionary is asked about it: without the invisible
// characters (soft hyphen U+00AD, U+200B to U+200F, U+2060, U+FEFF), and
// with the hyphens U+2010 and U+2011 written as "-".
QString lookupForm(QStringView word);

// True when the dictionary accepts a word, given in its lookup form.
using WordCheck = std::function<bool(const QString &)>;

// The stretches of `text` to mark as misspelt. A hyphenated word that the
// dictionary accepts whole is not marked; when it refuses it, each part it
// refuses is. The word that ends at the position `typingEnd`, or just before
// a hyphen that ends there, is the one the user is still typing and is left
// out; -1 when no word is being typed.
QList<WordSpan> misspelt(const QString &text, const WordCheck &isCorrect, int typingEnd = -1);

} // namespace SpellCheckRules
