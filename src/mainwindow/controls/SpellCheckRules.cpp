#include "mainwindow/controls/SpellCheckRules.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace SpellCheckRules {

QStringList dictionaryTags(const QString &languageName)
{
    if (languageName == QLatin1String("English"))
        return {QStringLiteral("en_US")};
    if (languageName == QStringLiteral("Español"))
        return {QStringLiteral("es"), QStringLiteral("es_ES")};
    if (languageName == QLatin1String("Deutsch"))
        return {QStringLiteral("de_DE")};
    if (languageName == QStringLiteral("Français"))
        return {QStringLiteral("fr"), QStringLiteral("fr_FR")};
    if (languageName == QStringLiteral("Português"))
        return {QStringLiteral("pt_BR")};
    return {};
}

namespace {

// Characters that show nothing (or at most a hyphen at a line break) and
// say nothing about a word's spelling.
bool isInvisible(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00AD || (u >= 0x200B && u <= 0x200F) || u == 0x2060 || u == 0xFEFF;
}

bool isHyphen(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'-' || u == 0x2010 || u == 0x2011;
}

// Stretches of text that are addresses, not words: anything with a scheme
// ("https://", "mailto:") and "www." names up to the next white space; any
// run of non-blanks with an "@" in it; and domain names ("kestova.com",
// "shop.kestova.com/ear"), whose last label is two or more letters of one
// case, so that "end.The" with its blank left out stays two words.
QList<WordSpan> addresses(const QString &text)
{
    static const QRegularExpression address(QStringLiteral(
        R"re((?i:\b[a-z][a-z0-9+.-]*://|\bmailto:|\bwww\.)\S*)re"
        R"re(|[^\s<>()"]*@\S*)re"
        R"re(|(?<![\p{L}\p{N}.@-])(?:[\p{L}\p{N}-]+\.)+(?:[a-z]{2,}|[A-Z]{2,})(?![\p{L}\p{N}])(?:/\S*)?)re"));
    QList<WordSpan> found;
    if (!text.contains(QLatin1Char('@')) && !text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('.')))
        return found;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        found.append({int(match.capturedStart()), int(match.capturedLength())});
    }
    return found;
}

bool isWordToCheck(QStringView word)
{
    bool hasLetter = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return false;
        hasLetter = hasLetter || c.isLetter();
    }
    return hasLetter;
}

// The stretch from `start` to `end` without invisible characters at its edges.
WordSpan trimmed(const QString &text, int start, int end)
{
    while (start < end && isInvisible(text.at(start)))
        ++start;
    while (end > start && isInvisible(text.at(end - 1)))
        --end;
    return {start, end - start};
}

// True when nothing but invisible characters and at most one hyphen lies
// between two words, which makes them one.
bool joined(const QString &text, const WordSpan &before, const WordSpan &after)
{
    const int from = before.start + before.length;
    if (from >= after.start)
        return false;
    int hyphens = 0;
    for (int at = from; at < after.start; ++at) {
        const QChar c = text.at(at);
        if (isHyphen(c))
            ++hyphens;
        else if (!isInvisible(c))
            return false;
    }
    return hyphens <= 1;
}

// The parts of a word that its hyphens separate.
QList<WordSpan> hyphenParts(const QString &text, const WordSpan &word)
{
    QList<WordSpan> parts;
    const int end = word.start + word.length;
    int from = word.start;
    for (int at = word.start; at <= end; ++at) {
        if (at == end || isHyphen(text.at(at))) {
            const WordSpan part = trimmed(text, from, at);
            if (part.length > 0)
                parts.append(part);
            from = at + 1;
        }
    }
    return parts;
}

} // namespace

QList<WordSpan> wordsToCheck(const QString &text)
{
    QList<WordSpan> words;
    if (text.isEmpty())
        return words;
    const QList<WordSpan> skipped = addresses(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int start = -1;
    for (qsizetype at = finder.position(); at >= 0; at = finder.toNextBoundary()) {
        const auto reasons = finder.boundaryReasons();
        if (start >= 0 && (reasons & QTextBoundaryFinder::EndOfItem)) {
            const WordSpan word = trimmed(text, start, int(at));
            const int end = word.start + word.length;
            const bool inAddress = std::any_of(skipped.begin(), skipped.end(), [&](const WordSpan &span) {
                return word.start < span.start + span.length && span.start < end;
            });
            if (word.length > 0 && !inAddress && isWordToCheck(QStringView(text).mid(word.start, word.length))) {
                if (!words.isEmpty() && joined(text, words.last(), word))
                    words.last().length = end - words.last().start;
                else
                    words.append(word);
            }
            start = -1;
        }
        if (reasons & QTextBoundaryFinder::StartOfItem)
            start = int(at);
    }
    return words;
}

QString lookupForm(QStringView word)
{
    QString lookup;
    lookup.reserve(word.size());
    for (const QChar c : word) {
        if (isInvisible(c))
            continue;
        lookup.append(isHyphen(c) ? QLatin1Char('-') : c);
    }
    return lookup;
}

QList<WordSpan> misspelt(const QString &text, const WordCheck &isCorrect, int typingEnd)
{
    QList<WordSpan> marked;
    for (const WordSpan &word : wordsToCheck(text)) {
        const int end = word.start + word.length;
        if (typingEnd >= 0 && (end == typingEnd || (end + 1 == typingEnd && isHyphen(text.at(end)))))
            continue;
        if (isCorrect(lookupForm(QStringView(text).mid(word.start, word.length))))
            continue;
        const QList<WordSpan> parts = hyphenParts(text, word);
        if (parts.size() < 2) {
            marked.append(word);
            continue;
        }
        for (const WordSpan &part : parts) {
            if (!isCorrect(lookupForm(QStringView(text).mid(part.start, part.length))))
                marked.append(part);
        }
    }
    return marked;
}

} // namespace SpellCheckRules
