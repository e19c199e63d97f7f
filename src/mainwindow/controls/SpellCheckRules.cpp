#include "mainwindow/controls/SpellCheckRules.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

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

// Stretches of text that are addresses, not words: anything with a scheme
// ("https://", "mailto:"), "www." names and e-mail addresses, up to the next
// white space.
QList<WordSpan> addresses(const QString &text)
{
    static const QRegularExpression address(
        QStringLiteral(R"re((?:\b[a-z][a-z0-9+.-]*://|\bmailto:|\bwww\.|[^\s@<>()"]+@[^\s@]+\.)\S*)re"),
        QRegularExpression::CaseInsensitiveOption);
    QList<WordSpan> found;
    if (!text.contains(QLatin1Char('@')) && !text.contains(QLatin1Char(':')) &&
        !text.contains(QLatin1String("www."), Qt::CaseInsensitive))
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
            const QStringView word = QStringView(text).mid(start, at - start);
            const bool inAddress = std::any_of(skipped.begin(), skipped.end(), [&](const WordSpan &span) {
                return start < span.start + span.length && span.start < at;
            });
            if (!inAddress && isWordToCheck(word))
                words.append({start, int(at - start)});
            start = -1;
        }
        if (reasons & QTextBoundaryFinder::StartOfItem)
            start = int(at);
    }
    return words;
}

} // namespace SpellCheckRules
