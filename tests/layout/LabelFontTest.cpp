#include "layout/LabelFont.h"
#include "platform/DesignFonts.h"
#include "platform/Picture.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(LabelFontTest, PreferenceOrder)
{
    EXPECT_EQ(LabelFont::choose({"Ubuntu Condensed", "Arial Narrow"}), QStringLiteral("Ubuntu Condensed"));
    EXPECT_EQ(LabelFont::choose({"DejaVu Sans", "Arial Narrow"}), QStringLiteral("Arial Narrow"));
    EXPECT_EQ(LabelFont::choose({"Liberation Sans Narrow"}), QStringLiteral("Arial Narrow"))
        << "the metric twin counts as Arial Narrow";
    EXPECT_EQ(LabelFont::choose({"DejaVu Sans"}), QString());
}

TEST(LabelFontTest, ProjectFontsProvideArialNarrowAndNothingElseCounts)
{
    // The project installs fonts-liberation, so a standard install needs no message.
    EXPECT_EQ(LabelFont::choose(LabelFont::installedFamilies()), QStringLiteral("Arial Narrow"));
    // Whatever else the machine has, only the program's own faces are offered.
    for (const QString &family : LabelFont::installedFamilies())
        EXPECT_TRUE(DesignFonts::isInstalledFace(family)) << family.toStdString();
    Picture picture(10, 10);
    Graphics g(picture);
    g.setTextFont(QStringLiteral("Arial Narrow"));
    EXPECT_EQ(QFontInfo(g.font()).family(), QStringLiteral("Liberation Sans Narrow"));
}

} // namespace
