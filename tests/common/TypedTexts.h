#pragma once

#include <QString>

// Texts a user might type into an own point or protocol, and what the
// description page then shows of them as plain text (and paper prints). Only
// the tags the library's texts use are markup; everything else shows as typed.
namespace TypedTexts {

struct Case
{
    const char *typed;
    const char *shown; // nullptr: exactly as typed
    QString expected() const { return QString::fromUtf8(shown ? shown : typed); }
};

inline const Case cases[] = {
    {"Use when BP < 140 and HR > 60 only.", nullptr},
    {"Fish & chips, salt&pepper &c.", nullptr},
    {"if a<b and c>d, or x<y>z</y>", nullptr},
    {"<script>document.body.innerHTML = ''</script>Go on", nullptr},
    {"<style>body { display: none }</style>Go on", nullptr},
    {"<img src=\"file:///etc/hostname\"><a href=\"http://example.com/\">link</a>", nullptr},
    {"<!-- note --><!DOCTYPE html><?php ?>", nullptr},
    {"<title>T</title><table><tr><td>cell</td></tr></table>", nullptr},
    {"half <b title=\"x>y and <i", nullptr},
    {"&nosuch; &#0; &amp &#x;", nullptr},
    {"&lt;br&gt; and &lt;b&gt;bold&lt;/b&gt;", "<br> and <b>bold</b>"},
    {"&amp; &eacute;t&eacute; &#8804; 5 &#x2265; 3", "& été ≤ 5 ≥ 3"},
    {"<b>Bold</b>, <i>italic</i>, <u>under</u>, H<sub>2</sub>O, m<SUP>2</SUP>", "Bold, italic, under, H2O, m2"},
    {"one<br>two<BR/>three<br />four", "one\ntwo\nthree\nfour"},
    {"<p>first</p><P>second", "first\nsecond"},
    {"<OL><LI>one</LI>\n<li>two</ol><ul><li>three</li></ul>", "one\ntwo\nthree"},
    {"<b onclick=\"alert(1)\" style=\"display:none\">shown</b> too", "shown too"},
    {"<font color=\"green\" style=\"display:none\" size=\"2\" face=\"Arial\">small</font> and <FONT "
     "COLOR=red>red</FONT>",
     "small and red"},
    {"Left <b>open <i>tags <font size=\"7\">big", "Left open tags big"},
    {"</b></p></font>stray ends", "stray ends"},
    // A line break typed between lines of text shows; one beside a list or
    // paragraph tag is left to the tag, as in the library's own texts.
    {"first line\nsecond line\r\nthird\rfourth\n\nafter a blank line",
     "first line\nsecond line\nthird\nfourth\n\nafter a blank line"},
    {"<b>Used in:</b>\n<OL><LI>Insomnia</LI>\n  <LI>Stress</LI></OL>\nEnd<br>\nlast",
     "Used in: \nInsomnia \nStress\nEnd\nlast"},
};

} // namespace TypedTexts
