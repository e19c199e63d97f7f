#pragma once

#include <QString>

// Small rules for text that goes into the description pages.
namespace HtmlText {

// "&", "<" and ">" written as character references.
QString escape(const QString &text);

// A note typed by the user as page text: escaped, and every line ending (CR LF,
// CR or LF) one "<br />".
QString noteToHtml(const QString &note);

// Text the user typed into an own point or protocol, as page text. It shows as
// typed, except for the tags the library's texts use (b, i, u, br, p, ol, ul,
// li, font, sup, sub), which keep working so that an own copy of a library
// text looks like the original. Such a tag keeps no attribute but font's
// color, size and face, so nothing typed can load a picture, a file or a style
// sheet; a tag left open is closed at the end of the text, and an end tag
// that closes nothing is dropped, so the text never changes what follows it.
// Every other "<", ">" and "&" (one that begins no character reference) is
// written as a character reference. A line break typed between lines of text
// shows as one; beside a tag that breaks the line itself it is white space.
QString ownText(const QString &typed);

// What a page shows of an HTML fragment, as plain text: the text the
// description viewer lays out, with its line breaks.
QString plainText(const QString &html);

// Marks every occurrence of `searchText` in the text of an HTML fragment:
// letter case ignored, left to right without overlaps, only in text between
// tags (character references count as the character they stand for and are
// never split). Each match is replaced by a yellow bold span holding the
// search text itself, escaped. An empty search text changes nothing.
QString highlight(const QString &html, const QString &searchText);

} // namespace HtmlText
