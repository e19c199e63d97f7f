/*
 * Turns typed text into HTML, HTML into plain text, and marks search hits in HTML without touching
 * its tags. highlight splits the page into markup and runs of text, and highlightText searches
 * each run in decoded form while copying from the source. ownText walks typed text once, lets a
 * small set of tags through in a normal form and escapes the other "<" characters. Both depend on
 * referenceAt to recognise character references, with the Opaque character standing for one that
 * has no usable meaning. Notes take the simpler path of escape and noteToHtml, which keeps no tags
 * at all.
 */
#include "HtmlText.h"

#include <QHash>
#include <QStringList>
#include <QTextDocument>

#include <optional>
#include <vector>

namespace HtmlText {

namespace {

// Stands for a reference the page cannot resolve: it matches no search text.
constexpr char16_t Opaque = 0xFFFC;

// The lookup is case-sensitive, as it must be: "Eacute" and "eacute" are different letters.
const QHash<QString, char16_t> &namedReferences()
{
    static const QHash<QString, char16_t> table = [] {
        QHash<QString, char16_t> t = {
            {QStringLiteral("amp"), u'&'},     {QStringLiteral("lt"), u'<'},      {QStringLiteral("gt"), u'>'},
            {QStringLiteral("quot"), u'"'},    {QStringLiteral("apos"), u'\''},   {QStringLiteral("OElig"), 0x152},
            {QStringLiteral("oelig"), 0x153},  {QStringLiteral("ndash"), 0x2013}, {QStringLiteral("mdash"), 0x2014},
            {QStringLiteral("lsquo"), 0x2018}, {QStringLiteral("rsquo"), 0x2019}, {QStringLiteral("ldquo"), 0x201C},
            {QStringLiteral("rdquo"), 0x201D}, {QStringLiteral("bull"), 0x2022},  {QStringLiteral("hellip"), 0x2026},
            {QStringLiteral("euro"), 0x20AC},  {QStringLiteral("trade"), 0x2122},
        };
        // The Latin-1 references, in code order from U+00A0.
        static const char *const latin1[] = {
            "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
            "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
            "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
            "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
            "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
            "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
            "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
            "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
            "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
            "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
        // Each name gets its code from its place in the list: "nbsp" is 0xA0, and "copy", nine
        // places later, is 0xA9. Adding or removing a name in the middle would shift all that
        // follow, up to "yuml" at 0xFF.
        char16_t code = 0xA0;
        for (const char *name : latin1)
            t.insert(QString::fromLatin1(name), code++);
        return t;
    }();
    return table;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigitOf(QChar c, bool hex)
{
    if (c >= u'0' && c <= u'9')
        return true;
    return hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

// The length of the character reference at `pos` ("&...;"), 0 when there is
// none; `decoded` receives what it stands for.
qsizetype referenceAt(const QString &text, qsizetype pos, QString &decoded)
{
    const qsizetype n = text.size();
    qsizetype i = pos + 1;
    if (i >= n)
        return 0;
    if (text[i] == u'#') {
        ++i;
        const bool hex = i < n && (text[i] == u'x' || text[i] == u'X');
        if (hex)
            ++i;
        const qsizetype digitsStart = i;
        // Eight digits are enough for any valid code and always fit in 32 bits. A longer run stops
        // here on a digit instead of ";" and so is not taken as a reference.
        while (i < n && i - digitsStart < 8 && isDigitOf(text[i], hex))
            ++i;
        if (i == digitsStart || i >= n || text[i] != u';')
            return 0;
        bool ok = false;
        const uint code = text.mid(digitsStart, i - digitsStart).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogate codes and values above 0x10FFFF are no characters. The reference is
        // still well formed, so its length is returned with Opaque as its meaning.
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t c = code;
            decoded = QString::fromUcs4(&c, 1);
        } else {
            decoded = QString(QChar(Opaque));
        }
        // The length counts from "&" through ";": for "&#x2019;" it is 8.
        return i + 1 - pos;
    }
    const qsizetype nameStart = i;
    // Digits may follow the first letter, as in "frac12", but cannot start a name.
    while (i < n && i - nameStart < 32 && (isAsciiLetter(text[i]) || (i > nameStart && text[i].isDigit())))
        ++i;
    if (i == nameStart || i >= n || text[i] != u';')
        return 0;
    const auto found = namedReferences().constFind(text.mid(nameStart, i - nameStart));
    // An unknown name is still consumed as one piece, so "&foo;" has length 5 and decodes to
    // Opaque.
    decoded = QString(QChar(found == namedReferences().constEnd() ? Opaque : found.value()));
    return i + 1 - pos;
}

// Whether a "<" at `pos` opens markup (a tag, an end tag, a comment or a
// declaration) rather than standing as text.
bool opensMarkup(const QString &html, qsizetype pos)
{
    if (pos + 1 >= html.size())
        return false;
    // The "<" in "a < b" is followed by a space and so counts as text.
    const QChar next = html[pos + 1];
    return isAsciiLetter(next) || next == u'/' || next == u'!' || next == u'?';
}

// The end (one past ">") of the markup that starts at `pos`.
qsizetype markupEnd(const QString &html, qsizetype pos)
{
    // The search for the end starts after the four opening characters, so their hyphens cannot
    // serve as the closing ones. A comment that is never closed runs to the end of the page.
    if (html.mid(pos, 4) == QLatin1String("<!--")) {
        const qsizetype end = html.indexOf(QLatin1String("-->"), pos + 4);
        return end < 0 ? html.size() : end + 3;
    }
    // Holds the quote that opened the current attribute value, or null outside one. A ">" inside a
    // value, as in title="x>y", must not end the tag.
    QChar quote;
    for (qsizetype i = pos + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            // Quotes delimit an attribute value only after "=".
            qsizetype j = i - 1;
            // Steps back over white space so that a value written as name = "x" is recognised too.
            while (j > pos && html[j].isSpace())
                --j;
            if (html[j] == u'=')
                quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    // Without a closing ">" the rest of the page counts as markup and is copied without
    // highlighting.
    return html.size();
}

// One piece of text: a character (or surrogate pair) or a character reference.
struct Unit
{
    qsizetype sourceStart;
    qsizetype sourceLength;
    qsizetype decodedStart;
};

// Searches the text as the reader sees it but cuts the source as it is written. For "R&amp;D" the
// decoded text is "R&D" with units at source offsets 0, 1 and 6; a search for "&D" matches decoded
// 1 to 3, and the source from offset 1 to the end is wrapped. The search text must not be empty,
// or the loop would never advance; highlight makes sure of that.
QString highlightText(const QString &text, const QString &searchText, const QString &before, const QString &after)
{
    std::vector<Unit> units;
    QString decoded;
    std::vector<bool> boundary; // boundary[k]: a unit starts at decoded offset k
    for (qsizetype i = 0; i < text.size();) {
        QString ref;
        qsizetype length = text[i] == u'&' ? referenceAt(text, i, ref) : 0;
        if (length == 0) {
            // A surrogate pair forms one unit, so a span tag can never be put between its halves.
            length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
            ref = text.mid(i, length);
        }
        units.push_back({i, length, decoded.size()});
        // One flag is added per decoded code unit, true only at the start of a source unit, so the
        // flags keep step with the decoded text.
        boundary.push_back(true);
        for (qsizetype k = 1; k < ref.size(); ++k)
            boundary.push_back(false);
        decoded += ref;
        i += length;
    }
    // The extra flag lets a match end exactly at the end of the text.
    boundary.push_back(true);

    // Gives units.size() for the position at the end of the text, so callers must check before
    // they index units with the result.
    auto unitAt = [&](qsizetype decodedPos) {
        qsizetype lo = 0;
        qsizetype hi = qsizetype(units.size());
        while (lo < hi) { // the first unit that starts at or after decodedPos
            const qsizetype mid = (lo + hi) / 2;
            if (units[size_t(mid)].decodedStart < decodedPos)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };

    QString out;
    qsizetype copiedUnits = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype found = decoded.indexOf(searchText, from, Qt::CaseInsensitive);
        if (found < 0)
            break;
        const qsizetype end = found + searchText.size();
        // A match that starts or ends inside a unit cannot be cut out of the source, so the search
        // goes on one position later.
        if (!boundary[size_t(found)] || !boundary[size_t(end)]) {
            from = found + 1;
            continue;
        }
        const qsizetype first = unitAt(found);
        const qsizetype last = unitAt(end);
        // The source between the previous match and this one is copied first, unchanged.
        const qsizetype sourceFrom =
            copiedUnits < qsizetype(units.size()) ? units[size_t(copiedUnits)].sourceStart : text.size();
        const qsizetype matchFrom = units[size_t(first)].sourceStart;
        const qsizetype matchTo = last < qsizetype(units.size()) ? units[size_t(last)].sourceStart : text.size();
        out += text.mid(sourceFrom, matchFrom - sourceFrom);
        // The text keeps its own letters: the search text is upper-cased.
        out += before + text.mid(matchFrom, matchTo - matchFrom) + after;
        copiedUnits = last;
        // Continuing after the match keeps hits from overlapping: "aa" is marked once in "aaa".
        from = end;
    }
    // A match ends at least one unit after the start, so zero here means that nothing was found.
    if (copiedUnits == 0)
        return text;
    if (copiedUnits < qsizetype(units.size()))
        out += text.mid(units[size_t(copiedUnits)].sourceStart);
    return out;
}

// ---- own texts ----

// The tags an own text may use: those of the library's texts.
const QStringList &keptTags()
{
    static const QStringList tags{QStringLiteral("b"),   QStringLiteral("i"),  QStringLiteral("u"),
                                  QStringLiteral("br"),  QStringLiteral("p"),  QStringLiteral("ol"),
                                  QStringLiteral("ul"),  QStringLiteral("li"), QStringLiteral("font"),
                                  QStringLiteral("sup"), QStringLiteral("sub")};
    return tags;
}

bool isNameCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':';
}

// Whether a value of one of font's attributes can only name a colour, a size
// or a font family.
bool isSafeFontValue(const QString &attribute, const QString &value)
{
    // The characters allowed below include no quote, angle bracket or ampersand, so keptTagAt can
    // put the value in double quotes without escaping it. For color, "#227722" passes while
    // "rgb(1,2,3)" fails on its brackets.
    if (value.isEmpty() || value.size() > 100)
        return false;
    for (const QChar c : value) {
        const bool letterOrDigit = isAsciiLetter(c) || (c >= u'0' && c <= u'9');
        const bool allowed = attribute == QLatin1String("color") ? letterOrDigit || c == u'#'
                             : attribute == QLatin1String("size")
                                 ? (c >= u'0' && c <= u'9') || c == u'+' || c == u'-'
                                 : letterOrDigit || c == u' ' || c == u',' || c == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

// Whether a kept tag starts a new line of its own.
bool breaksLine(const QString &name)
{
    return name == QLatin1String("br") || name == QLatin1String("p") || name == QLatin1String("ol") ||
           name == QLatin1String("ul") || name == QLatin1String("li");
}

// A tag of the kept set, as an own text wrote it.
struct KeptTag
{
    QString name; // in small letters
    bool end = false;
    QString attributes; // those kept, each written as ` name="value"`
    qsizetype length = 0;
};

// The kept tag that begins at `pos` (a "<"), or none when the "<" is text.
// After its name a tag holds only attributes written name=value (the value
// quoted or not) and an optional "/", up to its ">"; anything else, a "<"
// inside it or a missing ">" leaves the "<" as text. "a<b and c>d" is text.
std::optional<KeptTag> keptTagAt(const QString &text, qsizetype pos)
{
    const qsizetype n = text.size();
    KeptTag tag;
    qsizetype i = pos + 1;
    if (i < n && text[i] == u'/') {
        tag.end = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && isAsciiLetter(text[i]))
        ++i;
    tag.name = text.mid(nameStart, i - nameStart).toLower();
    // The character after the letters must end the name. Otherwise "<b2>" would be read as the tag
    // b followed by something else.
    if (!keptTags().contains(tag.name) || (i < n && isNameCharacter(text[i])))
        return std::nullopt;

    while (true) {
        // Remembered to require white space before each attribute: <font color="red"size="2"> is
        // text because nothing separates the two.
        const qsizetype beforeSpace = i;
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            return std::nullopt;
        if (text[i] == u'>')
            break;
        // Steps onto the ">" so that both ways out of the loop leave i there, which the length
        // below relies on. The slash is not kept.
        if (text[i] == u'/' && i + 1 < n && text[i + 1] == u'>') {
            ++i;
            break;
        }
        // An attribute: a name after white space, "=", a value.
        if (i == beforeSpace || tag.end)
            return std::nullopt;
        const qsizetype attributeStart = i;
        while (i < n && isNameCharacter(text[i]))
            ++i;
        const QString attribute = text.mid(attributeStart, i - attributeStart).toLower();
        while (i < n && text[i].isSpace())
            ++i;
        if (attribute.isEmpty() || i >= n || text[i] != u'=')
            return std::nullopt;
        ++i;
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            return std::nullopt;
        QString value;
        if (text[i] == u'"' || text[i] == u'\'') {
            // Only the same kind of quote closes the value, so the other kind may stand inside it.
            const qsizetype close = text.indexOf(text[i], i + 1);
            if (close < 0)
                return std::nullopt;
            value = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const qsizetype valueStart = i;
            while (i < n && !text[i].isSpace() && text[i] != u'>' && text[i] != u'"' && text[i] != u'\'' &&
                   text[i] != u'<' && text[i] != u'=' && text[i] != u'`')
                ++i;
            if (i == valueStart)
                return std::nullopt;
            value = text.mid(valueStart, i - valueStart);
        }
        if (value.contains(u'<'))
            return std::nullopt;
        // Other attributes must still parse, but are dropped: <p class="x"> comes out as <p>, and
        // a font tag keeps just its colour, size and face. A rejected value drops that attribute,
        // not the tag.
        const bool kept = tag.name == QLatin1String("font") &&
                          (attribute == QLatin1String("color") || attribute == QLatin1String("size") ||
                           attribute == QLatin1String("face")) &&
                          isSafeFontValue(attribute, value.trimmed());
        if (kept)
            tag.attributes += QLatin1Char(' ') + attribute + QStringLiteral("=\"") + value.trimmed() + QLatin1Char('"');
    }
    // Counted in typed characters including ">", so ownText can jump over the whole tag even when
    // it writes a shorter one.
    tag.length = i + 1 - pos;
    return tag;
}

} // namespace

// Goes through the source once, so the "&" of an inserted "&lt;" is not escaped again. Quotes stay
// as they are, which suits text between tags but not attribute values.
QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QString noteToHtml(const QString &note)
{
    // Escaping comes first; done later it would turn the inserted break tags into visible text.
    QString html = escape(note);
    // Pairs must be joined before single carriage returns are replaced, or "a\r\nb" would get two
    // breaks instead of one.
    html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    html.replace(u'\r', u'\n');
    html.replace(QLatin1String("\n"), QLatin1String("<br />"));
    return html;
}

// Each tag it opens is also closed in the right order, except br, which needs no end tag, so typed
// text cannot change the page that follows it.
QString ownText(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + typed.size() / 8);
    QStringList open; // the kept tags opened and not yet closed, innermost last
    auto close = [&out](const QString &name) { out += QStringLiteral("</") + name + QLatin1Char('>'); };
    // A line break typed between lines of text shows as one. Beside a tag that
    // breaks the line itself it stays white space, as in the library's texts,
    // so an own copy of a library text looks like the original.
    bool afterBreakingTag = false;
    auto breakingTagAt = [&typed](qsizetype pos) {
        while (pos < typed.size() && (typed[pos] == u' ' || typed[pos] == u'\t'))
            ++pos;
        if (pos >= typed.size() || typed[pos] != u'<')
            return false;
        const std::optional<KeptTag> tag = keptTagAt(typed, pos);
        return tag && breaksLine(tag->name);
    };
    for (qsizetype i = 0; i < typed.size();) {
        const QChar c = typed[i];
        if (c == u'\r' || c == u'\n') {
            // Moves past the break first, because breakingTagAt must look at the start of the next
            // line.
            i += (c == u'\r' && i + 1 < typed.size() && typed[i + 1] == u'\n') ? 2 : 1;
            // "one\ntwo" becomes "one<br>two", while in "one<br>\ntwo" and "one\n<p>two" the break
            // stays a newline. The flag is not cleared here, so several line breaks after such a
            // tag all stay white space.
            out += afterBreakingTag || breakingTagAt(i) ? QStringLiteral("\n") : QStringLiteral("<br>");
            continue;
        }
        if (c == u'<') {
            const std::optional<KeptTag> tag = keptTagAt(typed, i);
            if (!tag) {
                // Only the "<" is replaced; the characters after it are then read as ordinary
                // text.
                out += QLatin1String("&lt;");
                afterBreakingTag = false;
                ++i;
                continue;
            }
            i += tag->length;
            // Tags such as b leave the flag unchanged, so a line break in "<p><b>\n" still counts
            // as beside the p.
            if (breaksLine(tag->name))
                afterBreakingTag = true;
            // A br never goes on the open list, and a typed "</br>" is dropped.
            if (tag->name == QLatin1String("br")) {
                if (!tag->end)
                    out += QLatin1String("<br>");
            } else if (!tag->end) {
                out += QLatin1Char('<') + tag->name + tag->attributes + QLatin1Char('>');
                open << tag->name;
            } else if (open.contains(tag->name)) {
                // Closing an outer tag closes those opened inside it.
                while (open.last() != tag->name)
                    close(open.takeLast());
                close(open.takeLast());
            }
            continue;
        }
        // White space keeps the flag, so blanks between a tag and a line break do not matter.
        if (!c.isSpace())
            afterBreakingTag = false;
        if (c == u'&') {
            QString decoded;
            const qsizetype length = referenceAt(typed, i, decoded);
            // A known reference is copied as typed and shows its character. For an unknown one
            // such as "&foo;" only the "&" is escaped, so the reader sees exactly what was typed.
            if (length > 0 && decoded != QString(QChar(Opaque))) {
                out += QStringView(typed).mid(i, length);
                i += length;
            } else {
                out += QLatin1String("&amp;");
                ++i;
            }
            continue;
        }
        if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
        ++i;
    }
    // Tags left open are closed here, innermost first, so bold or a list does not run on into the
    // next section.
    while (!open.isEmpty())
        close(open.takeLast());
    return out;
}

// Qt's rich text parser decides how tags, line breaks and references come out, not the helpers
// above.
QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString highlight(const QString &html, const QString &searchText)
{
    // Returning early also protects highlightText, which cannot handle an empty search text.
    if (searchText.isEmpty())
        return html;
    const QString before = QStringLiteral("<span style=\"background-color: #FFFF00; font-weight: bold;\">");
    const QString after = QStringLiteral("</span>");
    QString out;
    out.reserve(html.size());
    qsizetype textStart = 0;
    qsizetype i = 0;
    while (i < html.size()) {
        if (html[i] == u'<' && opensMarkup(html, i)) {
            // Each run between tags is searched on its own, so a phrase split by a tag is not
            // found: "ear point" does not match "ear <b>point</b>".
            out += highlightText(html.mid(textStart, i - textStart), searchText, before, after);
            const qsizetype end = markupEnd(html, i);
            // Markup is copied unchanged, so a search word inside a tag name or a picture address
            // cannot break it.
            out += QStringView(html).mid(i, end - i);
            i = end;
            textStart = end;
        } else {
            ++i;
        }
    }
    // The text after the last tag, or the whole input if it has no tags, has not been searched
    // yet.
    out += highlightText(html.mid(textStart), searchText, before, after);
    return out;
}

} // namespace HtmlText
