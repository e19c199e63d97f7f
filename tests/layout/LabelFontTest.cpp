#include "layout/LabelFont.h"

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

TEST(LabelFontTest, ProjectFontsProvideArialNarrow)
{
    // The project installs fonts-liberation, so a standard install needs no message.
    EXPECT_EQ(LabelFont::choose(LabelFont::installedFamilies()), QStringLiteral("Arial Narrow"));
    LabelFont::registerSubstitutions();
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("Arial Narrow"))
                    .contains(QStringLiteral("Liberation Sans Narrow"), Qt::CaseInsensitive));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial Narrow"))).family(), QStringLiteral("Liberation Sans Narrow"));
}

} // namespace
