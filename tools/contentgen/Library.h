#pragma once

// The sample library: ear points, protocols, charts and interactive maps, with
// their names in the five languages and the phrases their HTML texts are
// built from. Ids are stable and shared by all language files; some are the
// ids the label layout treats specially (upper-cased master points, the
// per-protocol label moves), so those layouts are exercised by the samples.

#include "EarGeometry.h"
#include "Translations.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <array>
#include <vector>

namespace Library {

using Names = std::array<const char *, Translations::LanguageCount>;

// The structure a point lies on; it gives the location line of its description.
enum Structure {
    Helix,
    HelixCrus,
    Scapha,
    TriangularFossa,
    SuperiorCrus,
    InferiorCrus,
    Antihelix,
    Cymba,
    Cavum,
    Tragus,
    IntertragicNotch,
    Antitragus,
    Lobe,
    RootOfEar,
    PosteriorGroove,
    PosteriorConcha,
    PosteriorScapha,
    PosteriorFossa,
    PosteriorHelix,
    PosteriorLobe,
    StructureCount
};

// Traditional functions and emotions a point is known for (indexes into the phrase tables).
enum Function {
    NoFunction = -1,
    CalmsShen,
    TonifiesKidney,
    SoothesLiver,
    StrengthensSpleen,
    HarmonisesStomach,
    BenefitsLungs,
    ClearsHeat,
    ExpelsWind,
    MovesBlood,
    NourishesHeart,
    LowerBurner,
    OpensOrifices,
    RelaxesSinews,
    RegulatesMenses,
    SubduesLiverYang,
    FunctionCount
};
enum Emotion {
    NoEmotion = -1,
    Fear,
    Anger,
    Worry,
    Grief,
    Overexcitement,
    Anxiety,
    Irritability,
    Apathy,
    Stress,
    EmotionCount
};

struct PointDef
{
    int id;
    Names name;
    QPointF position; // pixels of "Ant" (anterior) or "Post" (posterior)
    int type;         // 1 raised or deep, 2 hidden, 3 covered surface point, 4 area point
    bool posterior;
    Structure structure;
    Function function;
    Emotion emotion;
    const char *aka;            // other names (pinyin, standard code); the same in every language
    bool posteriorMark = false; // the name carries "(" + POSTERIOR + ")"
    QPainterPath area = {};     // the area of an area point (type 4)
};
const std::vector<PointDef> &points();
const PointDef *point(int id);

// The point's name in a language, with the posterior mark where it has one.
QString pointName(const PointDef &p, Translations::Language language);

enum Category {
    Pain,
    Musculoskeletal,
    Digestive,
    Emotional,
    Respiratory,
    Gynaecological,
    Addiction,
    Neurological,
    Cardiovascular,
    Skin,
    General,
    CategoryCount
};

struct ProtocolPointRef
{
    int id;
    bool secondary = false;
};

struct ProtocolDef
{
    int id;
    Names name;
    Category category;
    std::vector<ProtocolPointRef> points;
};
const std::vector<ProtocolDef> &protocols();

struct ChartDef
{
    int id;
    Names name;
    Names description; // all empty: the program lists the chart's points instead
    std::vector<int> points;
    bool ownPicture = false; // shown as a picture of its own (the frequency zones)
};
const std::vector<ChartDef> &charts();

struct MapDef
{
    int id;
    Names name;
    Names description;
    bool anterior;
    std::vector<int> points;
};
const std::vector<MapDef> &maps();

// ---- phrases (LibraryTexts.cpp) ----
QString structureName(Structure s, Translations::Language l);
QString structureRole(Structure s, Translations::Language l);
QString functionText(Function f, Translations::Language l);
QString emotionText(Emotion e, Translations::Language l);
QString categoryText(Category c, int which, Translations::Language l); // 0 description, 1 causes, 2 complications
// Fixed words of the generated texts: "LOCATION", "INDICATIONS", "USED_IN", "MAIN_POINTS",
// "SECONDARY_POINTS", "NEEDLING", "SESSIONS", "CAUTION", "DISCLAIMER_TITLE", "DISCLAIMER_BODY" ...
QString phrase(const char *name, Translations::Language l);

} // namespace Library
