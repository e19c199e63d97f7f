/*
 * Defines the ear points of the library and gives access to them as a list, by id and by
 * translated name. build() fills the table once, placing many points by a fraction of a curve from
 * EarGeometry and the others by fixed pixels, with small helpers that shape the outlines of area
 * points. points() keeps the finished list for the rest of the run, and the lookup by id stores
 * pointers into that same list, so the list must not change after it is built. pointName() works
 * on a single entry and takes only the word for the back of the ear from Translations.
 */
#include "Library.h"

#include <QHash>
#include <QPainterPathStroker>

using namespace EarGeometry;

namespace Library {

namespace {

// Short form of pointOn() that keeps the table below readable. A positive offset lies to the left
// of the direction of travel, so its effect in the picture depends on how the curve runs.
// HelixCrus goes from the face on the left towards the right, which makes its right-hand side the
// lower one: on(Curve::HelixCrus, 0.25, -30) is 30 pixels below the crus, and the table
// accordingly files that point under Cavum. Reversing a curve in EarGeometry would move such
// points to the other side.
QPointF on(Curve c, double t, double offset = 0)
{
    return pointOn(c, t, offset);
}

// Outline of a strip of the given width that follows part of a curve, used as the area of long
// zones. The fractions from and to count along the curve's length as in pointOn(), and width is in
// pixels across the whole strip. curvePath() yields only a whole curve, so the wanted part is
// sampled, joined into a new open path and then widened. The strip is centred on the curve; a
// caller that wants it beside the curve moves the result, as the Liver entry does with
// translated().
QPainterPath band(Curve c, double from, double to, double width)
{
    std::vector<QPointF> pts;
    // Twenty equal steps with both ends included, so 21 points. From 0.33 to 0.58 a step is
    // 0.0125, and i = 8 gives 0.33 + 0.25 * 8 / 20 = 0.43. Dividing by 20.0 matters only for
    // clarity here, since the product is already a double. With i < 20 the strip would end one
    // step short of to.
    for (int i = 0; i <= 20; ++i)
        pts.push_back(pointOn(c, from + (to - from) * i / 20.0));
    QPainterPathStroker stroker;
    // The stroker spreads the width evenly, so 46 gives 23 pixels on either side of the curve.
    stroker.setWidth(width);
    // Round caps add a half circle beyond each end, so the strip reaches half its width further
    // than from and to say: 32 pixels for a width of 64. Zones that must not touch need that much
    // extra distance between their fractions.
    stroker.setCapStyle(Qt::RoundCap);
    // createStroke() returns an outline that can overlap itself where the path bends tightly.
    // simplified() merges it into one without overlaps, so that filling it leaves no gaps and
    // drawing its edge shows no lines inside the zone.
    return stroker.createStroke(smoothPath(pts, false)).simplified();
}

// Ellipse with a round hole around the same centre. rx and ry are the outer radii and inner is the
// radius of the hole in both directions, so the ring is not equally wide all round: 140, 150 and
// 50 leave 90 pixels at the sides and 100 at the top and bottom. If inner is at least as large as
// both radii, nothing remains and the path is empty.
QPainterPath ellipseRing(QPointF centre, double rx, double ry, double inner)
{
    QPainterPath outer;
    outer.addEllipse(centre, rx, ry);
    QPainterPath hole;
    hole.addEllipse(centre, inner, inner);
    // The hole is really cut out of the shape, so contains() is false inside it. For the Lung area
    // around (600, 770) this leaves out the Heart point at (600, 760), only 10 pixels from the
    // centre. The Lung point itself at (668, 688) is about 107 pixels away, outside the hole and
    // still inside the outer ellipse.
    return outer.subtracted(hole);
}

// rx and ry are radii, not the full size. The Face Zone with centre (690, 1290), 96 and 62 covers
// x from 594 to 786 and y from 1228 to 1352.
QPainterPath ellipse(QPointF centre, double rx, double ry)
{
    QPainterPath p;
    p.addEllipse(centre, rx, ry);
    return p;
}

// Builds one table entry and lets it leave out the posterior mark and the area, which few entries
// need. It shares its name with the lookup by id declared in Library.h; the argument lists tell
// the two apart. The names are pointers to string literals, one for each language in the order of
// Language, and the entry does not own them. Too many names do not compile, but too few do and
// leave null pointers, which show up as an empty name in the last languages.
PointDef point(int id, Names name, QPointF position, int type, bool posterior, Structure structure, Function function,
               Emotion emotion, const char *aka, bool posteriorMark = false, QPainterPath area = {})
{
    // The values are assigned by position, so their order has to match the members of PointDef.
    // Swapping two members of the same type there would still compile and mix up the data. The
    // area was taken by value and is moved on, which saves a further copy of the path.
    return {id, name, position, type, posterior, structure, function, emotion, aka, posteriorMark, std::move(area)};
}

// Creates the whole table, grouped by the structures of the ear, the front surface first and then
// the back. It is meant to run once, from points(): a second call would give a separate list whose
// elements are not the ones the lookup by id points to.
std::vector<PointDef> build()
{
    // Ids must not repeat, because the lookup keeps only the last entry with an id. An entry
    // placed with on() moves with its curve when the curve is tuned, while a fixed one such as
    // Heart at (600, 760) stays where it is and has to be compared with the new shape by hand.
    // Entries of type 4 carry an area, and their position has to lie on it: Liver sits at 0.7 of a
    // strip from 0.45 to 0.9, and point and strip are both shifted by 62 pixels to the left, so
    // change the two shifts together.
    std::vector<PointDef> p = {
        // ---- helix ----
        point(21, {"Rectum", "Recto", "Rektum", "Rectum", "Reto"}, on(Curve::HelixRim, 0.03), 1, false, Helix,
              LowerBurner, NoEmotion, "Zhichang; HX2"),
        point(20, {"Urethra", "Uretra", "Harnröhre", "Urètre", "Uretra"}, on(Curve::HelixRim, 0.09), 1, false, Helix,
              LowerBurner, NoEmotion, "Niaodao; HX3"),
        point(19,
              {"External Genitalia", "Genitales externos", "Äußere Genitalien", "Organes génitaux externes",
               "Genitais externos"},
              on(Curve::HelixRim, 0.15), 1, false, Helix, LowerBurner, NoEmotion, "Waishengzhiqi; HX4"),
        point(22, {"Anus", "Ano", "Anus", "Anus", "Ânus"}, on(Curve::HelixRim, 0.20), 1, false, Helix, LowerBurner,
              NoEmotion, "Gangmen; HX5"),
        point(9, {"Hemorrhoids", "Hemorroides", "Hämorrhoiden", "Hémorroïdes", "Hemorroidas"},
              on(Curve::HelixRim, 0.245), 1, false, Helix, ClearsHeat, NoEmotion, "Zhichuang"),
        point(10, {"Ear Apex", "Ápice de la oreja", "Ohrspitze", "Apex de l'oreille", "Ápice da orelha"},
              on(Curve::HelixRim, 0.32), 1, false, Helix, ClearsHeat, NoEmotion, "Erjian; HX6,7i"),
        point(18, {"Liver Yang", "Yang del hígado", "Leber-Yang", "Yang du foie", "Yang do fígado"},
              on(Curve::HelixRim, 0.43), 1, false, Helix, SubduesLiverYang, Anger, "Ganyang"),
        point(17, {"Tubercle", "Tubérculo", "Höcker", "Tubercule", "Tubérculo"}, on(Curve::HelixRim, 0.50), 1, false,
              Helix, ExpelsWind, NoEmotion, "Jiejie; HX8"),
        point(11, {"Helix 1", "Hélix 1", "Helix 1", "Hélix 1", "Hélice 1"}, on(Curve::HelixRim, 0.57), 1, false, Helix,
              ClearsHeat, NoEmotion, "Lun 1; HX9"),
        point(12, {"Helix 2", "Hélix 2", "Helix 2", "Hélix 2", "Hélice 2"}, on(Curve::HelixRim, 0.65), 1, false, Helix,
              ClearsHeat, NoEmotion, "Lun 2; HX10"),
        point(13, {"Helix 3", "Hélix 3", "Helix 3", "Hélix 3", "Hélice 3"}, on(Curve::HelixRim, 0.73), 1, false, Helix,
              ClearsHeat, NoEmotion, "Lun 3; HX11"),
        point(14, {"Helix 4", "Hélix 4", "Helix 4", "Hélix 4", "Hélice 4"}, on(Curve::HelixRim, 0.81), 1, false, Helix,
              ClearsHeat, NoEmotion, "Lun 4; HX12"),
        point(15, {"Helix 5", "Hélix 5", "Helix 5", "Hélix 5", "Hélice 5"}, on(Curve::HelixRim, 0.88), 1, false, Helix,
              ClearsHeat, NoEmotion, "Lun 5"),
        point(16, {"Helix 6", "Hélix 6", "Helix 6", "Hélix 6", "Hélice 6"}, on(Curve::HelixRim, 0.95), 1, false, Helix,
              ClearsHeat, NoEmotion, "Lun 6"),
        // ---- root of the helix ----
        point(8, {"Point Zero", "Punto Cero", "Punkt Null", "Point Zéro", "Ponto Zero"}, on(Curve::HelixCrus, 0.22), 1,
              false, HelixCrus, CalmsShen, Stress, "Erzhong; HX1; Ear Center"),
        point(23, {"Diaphragm", "Diafragma", "Zwerchfell", "Diaphragme", "Diafragma"}, on(Curve::HelixCrus, 0.55), 1,
              false, HelixCrus, HarmonisesStomach, NoEmotion, "Geshu"),
        point(24, {"Mouth", "Boca", "Mund", "Bouche", "Boca"}, on(Curve::HelixCrus, 0.25, -30), 2, false, Cavum,
              HarmonisesStomach, NoEmotion, "Kou; CO1"),
        point(25, {"Esophagus", "Esófago", "Speiseröhre", "Œsophage", "Esôfago"}, on(Curve::HelixCrus, 0.5, -30), 2,
              false, Cavum, HarmonisesStomach, NoEmotion, "Shidao; CO2"),
        point(26, {"Cardia", "Cardias", "Mageneingang", "Cardia", "Cárdia"}, on(Curve::HelixCrus, 0.72, -28), 2, false,
              Cavum, HarmonisesStomach, NoEmotion, "Benmen; CO3"),
        point(27, {"Stomach", "Estómago", "Magen", "Estomac", "Estômago"}, on(Curve::HelixCrus, 1.0, -14), 1, false,
              Cavum, HarmonisesStomach, Worry, "Wei; CO4"),
        // ---- cymba conchae ----
        point(35,
              {"Angle of Cymba Conchae (Prostate)", "Ángulo de la cimba (Próstata)", "Winkel der Cymba (Prostata)",
               "Angle de la cymba (Prostate)", "Ângulo da cimba (Próstata)"},
              on(Curve::CymbaFloor, 0.0), 2, false, Cymba, LowerBurner, NoEmotion, "Tingjiao; CO8"),
        point(30, {"Large Intestine", "Intestino grueso", "Dickdarm", "Gros intestin", "Intestino grosso"},
              on(Curve::CymbaFloor, 0.17, -12), 1, false, Cymba, LowerBurner, Grief, "Dachang; CO7"),
        point(42, {"Appendix", "Apéndice", "Blinddarm", "Appendice", "Apêndice"}, on(Curve::CymbaFloor, 0.33, -16), 1,
              false, Cymba, ClearsHeat, NoEmotion, "Lanwei; CO6,7i"),
        point(32, {"Small Intestine", "Intestino delgado", "Dünndarm", "Intestin grêle", "Intestino delgado"},
              on(Curve::CymbaFloor, 0.5, -24), 1, false, Cymba, StrengthensSpleen, NoEmotion, "Xiaochang; CO6"),
        point(39, {"Duodenum", "Duodeno", "Zwölffingerdarm", "Duodénum", "Duodeno"}, on(Curve::CymbaFloor, 0.68, -36),
              1, false, Cymba, HarmonisesStomach, NoEmotion, "Shierzhichang; CO5"),
        point(34, {"Kidney", "Riñón", "Niere", "Rein", "Rim"}, on(Curve::CymbaFloor, 0.58, 2), 1, false, Cymba,
              TonifiesKidney, Fear, "Shen; CO10"),
        point(33, {"Ureter", "Uréter", "Harnleiter", "Uretère", "Ureter"}, on(Curve::CymbaFloor, 0.75, 2), 1, false,
              Cymba, LowerBurner, NoEmotion, "Shuniaoguan; CO9,10i"),
        point(36, {"Bladder", "Vejiga", "Blase", "Vessie", "Bexiga"}, on(Curve::CymbaFloor, 0.9, 0), 1, false, Cymba,
              LowerBurner, NoEmotion, "Pangguang; CO9"),
        point(37,
              {"Pancreas and Gallbladder", "Páncreas y vesícula biliar", "Pankreas und Gallenblase",
               "Pancréas et vésicule biliaire", "Pâncreas e vesícula biliar"},
              on(Curve::CymbaFloor, 0.98, -36), 1, false, Cymba, SoothesLiver, Irritability, "Yidan; CO11"),
        // ---- cavum conchae ----
        point(31, {"Heart", "Corazón", "Herz", "Cœur", "Coração"}, QPointF(600, 760), 1, false, Cavum, NourishesHeart,
              Overexcitement, "Xin; CO15"),
        point(43, {"Bronchi", "Bronquios", "Bronchien", "Bronches", "Brônquios"}, QPointF(540, 690), 1, false, Cavum,
              BenefitsLungs, Grief, "Zhiqiguan"),
        point(47, {"Trachea", "Tráquea", "Luftröhre", "Trachée", "Traqueia"}, QPointF(510, 640), 2, false, Cavum,
              BenefitsLungs, NoEmotion, "Qiguan; CO16"),
        point(44, {"Lung", "Pulmón", "Lunge", "Poumon", "Pulmão"}, QPointF(668, 688), 4, false, Cavum, BenefitsLungs,
              Grief, "Fei; CO14", false, ellipseRing(QPointF(600, 770), 140, 150, 50)),
        point(45, {"Spleen", "Bazo", "Milz", "Rate", "Baço"}, QPointF(690, 846), 1, false, Cavum, StrengthensSpleen,
              Worry, "Pi; CO13"),
        point(38, {"Liver", "Hígado", "Leber", "Foie", "Fígado"}, on(Curve::AntihelixBody, 0.7) + QPointF(-62, 0), 4,
              false, Cavum, SoothesLiver, Anger, "Gan; CO12", false,
              band(Curve::AntihelixBody, 0.45, 0.9, 46).translated(-62, 0)),
        point(48,
              {"San Jiao (Triple Burner)", "San Jiao (Triple calentador)", "San Jiao (Dreifacher Erwärmer)",
               "San Jiao (Triple réchauffeur)", "San Jiao (Triplo aquecedor)"},
              QPointF(522, 900), 2, false, Cavum, LowerBurner, NoEmotion, "Sanjiao; CO17"),
        point(156, {"Endocrine", "Endocrino", "Endokrinum", "Endocrinien", "Endócrino"}, QPointF(468, 962), 2, false,
              IntertragicNotch, RegulatesMenses, NoEmotion, "Neifenmi; CO18"),
        // ---- tragus ----
        point(58, {"External Ear", "Oído externo", "Äußeres Ohr", "Oreille externe", "Orelha externa"},
              QPointF(380, 690), 1, false, Tragus, OpensOrifices, NoEmotion, "Waier; TG1u"),
        point(51, {"Apex of Tragus", "Ápice del trago", "Tragusspitze", "Apex du tragus", "Ápice do trago"},
              QPointF(356, 756), 1, false, Tragus, ClearsHeat, NoEmotion, "Pingjian; TG1p"),
        point(56, {"Thirst", "Sed", "Durst", "Soif", "Sede"}, QPointF(330, 804), 1, false, Tragus, ClearsHeat,
              NoEmotion, "Kedian"),
        point(53, {"External Nose", "Nariz externa", "Äußere Nase", "Nez externe", "Nariz externo"}, QPointF(374, 846),
              1, false, Tragus, OpensOrifices, NoEmotion, "Waibi; TG1,2i"),
        point(198,
              {"Master Oscillation", "Oscilación maestra", "Master-Oszillation", "Oscillation maîtresse",
               "Oscilação mestra"},
              QPointF(318, 870), 1, false, Tragus, CalmsShen, Stress, "Laterality point"),
        point(57, {"Hunger", "Hambre", "Hunger", "Faim", "Fome"}, QPointF(338, 912), 1, false, Tragus,
              HarmonisesStomach, Worry, "Jidian"),
        point(52, {"Adrenal Gland", "Glándula suprarrenal", "Nebenniere", "Glande surrénale", "Glândula suprarrenal"},
              QPointF(384, 930), 1, false, Tragus, ClearsHeat, Stress, "Shenshangxian; TG2p"),
        point(242, {"Tranquilizer", "Tranquilizante", "Beruhigungspunkt", "Tranquillisant", "Tranquilizante"},
              QPointF(346, 962), 1, false, Tragus, CalmsShen, Anxiety, "Zhenjing"),
        point(54,
              {"Pharynx and Larynx", "Faringe y laringe", "Rachen und Kehlkopf", "Pharynx et larynx",
               "Faringe e laringe"},
              QPointF(414, 800), 3, false, Tragus, ClearsHeat, NoEmotion, "Yanhou; TG3"),
        point(55, {"Internal Nose", "Nariz interna", "Innere Nase", "Nez interne", "Nariz interno"}, QPointF(418, 888),
              3, false, Tragus, OpensOrifices, NoEmotion, "Neibi; TG4"),
        // ---- intertragic notch and antitragus ----
        point(60, {"Eye 1", "Ojo 1", "Auge 1", "Œil 1", "Olho 1"}, QPointF(404, 1012), 1, false, IntertragicNotch,
              OpensOrifices, NoEmotion, "Mu 1"),
        point(61, {"Eye 2", "Ojo 2", "Auge 2", "Œil 2", "Olho 2"}, QPointF(486, 1046), 1, false, IntertragicNotch,
              OpensOrifices, NoEmotion, "Mu 2"),
        point(62, {"Forehead", "Frente", "Stirn", "Front", "Testa"}, on(Curve::Antitragus, 0.15, -12), 1, false,
              Antitragus, ExpelsWind, NoEmotion, "E; AT1"),
        point(63, {"Temple", "Sien", "Schläfe", "Tempe", "Têmpora"}, on(Curve::Antitragus, 0.45, -14), 1, false,
              Antitragus, ExpelsWind, NoEmotion, "Nie; AT2"),
        point(64, {"Occiput", "Occipucio", "Hinterkopf", "Occiput", "Occipício"}, on(Curve::Antitragus, 0.8, -14), 1,
              false, Antitragus, CalmsShen, NoEmotion, "Zhen; AT3"),
        point(245,
              {"Asthma (Ping Chuan)", "Asma (Ping Chuan)", "Asthma (Ping Chuan)", "Asthme (Ping Chuan)",
               "Asma (Ping Chuan)"},
              on(Curve::Antitragus, 0.5, 24), 1, false, Antitragus, BenefitsLungs, NoEmotion, "Pingchuan; AT1,2,4i"),
        point(65, {"Parotid Gland", "Glándula parótida", "Ohrspeicheldrüse", "Glande parotide", "Glândula parótida"},
              on(Curve::Antitragus, 0.72, 30), 1, false, Antitragus, ClearsHeat, NoEmotion, "Saixian"),
        point(67, {"Thalamus", "Tálamo", "Thalamus", "Thalamus", "Tálamo"}, on(Curve::Antitragus, 0.3, 42), 2, false,
              Antitragus, CalmsShen, Anxiety, "Pizhixia; AT4; Subcortex"),
        point(66, {"Brain Stem", "Tronco encefálico", "Hirnstamm", "Tronc cérébral", "Tronco encefálico"},
              on(Curve::Antitragus, 1.0, 12), 1, false, Antitragus, ExpelsWind, NoEmotion, "Naogan; AT3,4i"),
        point(68, {"Vertigo", "Vértigo", "Schwindel", "Vertige", "Vertigem"}, on(Curve::Antitragus, 0.88, -36), 1,
              false, Antitragus, SubduesLiverYang, NoEmotion, "Yundian"),
        // ---- lobe ----
        point(70, {"Tooth", "Diente", "Zahn", "Dent", "Dente"}, QPointF(578, 1150), 1, false, Lobe, ClearsHeat,
              NoEmotion, "Ya; LO1"),
        point(71, {"Tongue", "Lengua", "Zunge", "Langue", "Língua"}, QPointF(658, 1150), 1, false, Lobe, NourishesHeart,
              NoEmotion, "She; LO2"),
        point(72, {"Jaw", "Mandíbula", "Kiefer", "Mâchoire", "Mandíbula"}, QPointF(738, 1150), 1, false, Lobe,
              RelaxesSinews, NoEmotion, "He; LO3"),
        point(249, {"Master Cerebral", "Cerebral maestro", "Master-Zerebral", "Cérébral maître", "Cerebral mestre"},
              QPointF(526, 1176), 1, false, Lobe, CalmsShen, Anxiety, "Nervousness point"),
        point(73,
              {"Anterior Ear Lobe", "Lóbulo anterior", "Vorderes Ohrläppchen", "Lobule antérieur", "Lóbulo anterior"},
              QPointF(562, 1244), 1, false, Lobe, CalmsShen, Anxiety, "Chuiqian; LO4; Neurasthenia"),
        point(74, {"Eye", "Ojo", "Auge", "Œil", "Olho"}, QPointF(650, 1246), 1, false, Lobe, OpensOrifices, NoEmotion,
              "Yan; LO5"),
        point(75, {"Internal Ear", "Oído interno", "Innenohr", "Oreille interne", "Ouvido interno"}, QPointF(742, 1240),
              1, false, Lobe, OpensOrifices, NoEmotion, "Neier; LO6"),
        point(166, {"Face Zone", "Zona de la cara", "Gesichtszone", "Zone du visage", "Zona da face"},
              QPointF(706, 1296), 4, false, Lobe, ExpelsWind, NoEmotion, "Mianjia; LO5,6i", false,
              ellipse(QPointF(690, 1290), 96, 62)),
        point(76, {"Tonsil", "Amígdala", "Mandel", "Amygdale", "Amígdala"}, QPointF(604, 1340), 1, false, Lobe,
              ClearsHeat, NoEmotion, "Biantaoti; LO7,8,9"),
        point(77, {"Cheek", "Mejilla", "Wange", "Joue", "Bochecha"}, QPointF(712, 1346), 1, false, Lobe, ExpelsWind,
              NoEmotion, "Jia"),
        point(276,
              {"Master Sensorial", "Sensorial maestro", "Master-Sensorisch", "Sensoriel maître", "Sensorial mestre"},
              QPointF(652, 1420), 1, false, Lobe, OpensOrifices, NoEmotion, "Sensory control point"),
        // ---- antihelix ----
        point(
            80,
            {"Cervical Vertebrae", "Vértebras cervicales", "Halswirbel", "Vertèbres cervicales", "Vértebras cervicais"},
            on(Curve::AntihelixBody, 0.17, -4), 1, false, Antihelix, RelaxesSinews, NoEmotion, "Jingzhui; AH13"),
        point(87, {"Thyroid", "Tiroides", "Schilddrüse", "Thyroïde", "Tireoide"}, on(Curve::AntihelixBody, 0.24, -40),
              3, false, Antihelix, RegulatesMenses, NoEmotion, "Jiazhuangxian"),
        point(89, {"Neck", "Cuello", "Nacken", "Cou", "Pescoço"}, on(Curve::AntihelixBody, 0.27, 36), 2, false,
              Antihelix, RelaxesSinews, Stress, "Jing; AH12"),
        point(83, {"Chest", "Tórax", "Brustkorb", "Thorax", "Tórax"}, on(Curve::AntihelixBody, 0.38, 36), 2, false,
              Antihelix, MovesBlood, Grief, "Xiong; AH10"),
        point(82,
              {"Thoracic Vertebrae", "Vértebras torácicas", "Brustwirbel", "Vertèbres thoraciques",
               "Vértebras torácicas"},
              on(Curve::AntihelixBody, 0.45, -6), 1, false, Antihelix, RelaxesSinews, NoEmotion, "Xiongzhui; AH11"),
        point(86, {"Mammary Gland", "Glándula mamaria", "Brustdrüse", "Glande mammaire", "Glândula mamária"},
              on(Curve::AntihelixBody, 0.52, 38), 2, false, Antihelix, SoothesLiver, NoEmotion, "Ruxian"),
        point(90,
              {"Thoracic Spine Zone", "Zona de la columna torácica", "Zone der Brustwirbelsäule",
               "Zone du rachis dorsal", "Zona da coluna torácica"},
              on(Curve::AntihelixBody, 0.6, -2), 4, false, Antihelix, RelaxesSinews, NoEmotion, "AH11 area", false,
              band(Curve::AntihelixBody, 0.33, 0.58, 64)),
        point(85, {"Abdomen", "Abdomen", "Bauch", "Abdomen", "Abdome"}, on(Curve::AntihelixBody, 0.72, 36), 2, false,
              Antihelix, StrengthensSpleen, NoEmotion, "Fu; AH8"),
        point(84,
              {"Lumbosacral Vertebrae", "Vértebras lumbosacras", "Lenden- und Kreuzbeinwirbel",
               "Vertèbres lombo-sacrées", "Vértebras lombossacrais"},
              on(Curve::AntihelixBody, 0.78, -6), 1, false, Antihelix, TonifiesKidney, NoEmotion, "Yaodizhui; AH9"),
        point(165,
              {"Lumbar Spine Zone", "Zona de la columna lumbar", "Zone der Lendenwirbelsäule",
               "Zone du rachis lombaire", "Zona da coluna lombar"},
              on(Curve::AntihelixBody, 0.9, 0), 4, false, Antihelix, TonifiesKidney, Fear, "AH9 area", false,
              band(Curve::AntihelixBody, 0.66, 0.92, 64)),
        // ---- scapha ----
        point(81, {"Finger", "Dedos de la mano", "Finger", "Doigts", "Dedos da mão"}, on(Curve::Scapha, 0.06), 1, false,
              Scapha, RelaxesSinews, NoEmotion, "Zhi; SF1"),
        point(125,
              {"Urticaria (Wind Stream)", "Urticaria (Corriente del viento)", "Nesselsucht (Windstrom)",
               "Urticaire (Courant du vent)", "Urticária (Corrente do vento)"},
              on(Curve::Scapha, 0.16), 1, false, Scapha, ExpelsWind, Irritability, "Fengxi; SF1,2i"),
        point(121, {"Wrist", "Muñeca", "Handgelenk", "Poignet", "Punho"}, on(Curve::Scapha, 0.27), 1, false, Scapha,
              RelaxesSinews, NoEmotion, "Wan; SF2"),
        point(123, {"Elbow", "Codo", "Ellenbogen", "Coude", "Cotovelo"}, on(Curve::Scapha, 0.42), 1, false, Scapha,
              RelaxesSinews, NoEmotion, "Zhou; SF3"),
        point(102, {"Shoulder", "Hombro", "Schulter", "Épaule", "Ombro"}, on(Curve::Scapha, 0.58), 1, false, Scapha,
              MovesBlood, NoEmotion, "Jian; SF4,5"),
        point(106,
              {"Shoulder Joint", "Articulación del hombro", "Schultergelenk", "Articulation de l'épaule",
               "Articulação do ombro"},
              on(Curve::Scapha, 0.68), 1, false, Scapha, RelaxesSinews, NoEmotion, "Jianguanjie"),
        point(95, {"Clavicle", "Clavícula", "Schlüsselbein", "Clavicule", "Clavícula"}, on(Curve::Scapha, 0.82), 1,
              false, Scapha, MovesBlood, NoEmotion, "Suogu; SF6"),
        // ---- triangular fossa ----
        point(223, {"Allergy", "Alergia", "Allergie", "Allergie", "Alergia"}, QPointF(652, 262), 1, false,
              TriangularFossa, ExpelsWind, Irritability, "Guomin; TF1"),
        point(235,
              {"Lower Blood Pressure", "Descenso de la presión arterial", "Blutdrucksenkung", "Hypotenseur",
               "Baixar a pressão arterial"},
              QPointF(572, 330), 1, false, TriangularFossa, SubduesLiverYang, NoEmotion, "Jiangyadian; TF1"),
        point(234,
              {"Uterus (Internal Genitalia)", "Útero (Genitales internos)", "Gebärmutter (Innere Genitalien)",
               "Utérus (Organes génitaux internes)", "Útero (Genitais internos)"},
              QPointF(522, 392), 1, false, TriangularFossa, RegulatesMenses, NoEmotion, "Neishengzhiqi; TF2"),
        point(152, {"Shen Men", "Shen Men", "Shen Men", "Shen Men", "Shen Men"}, QPointF(700, 330), 1, false,
              TriangularFossa, CalmsShen, Anxiety, "Shenmen; TF4; Spirit Gate"),
        point(247, {"Constipation", "Estreñimiento", "Verstopfung", "Constipation", "Constipação"}, QPointF(612, 404),
              1, false, TriangularFossa, LowerBurner, NoEmotion, "Bianmi"),
        point(253, {"Pelvic Cavity", "Cavidad pélvica", "Beckenhöhle", "Cavité pelvienne", "Cavidade pélvica"},
              QPointF(748, 414), 1, false, TriangularFossa, RegulatesMenses, NoEmotion, "Penqiang; TF5"),
        // ---- crura of the antihelix ----
        point(177, {"Hip", "Cadera", "Hüfte", "Hanche", "Quadril"}, on(Curve::SuperiorCrus, 0.12), 1, false,
              SuperiorCrus, RelaxesSinews, NoEmotion, "Kuan; AH5"),
        point(147, {"Knee", "Rodilla", "Knie", "Genou", "Joelho"}, on(Curve::SuperiorCrus, 0.4), 1, false, SuperiorCrus,
              RelaxesSinews, NoEmotion, "Xi; AH4"),
        point(143, {"Ankle", "Tobillo", "Sprunggelenk", "Cheville", "Tornozelo"}, on(Curve::SuperiorCrus, 0.65), 1,
              false, SuperiorCrus, RelaxesSinews, NoEmotion, "Huai; AH3"),
        point(142, {"Heel", "Talón", "Ferse", "Talon", "Calcanhar"}, on(Curve::SuperiorCrus, 0.82, 18), 1, false,
              SuperiorCrus, TonifiesKidney, NoEmotion, "Gen; AH1"),
        point(137, {"Toes", "Dedos del pie", "Zehen", "Orteils", "Dedos do pé"}, on(Curve::SuperiorCrus, 0.96, -12), 1,
              false, SuperiorCrus, MovesBlood, NoEmotion, "Zhi; AH2"),
        point(192, {"Buttocks", "Glúteos", "Gesäß", "Fesses", "Nádegas"}, on(Curve::InferiorCrus, 0.15), 1, false,
              InferiorCrus, RelaxesSinews, NoEmotion, "Tun; AH7"),
        point(204, {"Sciatic Nerve", "Nervio ciático", "Ischiasnerv", "Nerf sciatique", "Nervo ciático"},
              on(Curve::InferiorCrus, 0.45), 1, false, InferiorCrus, MovesBlood, NoEmotion, "Zuogushenjing; AH6"),
        point(153, {"Sympathetic", "Simpático", "Sympathikus", "Sympathique", "Simpático"},
              on(Curve::InferiorCrus, 0.93, 10), 2, false, InferiorCrus, CalmsShen, Stress, "Jiaogan; AH6a"),
        // ---- posterior surface ----
        point(275,
              {"Upper Ear Root", "Raíz superior de la oreja", "Obere Ohrwurzel", "Racine supérieure de l'oreille",
               "Raiz superior da orelha"},
              on(Curve::RootLine, 0.03), 1, true, RootOfEar, MovesBlood, NoEmotion, "Shang'ergen; R1"),
        point(297, {"Hypertension", "Hipertensión", "Bluthochdruck", "Hypertension", "Hipertensão"}, QPointF(430, 300),
              1, true, RootOfEar, SubduesLiverYang, Anger, "Gaoxueya"),
        point(277,
              {"Root of Ear Vagus", "Raíz vagal de la oreja", "Vagus der Ohrwurzel", "Racine vagale de l'oreille",
               "Raiz vagal da orelha"},
              on(Curve::RootLine, 0.36), 1, true, RootOfEar, CalmsShen, Stress, "Ermigen; R2"),
        point(278,
              {"Lower Ear Root", "Raíz inferior de la oreja", "Untere Ohrwurzel", "Racine inférieure de l'oreille",
               "Raiz inferior da orelha"},
              on(Curve::RootLine, 0.9), 1, true, RootOfEar, TonifiesKidney, NoEmotion, "Xia'ergen; R3"),
        point(270, {"Heart", "Corazón", "Herz", "Cœur", "Coração"}, QPointF(640, 350), 1, true, PosteriorFossa,
              NourishesHeart, Overexcitement, "Erbeixin; P1", true),
        point(271, {"Lung", "Pulmón", "Lunge", "Poumon", "Pulmão"}, QPointF(470, 640), 1, true, PosteriorConcha,
              BenefitsLungs, Grief, "Erbeifei; P2", true),
        point(272, {"Spleen", "Bazo", "Milz", "Rate", "Baço"}, QPointF(600, 720), 1, true, PosteriorConcha,
              StrengthensSpleen, Worry, "Erbeipi; P3", true),
        point(273, {"Liver", "Hígado", "Leber", "Foie", "Fígado"}, QPointF(716, 690), 1, true, PosteriorConcha,
              SoothesLiver, Anger, "Erbeigan; P4", true),
        point(274, {"Kidney", "Riñón", "Niere", "Rein", "Rim"}, QPointF(620, 1060), 1, true, PosteriorLobe,
              TonifiesKidney, Fear, "Erbeishen; P5", true),
        point(280,
              {"Groove for Lowering Blood Pressure", "Surco para bajar la presión arterial",
               "Furche zur Blutdrucksenkung", "Sillon hypotenseur", "Sulco para baixar a pressão arterial"},
              on(Curve::PosteriorGroove, 0.72, 0), 4, true, PosteriorGroove, SubduesLiverYang, NoEmotion,
              "Erbeigou; PS", false, band(Curve::PosteriorGroove, 0.45, 1.0, 40)),
        point(254, {"Spinal Cord 1", "Médula espinal 1", "Rückenmark 1", "Moelle épinière 1", "Medula espinhal 1"},
              on(Curve::PosteriorGroove, 0.08), 2, true, PosteriorGroove, TonifiesKidney, NoEmotion, "Jisui 1"),
        point(255, {"Spinal Cord 2", "Médula espinal 2", "Rückenmark 2", "Moelle épinière 2", "Medula espinhal 2"},
              on(Curve::PosteriorGroove, 0.22), 2, true, PosteriorGroove, TonifiesKidney, NoEmotion, "Jisui 2"),
        point(287, {"Neck", "Cuello", "Nacken", "Cou", "Pescoço"}, QPointF(708, 960), 1, true, PosteriorGroove,
              RelaxesSinews, NoEmotion, "Jing (posterior)", true),
        point(288, {"Occiput", "Occipucio", "Hinterkopf", "Occiput", "Occipício"}, QPointF(556, 1004), 1, true,
              PosteriorConcha, CalmsShen, NoEmotion, "Zhen (posterior)", true),
        point(299, {"Insomnia", "Insomnio", "Schlaflosigkeit", "Insomnie", "Insônia"}, QPointF(520, 850), 1, true,
              PosteriorConcha, CalmsShen, Anxiety, "Shimian"),
        point(281, {"Upper Back", "Espalda superior", "Oberer Rücken", "Haut du dos", "Parte superior das costas"},
              QPointF(862, 420), 3, true, PosteriorScapha, MovesBlood, NoEmotion, "Shangbei"),
        point(282, {"Middle Back", "Espalda media", "Mittlerer Rücken", "Milieu du dos", "Parte média das costas"},
              QPointF(890, 600), 3, true, PosteriorScapha, MovesBlood, NoEmotion, "Zhongbei"),
        point(283, {"Lower Back", "Espalda baja", "Unterer Rücken", "Bas du dos", "Parte inferior das costas"},
              QPointF(860, 800), 3, true, PosteriorScapha, TonifiesKidney, NoEmotion, "Xiabei"),
        point(284,
              {"Motor Point of Shoulder", "Punto motor del hombro", "Motorischer Punkt der Schulter",
               "Point moteur de l'épaule", "Ponto motor do ombro"},
              QPointF(934, 700), 1, true, PosteriorHelix, RelaxesSinews, NoEmotion, "Shoulder motor"),
        point(291, {"Hip", "Cadera", "Hüfte", "Hanche", "Quadril"}, QPointF(772, 430), 1, true, PosteriorFossa,
              RelaxesSinews, NoEmotion, "Kuan (posterior)", true),
        point(286,
              {"Motor Point of Knee", "Punto motor de la rodilla", "Motorischer Punkt des Knies",
               "Point moteur du genou", "Ponto motor do joelho"},
              QPointF(736, 318), 1, true, PosteriorFossa, RelaxesSinews, NoEmotion, "Knee motor"),
        point(293,
              {"Motor Point of Lower Limb", "Punto motor del miembro inferior", "Motorischer Punkt des Beins",
               "Point moteur du membre inférieur", "Ponto motor do membro inferior"},
              QPointF(700, 226), 1, true, PosteriorHelix, RelaxesSinews, NoEmotion, "Leg motor"),
        point(295, {"Ear Apex", "Ápice de la oreja", "Ohrspitze", "Apex de l'oreille", "Ápice da orelha"},
              QPointF(590, 170), 1, true, PosteriorHelix, ClearsHeat, NoEmotion, "Erjian (posterior)", true),
        point(292, {"Lumbar Spine", "Columna lumbar", "Lendenwirbelsäule", "Rachis lombaire", "Coluna lombar"},
              QPointF(800, 560), 2, true, PosteriorGroove, TonifiesKidney, NoEmotion, "Yaozhui (posterior)", true),
        point(296, {"Digestive Zone", "Zona digestiva", "Verdauungszone", "Zone digestive", "Zona digestiva"},
              QPointF(640, 590), 1, true, PosteriorConcha, HarmonisesStomach, Worry, "Xiaohua"),
        point(289, {"Anti-Anxiety", "Antiansiedad", "Gegen Angst", "Anti-anxiété", "Antiansiedade"}, QPointF(700, 1330),
              1, true, PosteriorLobe, CalmsShen, Anxiety, "Anxiety point"),
        point(300, {"Jerome Point", "Punto de Jérôme", "Jérôme-Punkt", "Point de Jérôme", "Ponto de Jérôme"},
              QPointF(600, 1250), 1, true, PosteriorLobe, CalmsShen, Overexcitement, "Relaxation point"),
        point(290, {"Tooth", "Diente", "Zahn", "Dent", "Dente"}, QPointF(560, 1160), 1, true, PosteriorLobe, ClearsHeat,
              NoEmotion, "Ya (posterior)", true),
    };
    // Handing over the list may move it but does not disturb the lookup, as pointers to the
    // entries are taken only after points() has stored it.
    return p;
}

} // namespace

// The table is built at the first call, and each later call returns a reference to the same list.
// Callers may therefore keep references and pointers to its entries while the program runs.
// Entries come in table order, not sorted by id: the first is 21, followed by 20 and 19.
const std::vector<PointDef> &points()
{
    // Being local to the function, the list is created on first use. At namespace level it would
    // be built before main(), in an order relative to the objects of other source files that the
    // language leaves open, although build() depends on the curves of EarGeometry. The language
    // also makes sure that the initialiser runs once, even if several threads arrive together.
    static const std::vector<PointDef> all = build();
    return all;
}

// Finds an entry by its id through a hash that is filled at the first call, so later calls do not
// search the list. The result points into the list of points(), belongs to that list and must not
// be deleted. An unknown id gives null, which a caller has to check before using the result:
// point(152) is Shen Men, whereas point(1) is null because no entry has that id.
const PointDef *point(int id)
{
    // Filling the hash calls points(), which builds the list if nobody has asked for it yet, so
    // callers need no set order. It also means the list is finished before the hash, and since
    // local statics are destroyed in reverse order, the hash goes first and never outlives the
    // entries it points to.
    static const QHash<int, const PointDef *> byId = [] {
        // The loop has to take each entry by reference. With a copy, &p would be the address of a
        // loop variable that is gone after its round, and the hash would be full of dangling
        // pointers.
        QHash<int, const PointDef *> h;
        for (const PointDef &p : points())
            h.insert(p.id, &p);
        return h;
    }();
    // value() only reads. The non-const operator[] would insert an empty entry for each unknown
    // id, and the hash is const to keep it as it was filled.
    return byId.value(id, nullptr);
}

// The language is used as an index without a check, so it must be a real language and not
// LanguageCount. The names hold accented letters and ligatures, as in "Cœur" or "Riñón", and are
// therefore decoded as UTF-8; read as Latin-1 each of these letters would come out as two wrong
// ones.
QString pointName(const PointDef &p, Translations::Language language)
{
    QString name = QString::fromUtf8(p.name[language]);
    // Some points of the back have the same name as one in front, and without the mark a list
    // could not tell them apart. Heart exists as 31 and as 270: in German the first gives "Herz",
    // the second "Herz" followed by a space and the German text for POSTERIOR in brackets. The
    // flag decides this, not the posterior member, so a point of the back with a name of its own,
    // such as Insomnia, stays unmarked.
    if (p.posteriorMark)
        name += QStringLiteral(" (") + Translations::text("POSTERIOR", language) + QLatin1Char(')');
    return name;
}

} // namespace Library
