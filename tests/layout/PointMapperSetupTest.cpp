/*
 * Checks the state a PointMapper holds before any layout: the picture with its text settings, the
 * list of points, and the merging of points added close together. The tests feed a fresh mapper
 * through setImage, setFontSize, addPointInfo or the points list itself, then read the outcome
 * from the graphics state or from the shared point records. Order matters, because the text size
 * sits in the current picture: setFontSize needs a picture to act on, and setImage hands the size
 * on to the next one. The fixture supplies the word that joins merged labels.
 */
#include "LayoutTestSupport.h"

#include "platform/Log.h"

#include <QStringList>

namespace {

using PointMapperSetupTest = LayoutTest;

TEST_F(PointMapperSetupTest, ConstructorSetsTheNamedFieldsOnly)
{
    const PointInfo p(120, 340, QStringLiteral("Shen Men"), 1, 2, 57);
    EXPECT_EQ(p.x_coord, 120);
    EXPECT_EQ(p.y_coord, 340);
    EXPECT_EQ(p.pointLabel, QStringLiteral("Shen Men"));
    EXPECT_EQ(p.isSecondary, 1);
    EXPECT_EQ(p.pointType, 2);
    EXPECT_EQ(p.ID, 57);
    // The constructor takes no label position, so both coordinates start at 0, which the layout
    // tests read as "no label placed".
    EXPECT_EQ(p.labelX, 0);
    EXPECT_EQ(p.labelY, 0);
    EXPECT_EQ(PointInfo().pointType, 1);
}

TEST_F(PointMapperSetupTest, TextSizeAndLabelFontTravelFromPictureToPicture)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(100, 100));
    EXPECT_EQ(mapper.myImage().graphicsState().textSize, 16);
    EXPECT_EQ(mapper.myImage().graphicsState().textFont, QStringLiteral("Liberation Sans Narrow"));

    mapper.setFontSize(46);
    Picture other(100, 100);
    // The second picture arrives with a font of its own to show that setImage overwrites it, while
    // the size 46 comes from the picture being replaced.
    other.graphicsState().textFont = QStringLiteral("Something Else");
    mapper.setImage(other);
    EXPECT_EQ(mapper.myImage().graphicsState().textSize, 46);
    EXPECT_EQ(mapper.myImage().graphicsState().textFont, QStringLiteral("Liberation Sans Narrow"));

    // A fractional size is cut toward zero on its way to the next picture.
    mapper.myImage().graphicsState().textSize = 12.9;
    mapper.setImage(Picture(50, 50));
    EXPECT_EQ(mapper.myImage().graphicsState().textSize, 12);

    // Without a picture in between, the next one starts again from 16.
    mapper.setImage(Picture());
    EXPECT_TRUE(mapper.myImage().isNull());
    mapper.setImage(Picture(50, 50));
    EXPECT_EQ(mapper.myImage().graphicsState().textSize, 16);
}

TEST_F(PointMapperSetupTest, FlipMirrorsAcrossTheWidthAndTwiceGivesBack)
{
    PointMapper mapper(LabelFamily);
    mapper.setImage(Picture(1000, 10));
    mapper.points = {point(100, 5), point(0, 6), point(1000, 7)};
    mapper.flipXCoords();
    // The mirror is width - x, not width - 1 - x: 1000 - 100 = 900, and the edges 0 and 1000
    // change places. A second flip gives 1000 - 900 = 100 again.
    EXPECT_EQ(mapper.points[0]->x_coord, 900);
    EXPECT_EQ(mapper.points[1]->x_coord, 1000);
    EXPECT_EQ(mapper.points[2]->x_coord, 0);
    EXPECT_EQ(mapper.points[2]->y_coord, 7);
    mapper.flipXCoords();
    EXPECT_EQ(mapper.points[0]->x_coord, 100);
    EXPECT_EQ(mapper.points[1]->x_coord, 0);
    EXPECT_EQ(mapper.points[2]->x_coord, 1000);
}

TEST_F(PointMapperSetupTest, WithoutAPictureSetUpChangesNothingAndLogs)
{
    QStringList lines;
    // The sink holds a reference to the local list, so the previous sink has to be put back before
    // the test ends; otherwise later log lines would go to a destroyed object.
    const Log::Sink previous = Log::setSink([&lines](const QString &line) { lines << line; });
    PointMapper mapper(LabelFamily);
    mapper.points = {point(100, 5)};
    mapper.setFontSize(46);
    mapper.flipXCoords();
    EXPECT_EQ(mapper.points[0]->x_coord, 100);
    EXPECT_FALSE(mapper.mapPoints(2, false, true));
    EXPECT_TRUE(mapper.pointDescriptors().empty());
    // Three is the total for all the mapper calls above, so a call that logs twice or falls silent
    // shows up here.
    EXPECT_EQ(lines.size(), 3);
    Log::setSink(previous);
}

