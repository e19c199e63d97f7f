// Design font names resolve to the faces the program is installed with, in
// controls, in pictures and in pages loaded from HTML.

#include "platform/DesignFonts.h"
#include "platform/Picture.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(DesignFontsTest, DesignNamesResolveToTheInstalledFaces)
{
    // Liberation Sans is also the answer for an empty name, so a row expecting another face proves
    // more: the quoted "Arial Narrow" shows that quotes are stripped before the lookup. Installed
    // faces map to themselves, so a name already resolved can be resolved again without changing.
    const struct
    {
        const char *name;
        const char *face;
    } cases[] = {
        {"Helvetica", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {" 'Arial' ", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"SmallSystem", "Liberation Sans"},
        {"", "Liberation Sans"},
        {"sanserif", "Liberation Sans"},
        {"Nimbus Sans", "Liberation Sans"},
        {"Comic Sans MS", "Liberation Sans"},
        {"Liberation Sans", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"\"Arial Narrow\"", "Liberation Sans Narrow"},
        {"Ubuntu Condensed", "Liberation Sans Narrow"},
        {"Liberation Sans Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto &c : cases) {
        // All cases fail on the same line, so the trace adds the name that was being looked up.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesignFonts::family(QString::fromUtf8(c.name)), QString::fromLatin1(c.face));
    }
}

TEST(DesignFontsTest, TheProgramsFacesAreInstalledAndDrawnAsAsked)
{
    // scripts/setup installs them; without them nothing here draws the same pixels.
    const QStringList available = QFontDatabase::families();
    // Qt quietly puts another font in place of a missing one. Stopping here names the missing
    // face, instead of letting the later comparisons fail for a less obvious reason.
    for (const char *face :
         {DesignFonts::Sans, DesignFonts::SansNarrow, DesignFonts::Serif, DesignFonts::Mono, DesignFonts::Wide})
        ASSERT_TRUE(available.contains(QString::fromLatin1(face))) << face << " is not installed";
    for (const char *name : {"Helvetica", "Arial", "Arial Narrow", "Verdana", "System"}) {
        SCOPED_TRACE(name);
        // The size is in pixels, not points, so it does not depend on the resolution of the
        // screen.
        const QFont font = DesignFonts::font(QString::fromLatin1(name), 13, true);
        EXPECT_EQ(font.pixelSize(), 13);
        EXPECT_TRUE(font.bold());
        // A QFont only holds the family asked for, while QFontInfo tells which one was really
        // matched, so a silent substitution shows up here.
        EXPECT_EQ(QFontInfo(font).family(), DesignFonts::family(QString::fromLatin1(name)));
    }
    // Pictures draw in the same faces.
    Picture picture(10, 10);
    Graphics g(picture);
    g.setTextFont(QStringLiteral("Helvetica"));
    EXPECT_EQ(QFontInfo(g.font()).family(), QStringLiteral("Liberation Sans"));
}

TEST(DesignFontsTest, EveryTextOfAPageDrawsInAnInstalledFace)
{
    QTextDocument document;
    // Each word gets its face in a different way: from the body's style, from a font tag with
    // either kind of quotes, from a list of families in a span, and inside a table cell and a list
    // item.
    document.setHtml(
        QStringLiteral("<html><body style=\"font-family:helvetica, sanserif\"><h2>Insomnia</h2><p>Plain text "
                       "<font face=\"Arial\">arial</font> <font face='Arial Narrow'>narrow</font> "
                       "<span style=\"font-family:'Times New Roman', serif\">times</span> <b>bold</b></p>"
                       "<table><tr><td><font face=\"Verdana\">in a cell</font></td></tr></table>"
                       "<ul><li><font face=\"Comic Sans MS\">listed</font></li></ul></body></html>"));
    // Changes the formats inside the document itself, so everything below reads the same document
    // again.
    DesignFonts::resolve(document);

    // Walking from block to block also reaches the paragraphs in table cells and list items. A
    // fragment is a run of text in one format, so checking each fragment covers every face on the
    // page.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString face = QFontInfo(fragment.charFormat().font()).family();
            EXPECT_TRUE(DesignFonts::isInstalledFace(face))
                << fragment.text().toStdString() << " draws in " << face.toStdString();
        }
    }
    // The face a word of the page draws in.
    const auto faceOf = [&document](const char *word) {
        // The search ignores case and stops at the first match, so a word asked for must not
        // appear earlier in the page. The cursor ends behind the match and gives the format of its
        // last letter. A word not found gives an empty name, which equals no face.
        const QTextCursor found = document.find(QString::fromLatin1(word));
        return found.isNull() ? QString() : QFontInfo(found.charFormat().font()).family();
    };
    // The heading names no font of its own; it inherits the body's list, whose first entry is
    // helvetica.
    EXPECT_EQ(faceOf("Insomnia"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(faceOf("arial"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(faceOf("narrow"), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(faceOf("times"), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(faceOf("in a cell"), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(faceOf("listed"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(document.toPlainText().count(QStringLiteral("bold")), 1) << "the text itself is unchanged";
}

TEST(DesignFontsTest, OnceInstalledEveryFontOfADesignNameDrawsInItsFace)
{
    // The test main installs them, as the program's start does.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    // These fonts are made directly with QFont, not through DesignFonts::font(), so the right face
    // can only come from what was installed for the whole program.
    for (const char *name : {"Helvetica", "helvetica", "Arial Narrow", "System", "Times"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(name))).family(), DesignFonts::family(QString::fromLatin1(name)));
    }
    // Taken after the first installation, so the call below is a repeat; it must leave the default
    // font's size as it was.
    const int size = QApplication::font().pointSize();
    DesignFonts::install();
    EXPECT_EQ(QApplication::font().pointSize(), size) << "the platform's size stays";
}

} // namespace
