/*
 * Checks the text functions behind the description pages by input and expected output: escaping,
 * turning notes into HTML, cleaning own texts and highlighting a search. Notes are escaped
 * completely, own texts keep a small set of tags, and highlighting works on finished HTML and may
 * add nothing but its own spans. The tables hold one behaviour per row, and each failure prints
 * the input it belongs to.
 */
#include "content/HtmlText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString Span = QStringLiteral("<span style=\"background-color: #FFFF00; font-weight: bold;\">");

QString marked(const QString &text)
{
    return Span + text + QStringLiteral("</span>");
}

TEST(HtmlTextTest, EscapesTheThreeMarkupCharacters)
{
    // Double quotes stay as they are, so the result is meant for text between tags and not for
    // quoted attribute values.
    EXPECT_EQ(HtmlText::escape(QStringLiteral("a < b & c > d \"e\"")), QStringLiteral("a &lt; b &amp; c &gt; d \"e\""));
}

TEST(HtmlTextTest, NoteLineEndingsBecomeOneBreakEach)
{
    struct Case
    {
        const char *note;
        const char *html;
    };
    // "\r\n" counts as one line ending, so "one\n\r\ntwo" has two: the "\n" and then the pair. A
    // line ending at the very end also gives a break, and spaces at the edges are kept.
    const Case cases[] = {
        {"one\r\ntwo", "one<br />two"},
        {"one\rtwo", "one<br />two"},
        {"one\ntwo", "one<br />two"},
        {"one\n\r\ntwo", "one<br /><br />two"},
        {"one\r\n\r\ntwo\n", "one<br /><br />two<br />"},
        {"  spaced  ", "  spaced  "},
        {"<b>not bold</b> & fish", "&lt;b&gt;not bold&lt;/b&gt; &amp; fish"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HtmlText::noteToHtml(QString::fromUtf8(c.note)), QString::fromUtf8(c.html)) << c.note;
}

TEST(HtmlTextTest, OwnTextKeepsTheLibrarysTagsAndShowsEverythingElseAsTyped)
{
    struct Case
    {
        const char *typed;
        const char *html;
    };
    // End tags are repaired to fit the open elements. In "<b>a<i>b</b>c</i></u>" the </b> closes i
    // first and then b, so the later </i> and </u> have nothing to close and are dropped. A tag
    // that is not accepted is escaped whole, and so the "</b >" after the escaped start tag
    // disappears as well.
    const Case cases[] = {
        {"BP < 140 & HR > 60", "BP &lt; 140 &amp; HR &gt; 60"},
        // The library's tags, in any letter case; open ones are closed at the end.
        {"<B>bold</b>, <i>it</I>, <u>u</u>, H<sub>2</sub>O, m<sup>2</sup>",
         "<b>bold</b>, <i>it</i>, <u>u</u>, H<sub>2</sub>O, m<sup>2</sup>"},
        {"<OL><LI>a</LI>\n<li>b</ol><ul><li>c", "<ol><li>a</li>\n<li>b</li></ol><ul><li>c</li></ul>"},
        {"<p>a<P>b", "<p>a<p>b</p></p>"},
        {"a<br>b<BR/>c<br />d</br>e<br\n>", "a<br>b<br>c<br>de<br>"},
        {"<b>a<i>b</b>c</i></u>", "<b>a<i>b</i></b>c"},
        // Attributes: only font's colour, size and face, with plain values.
        {"<b onclick=\"x()\" style='display:none'>b</b>", "<b>b</b>"},
        {"<font color=\"#aa0000\" size=\"+1\" face=\"Liberation Sans, Arial\" style=\"color:white\">x</font>",
         "<font color=\"#aa0000\" size=\"+1\" face=\"Liberation Sans, Arial\">x</font>"},
        {"<FONT COLOR=red SIZE=2>x</FONT>", "<font color=\"red\" size=\"2\">x</font>"},
        {"<font color=\"red;background:url(file:///x)\" face='a\"b'>x</font>", "<font>x</font>"},
        // Everything else is text.
        {"<script>x()</script><style>p{}</style>", "&lt;script&gt;x()&lt;/script&gt;&lt;style&gt;p{}&lt;/style&gt;"},
        {"<img src=x><a href=y>z</a>", "&lt;img src=x&gt;&lt;a href=y&gt;z&lt;/a&gt;"},
        {"<!-- c --><!DOCTYPE x><?x?>", "&lt;!-- c --&gt;&lt;!DOCTYPE x&gt;&lt;?x?&gt;"},
        {"if a<b and c>d", "if a&lt;b and c&gt;d"},
        {"<b title=\"x>y", "&lt;b title=\"x&gt;y"},
        {"<bx> <b2> < b> <b", "&lt;bx&gt; &lt;b2&gt; &lt; b&gt; &lt;b"},
        {"<b title=\"a<b\">x</b >", "&lt;b title=\"a&lt;b\"&gt;x"},
        {"</b x>", "&lt;/b x&gt;"},
        // Character references are kept; any other "&" is text.
        {"&amp; &lt; &#60; &#x3C; &eacute; &nbsp;", "&amp; &lt; &#60; &#x3C; &eacute; &nbsp;"},
        {"&nosuch; &#0; &amp &#xD800; &", "&amp;nosuch; &amp;#0; &amp;amp &amp;#xD800; &amp;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HtmlText::ownText(QString::fromUtf8(c.typed)).toStdString(), c.html) << c.typed;
}

TEST(HtmlTextTest, HighlightMarksTextOnly)
{
    struct Case
    {
        const char *search;
        QString html;
        QString expected;
    };
    const QString page = QStringLiteral("<h2><center>Notes</center></h2><br />abc def<br />");
    // The digits of the tick and the unquoted address are there to show that a search such as
    // "234" finds nothing inside a tag.
    const QString legend = QStringLiteral(
        "<CENTER><h2>Electrical<BR>Frequencies</h2><IMG BORDER=0 SRC = file:///tmp/x.jpg?12345><BR><BR></CENTER>");
    // A match may span references: "MÉNIÈRE" matches "M&eacute;ni&egrave;re" and the mark encloses
    // both whole. After a match the search goes on behind it, so "AA" in "aaa" marks the first two
    // letters and leaves the third. The expected text keeps the page's spelling, not the search's.
    const Case cases[] = {
        {"", page, page},
        {"ABC", page, QStringLiteral("<h2><center>Notes</center></h2><br />") + marked("abc") + " def<br />"},
        {"BR", page, page},
        {"H2", page, page},
        {"CENTER", page, page},
        {"NOTES", page,
         QStringLiteral("<h2><center>") + marked("Notes") + QStringLiteral("</center></h2><br />abc def<br />")},
        {"234", legend, legend},
        {"FREQ", legend,
         QStringLiteral("<CENTER><h2>Electrical<BR>") + marked("Freq") +
             QStringLiteral("uencies</h2><IMG BORDER=0 SRC = file:///tmp/x.jpg?12345><BR><BR></CENTER>")},
        // A search text that could be markup is never injected: the page's own text is marked.
        {"<", QStringLiteral("a &lt; b < c"),
         QStringLiteral("a ") + marked("&lt;") + QStringLiteral(" b ") + marked("<") + QStringLiteral(" c")},
        {"<B>", QStringLiteral("x <b>y</b>"), QStringLiteral("x <b>y</b>")},
        // References are never split, and stand for their character.
        {"AMP", QStringLiteral("salt &amp; pepper"), QStringLiteral("salt &amp; pepper")},
        {"&", QStringLiteral("salt &amp; pepper"), QStringLiteral("salt ") + marked("&amp;") + " pepper"},
        {"MÉNIÈRE", QStringLiteral("M&eacute;ni&egrave;re's disease"), marked("M&eacute;ni&egrave;re") + "'s disease"},
        {"É", QStringLiteral("caf&#233; &#xE9;t&eacute;"),
         QStringLiteral("caf") + marked("&#233;") + " " + marked("&#xE9;") + "t" + marked("&eacute;")},
        // Left to right, no overlaps; the page keeps its own letters.
        {"AA", QStringLiteral("aaa"), marked("aa") + "a"},
        {"ß", QStringLiteral("Fuß"), QStringLiteral("Fu") + marked("ß")},
        // Attribute values with ">" inside quotes and comments stay whole.
        {"X", QStringLiteral("<a title=\"a>x\">x</a><!-- x > x -->"),
         QStringLiteral("<a title=\"a>x\">") + marked("x") + QStringLiteral("</a><!-- x > x -->")},
        // An unfinished tag is left alone.
        {"B", QStringLiteral("ab <b"), QStringLiteral("a") + marked("b") + QStringLiteral(" <b")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HtmlText::highlight(c.html, QString::fromUtf8(c.search)), c.expected) << c.search;
}

TEST(HtmlTextTest, HighlightedPageStaysWellFormed)
{
    // Whatever is searched, the tags of the page are the same before and after.
    const QString body =
        QStringLiteral("<CENTER><h2>Laser<BR>Frequencies</h2><IMG BORDER=0 SRC = file:///t/L.jpg?360><BR><BR></CENTER>"
                       "<h2><center>Notes</center></h2><br />x &amp; y<br /><h3>Description:</h3>text<br />");
    // Collects the tags in order but leaves out spans. The body has none of its own, so only those
    // added by the highlighting are ignored.
    auto tags = [](const QString &html) {
        QStringList out;
        qsizetype i = 0;
        while ((i = html.indexOf(u'<', i)) >= 0) {
            const qsizetype end = html.indexOf(u'>', i);
            const QString tag = html.mid(i, end - i + 1);
            if (!tag.startsWith(QStringLiteral("<span")) && tag != QStringLiteral("</span>"))
                out << tag;
            i = end;
        }
        return out;
    };
    // "span", "/", "=" and ";" also occur in the added marks, so a search that ran over its own
    // output would change the tag list.
    for (const char *search : {"BR", "H3", "CENTER", "IMG", "SRC", "360", "span", "/", "=", ";", "amp", "<br />", "T"})
        EXPECT_EQ(tags(HtmlText::highlight(body, QString::fromUtf8(search))), tags(body)) << search;
}

} // namespace