struct Added
{
    qint64 x, y, type;
    QString label;
};
struct Kept
{
    qint64 x, y;
    QString label;
};
// Points are added in the order given, and the survivors are compared with `kept` by index, so a
// case fixes the order of the list as well as its contents.
struct MergeCase
{
    const char *name;
    std::vector<Added> added;
    std::vector<Kept> kept;
};

// LayoutTest is needed for its translation table, since the expected labels contain the "or"
// looked up as WORD_OR. It already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MergeTest : public LayoutTest, public ::testing::WithParamInterface<MergeCase>
{
};

TEST_P(MergeTest, NearPointsOfOneTypeShareAMarker)
{
    PointMapper mapper(LabelFamily);
    for (const Added &a : GetParam().added)
        mapper.addPointInfo(point(a.x, a.y, 0, a.type, a.label));
    // Fatal on purpose: the loop below indexes `kept` by the mapper's size and would run past its
    // end if more points survived than expected.
    ASSERT_EQ(mapper.points.size(), GetParam().kept.size());
    for (std::size_t i = 0; i < mapper.points.size(); ++i) {
        EXPECT_EQ(mapper.points[i]->x_coord, GetParam().kept[i].x) << i;
        EXPECT_EQ(mapper.points[i]->y_coord, GetParam().kept[i].y) << i;
        EXPECT_EQ(mapper.points[i]->pointLabel, GetParam().kept[i].label) << i;
    }
}

// The reach of three pixels is inclusive and taken per axis: (103, 97) is 3 off in both x and y
// and merges, although its straight distance is about 4.2. With two candidates, x 102 lies 2 from
// A and 3 from B, within reach of both, yet joins A alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    ::testing::Values(
        MergeCase{"FirstPointIsAppended", {{100, 100, 1, "A"}}, {{100, 100, "A"}}},
        MergeCase{"WithinThreeInXAndY", {{100, 100, 1, "A"}, {103, 97, 1, "B"}}, {{100, 100, "A or B"}}},
        MergeCase{"FourApartStaysApart", {{100, 100, 1, "A"}, {104, 100, 1, "B"}}, {{100, 100, "A"}, {104, 100, "B"}}},
        MergeCase{"OtherTypeStaysApart", {{100, 100, 1, "A"}, {100, 100, 2, "B"}}, {{100, 100, "A"}, {100, 100, "B"}}},
        // The third is six pixels from the point that stayed: merged points
        // do not widen the catch area.
        MergeCase{"ChainDoesNotGrow",
                  {{100, 100, 1, "A"}, {103, 100, 1, "B"}, {106, 100, 1, "C"}},
                  {{100, 100, "A or B"}, {106, 100, "C"}}},
        MergeCase{"LabelsInOrderOfAddition",
                  {{100, 100, 1, "A"}, {103, 100, 1, "B"}, {102, 100, 1, "C"}},
                  {{100, 100, "A or B or C"}}},
        MergeCase{"FirstAddedOfTwoCandidatesWins",
                  {{100, 100, 3, "A"}, {105, 100, 3, "B"}, {102, 100, 3, "C"}},
                  {{100, 100, "A or C"}, {105, 100, "B"}}},
        MergeCase{"SamePointTwice", {{50, 50, 1, "A"}, {50, 50, 1, "A"}}, {{50, 50, "A or A"}}}),
    [](const ::testing::TestParamInfo<MergeCase> &info) { return std::string(info.param.name); });

TEST_F(PointMapperSetupTest, MergedPointKeepsTheFirstRecordAndJoinsInTheCurrentLanguage)
{
    // The fixture's language source reads this member whenever it is called, so assigning it is
    // enough to switch the joining word. It must happen before the points are added, because the
    // joined label is stored as finished text.
    language = QStringLiteral("Deutsch");
    PointMapper mapper(LabelFamily);
    const PointInfoRef primary = makePointInfo(100, 100, QStringLiteral("Herz"), 0, 1, 7);
    mapper.addPointInfo(primary);
    mapper.addPointInfo(makePointInfo(101, 101, QStringLiteral("Lunge"), 1, 1, 8));
    ASSERT_EQ(mapper.points.size(), 1u);
    EXPECT_EQ(mapper.points[0], primary); // the very record, not a copy
    EXPECT_EQ(primary->pointLabel, QStringLiteral("Herz oder Lunge"));
    // The absorbed record had isSecondary 1 and ID 8; only its label lives on.
    EXPECT_EQ(primary->isSecondary, 0);
    EXPECT_EQ(primary->ID, 7);
}

TEST_F(PointMapperSetupTest, MissingPointIsIgnored)
{
    PointMapper mapper(LabelFamily);
    mapper.addPointInfo(nullptr);
    EXPECT_TRUE(mapper.points.empty());
}

} // namespace
