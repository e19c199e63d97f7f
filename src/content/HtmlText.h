#pragma once

#include <QString>

// Small rules for text that goes into the description pages.
namespace HtmlText {

// "&", "<" and ">" written as character references.
QString escape(const QString &text);

// A note typed by the user as page text: escaped, and every line ending (CR LF,
// CR or LF) one "<br />".
QString noteToHtml(const QString &note);

// Marks every occurrence of `searchText` in the text of an HTML fragment:
// letter case ignored, left to right without overlaps, only in text between
// tags (character references count as the character they stand for and are
// never split). Each match is replaced by a yellow bold span holding the
// search text itself, escaped. An empty search text changes nothing.
QString highlight(const QString &html, const QString &searchText);

} // namespace HtmlText
