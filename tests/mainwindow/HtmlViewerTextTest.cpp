/*
 * Lays a page out in a QTextDocument and measures its first block, to show what
 * HtmlViewerText::forViewer changes: a picture straight after a heading moves into a paragraph of
 * its own, and a page without such a heading comes back unchanged.
 */
#include "mainwindow/HtmlViewerText.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The height the viewer gives the heading of a legend block followed by a
// 200 x 300 legend picture.
qreal headingHeight(const QString &page)
{
    QTextDocument document;
    QImage legend(200, 300, QImage::Format_RGB32);
    legend.fill(Qt::white);
    // The address has to match the page's SRC exactly, query included, or the layout finds no 300
    // pixel picture to make room for.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("legend.jpg?12")), legend);
    document.setTextWidth(240);
    document.setHtml(page);
    const QTextBlock heading = document.findBlock(0);
    return document.documentLayout()->blockBoundingRect(heading).height();
}

TEST(HtmlViewerTextTest, PictureAfterHeadingGetsItsOwnParagraph)
{
    const QString page = QStringLiteral("<html><body><CENTER><h2>Electrical<br>Frequencies</h2>"
                                        "<IMG BORDER=0 SRC = legend.jpg?12><BR><BR></CENTER>after</body></html>");
    // As written, the picture shares the heading's block, which grows past 300. Moved out, it
    // leaves two lines of heading, under 120.
    EXPECT_GT(headingHeight(page), 300) << "the viewer's own layout of the page as written";
    EXPECT_LT(headingHeight(HtmlViewerText::forViewer(page)), 120);
    EXPECT_TRUE(HtmlViewerText::forViewer(page).contains(QStringLiteral("</h2><p><IMG BORDER=0")));
}

TEST(HtmlViewerTextTest, OtherPagesStayAsTheyAre)
{
    const QString page = QStringLiteral("<h3>Points</h3><b>Shen Men</b><br><img src=x.png>");
    EXPECT_EQ(HtmlViewerText::forViewer(page), page);
}

} // namespace
