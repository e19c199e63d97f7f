/*
 * Checks the decisions behind a composed picture without drawing one: canvas geometry, what a view
 * number stands for, how a name becomes a label and which kind an item is. Each test feeds plain
 * values to the free functions of CompositionRules and compares the results, so no database or
 * application object is needed. The kind test is the exception in having shared state: it installs
 * translated titles before asking and empties them afterwards.
 */
#include "composer/CompositionRules.h"

#include "content/ListItem.h"
#include "i18n/Strings.h"

#include <gtest/gtest.h>

using namespace CompositionRules;

// The left edge is half the width the canvas adds, rounded down: 1333 - 1000 = 333 gives 166. The
// 600 case expects 799, not the 800 of an exact four thirds, so a change of the factor or its
// rounding shows here.
TEST(CompositionRulesTest, CanvasWidthAndLeftEdge)
{
    const struct
    {
        qint64 background;
        bool wide;
        qint64 canvas;
        qint64 left;
    } cases[] = {
        {1000, true, 1333, 166}, // bands of 166 and 167 pixels
        {600, true, 799, 99},    {1268, true, 1690, 211}, {1000, false, 1000, 0}, {1, true, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.background << (c.wide ? " wide" : " narrow"));
        const CanvasGeometry g = canvasGeometry(c.background, c.wide);
        EXPECT_EQ(g.canvasWidth, c.canvas);
        EXPECT_EQ(g.leftEdge, c.left);
    }
    // The box lies between two bands of the left edge's width, so it is 1333 - 2 * 166 = 1001
    // wide, one pixel more than the background.
    EXPECT_EQ(earBox(1333, 700, 166), QRect(166, 0, 1001, 700));
    EXPECT_EQ(earBox(1000, 700, 0), QRect(0, 0, 1000, 700));
}

// View numbers outside 0 to 3 have defined answers too: -1 and 7 take the posterior background but
// surface "0", unmirrored and with no chart column.
TEST(CompositionRulesTest, WhatEachViewShows)
{
    const struct
    {
        qint64 view;
        bool anterior;
        bool overlay;
        bool mirrored;
        const char *surface;
        int chartColumn;
    } cases[] = {
        {0, true, true, false, "0", 0},    {1, true, true, true, "0", 1},     {2, false, false, true, "1", -1},
        {3, false, false, false, "1", -1}, {-1, false, true, false, "0", -1}, {7, false, true, false, "0", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(usesAnteriorBackground(c.view), c.anterior);
        EXPECT_EQ(allowsZoneOverlay(c.view), c.overlay);
        EXPECT_EQ(isMirroredView(c.view), c.mirrored);
        EXPECT_EQ(surfaceOfView(c.view), QString::fromLatin1(c.surface));
        EXPECT_EQ(chartPictureColumn(c.view), c.chartColumn);
    }
}

TEST(CompositionRulesTest, PosteriorMarkerLeavesTheLabel)
{
    const struct
    {
        const char *name;
        const char *label;
    } cases[] = {
        {"Upper Back (Posterior)", "Upper Back "}, // the blank before the marker stays
        {"Upper Back(Posterior)", "Upper Back"},
        {"Upper Back (POSTERIOR)", "Upper Back "}, // any letter case
        {"Posterior Groove", "Posterior Groove"},  // the word alone is no marker
        {"A (Posterior) B (posterior)", "A  B "},  // every occurrence
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pointLabel(QString::fromLatin1(c.name), QStringLiteral("Posterior")), QString::fromLatin1(c.label))
            << c.name;
    // The marker word is the translated one, and its own letter case does not matter either.
    EXPECT_EQ(pointLabel(QStringLiteral("Rücken (Hinten)"), QStringLiteral("hinten")), QStringLiteral("Rücken "));
}

TEST(CompositionRulesTest, KindsFollowTheTranslatedTitles)
{
    Strings::setTables({{QStringLiteral("English"),
                         {{"INFORMATION", "Information"},
                          {"INTERACTIVE", "Interactive Maps"},
                          {"PROTOCOLS", "Protocols"},
                          {"POINTS", "Points"}}}});
    const auto item = [](const char *name, const char *type, bool bold, bool custom = false) {
        ListItem i;
        i.Name = QString::fromLatin1(name);
        i.ItemType = QString::fromLatin1(type);
        i.IsBold = bold;
        i.isCustom = custom;
        return kindOf(i);
    };
    EXPECT_EQ(item("Information", "Header", true), Kind::Legend);
    EXPECT_EQ(item("INFORMATION", "Header", true), Kind::Legend);
    EXPECT_EQ(item("Protocols", "Header", true), Kind::Header);
    // Only the header is the legend page: an item that happens to carry the
    // title is composed as what it is.
    EXPECT_EQ(item("Information", "Points", false), Kind::Point);
    EXPECT_EQ(item("  Information", "Protocols", false), Kind::Protocol);
    EXPECT_EQ(item("x", "points", false), Kind::Point);
    EXPECT_EQ(item("x", "Protocols", false, true), Kind::CustomProtocol);
    EXPECT_EQ(item("x", "Interactive Maps", false), Kind::Interactive);
    EXPECT_EQ(item("x", "Charts", false), Kind::Chart);
    // A type that matches none of the installed titles falls through to Chart; "Charts" above has
    // no title in the table and takes the same path.
    EXPECT_EQ(item("x", "Anything", false), Kind::Chart);
    // The tables outlive the test, so they are emptied for whatever runs next.
    Strings::setTables({});
}
