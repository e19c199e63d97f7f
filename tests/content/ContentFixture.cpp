/*
 * Builds a small library of linked points, charts, protocols, maps and notes in a temporary
 * folder, for tests of the content code. SetUp installs the translations, fills four databases one
 * after another, and moves them into the application object only when their rows are in. The
 * UserTables helpers write the user's own tables and return false on failure, which SetUp passes
 * to check together with the database concerned. Item types are translated titles, so the notes
 * and makeItem both depend on the installed translations.
 */
#include "ContentFixture.h"

#include "SchemaFixtures.h"

#include "app/Databases.h"
#include "contentgen/ContentSchema.h"
#include "i18n/Strings.h"

namespace UserTables {

// Runs the program's own table statements, so the tests use the same tables as the program. It
// stops at the first failure, and tables made before that are not removed here.
bool createCustomData(Database &db)
{
    for (const char *statement : Databases::CustomTableStatements) {
        if (!db.execute(Sql::trusted(statement)))
            return false;
    }
    return true;
}

bool createNotes(Database &db)
{
    return db.execute(Sql::trusted(Databases::NotesTableStatement));
}

// The parameters cover only what the tests vary. Each point gets type '1' and the position '500',
// '600', written as text, and its remaining texts are empty.
bool insertCustomPoint(Database &db, qint64 id, const QString &name, const QString &description,
                       const QString &isPosterior)
{
    return db.execute("INSERT INTO PointInfoCustom (id, name, description, tcm, aka, emotions, point_type, "
                      "is_posterior, x_coord, y_coord) VALUES (?, ?, ?, '', '', '', '1', ?, '500', '600')",
                      {id, name, description, isPosterior});
}

// The values are bound in column order, which differs from the parameter order: the two background
// ids come right after the id. Causes and complications stay empty.
bool insertCustomProtocol(Database &db, qint64 id, const QString &name, const QString &description,
                          const QString &treatment, const QVariant &ant, const QVariant &post)
{
    return db.execute("INSERT INTO ProtocolInfoCustom (id, ant_background_id, post_background_id, name, "
                      "description, causes, treatment, complications) VALUES (?, ?, ?, ?, ?, '', ?, '')",
                      {id, ant, post, name, description, treatment});
}

// The last value tells which table the point id refers to: 1 for custom points, 0 for library
// points. Nothing here checks that the point exists, so a dangling link can be stored.
bool insertCustomLink(Database &db, qint64 protocolID, qint64 pointID, bool customPoint)
{
    return db.execute("INSERT INTO ProtocolToPointCustom (protocol_id, point_id, isSecondary, isCustom) "
                      "VALUES (?, ?, 0, ?)",
                      {protocolID, pointID, customPoint ? 1 : 0});
}

// The item type is stored as given. It is the translated section title, such as "Points" or
// "Protokolle", and not a key.
bool insertNote(Database &db, const QString &itemType, qint64 itemID, const QString &value)
{
    return db.execute("INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)", {itemType, itemID, value});
}

} // namespace UserTables

// Replaces the whole set of tables. The languages are named as the tests name them, "English" and
// "Deutsch".
void installTestTranslations()
{
    Strings::Dictionary en{
        {"INFORMATION", "Information"},
        {"INTERACTIVE", "Interactive Maps"},
        {"CHARTS", "Charts"},
        {"PROTOCOLS", "Protocols"},
        {"POINTS", "Points"},
        {"DESCRIPTION", "Description"},
        {"CAUSES", "Causes"},
        {"TREATMENT", "Treatment"},
        {"COMPLICATIONS", "Complications"},
        {"TCM", "TCM"},
        {"A_K_A", "A.K.A."},
        {"EMOTIONS", "Emotions"},
        {"NOTES", "Notes"},
        {"POINT_INFORMATION", "Point Information"},
        {"PROTOCOL_INFORMATION", "Protocol Information"},
        {"POINT_DESCRIPTIONS", "Point Descriptions"},
        {"ELECTRICAL_BR_FREQUENCIES", "Electrical<BR>Frequencies"},
        {"TREATMENT_BR_COLORS", "Treatment<BR>Colors"},
        {"LASER_BR_FREQUENCIES", "Laser<BR>Frequencies"},
    };
    // Shorter than the English table: CAUSES and TREATMENT, for instance, have no German entry.
    // "Protokolle" has to match the item type of the German note stored in SetUp.
    Strings::Dictionary de{
        {"INFORMATION", "Information"},
        {"INTERACTIVE", "Interaktive Karten"},
        {"CHARTS", "Tafeln"},
        {"PROTOCOLS", "Protokolle"},
        {"POINTS", "Punkte"},
        {"NOTES", "Notizen"},
        {"DESCRIPTION", "Beschreibung"},
    };
    Strings::setTables({{QStringLiteral("English"), en}, {QStringLiteral("Deutsch"), de}});
}

using namespace SchemaFixtures;

void ContentFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    installTestTranslations();

    using namespace ContentSchema;
    Database txt = created(path("tu.dat"), Kind::Text);
    // The texts carry tags and an entity on purpose, so code that shows or strips markup has
    // something to work on.
    check(insertPoint(txt, {.id = 152,
                            .name = "Shen Men",
                            .description = "Calms the <b>mind</b> &amp; spirit.",
                            .tcm = "Heart and <i>Shen</i>",
                            .aka = "Divine Gate",
                            .emotions = "Anxiety"}),
          txt);
    check(insertPoint(txt, {.id = 34, .name = "Cortex", .description = "Regulates the cortex.", .imageId = 17}), txt);
    check(insertPoint(txt, {.id = 55, .name = "Upper Back (Posterior)", .description = "Back pain."}), txt);
    // Has only a name, and gets no row among the locations below, yet Allergy Chart and Insomnia
    // both link to it.
    check(insertPoint(txt, {.id = 71, .name = "Lonely Point"}), txt);
    check(insertPoint(txt, {.id = 72, .name = "Odd Surface", .description = "Neither side."}), txt);
    check(insertPoint(txt, {.id = 12, .name = "Allergy", .description = "Allergic reactions."}), txt);
    check(insertChart(txt, {.id = 5, .name = "Allergy Chart"}, {152, 34, 71}), txt);
    check(insertChart(txt,
                      {.id = 6,
                       .name = "Zones Chart",
                       .description = "Zones of the <OL><LI>ear</LI></OL>",
                       .pictures = {.antLeft = 101}},
                      {152}),
          txt);
    check(insertProtocol(txt,
                         {.id = 3,
                          .name = "Insomnia",
                          .description = "Difficulty sleeping.",
                          .causes = "Stress.",
                          .complications = "Fatigue."},
                         {{152}, {34, true}, {71}}),
          txt);
    check(insertProtocol(txt, {.id = 4, .name = "Empty Protocol"}, {}), txt);
    // Id 12 is also used by a library point, a custom point and a custom protocol, so a lookup by
    // id that ignores the kind or the custom flag finds the wrong row.
    check(insertProtocol(txt, {.id = 12, .name = "Allergy Protocol", .description = "For allergies."}, {{12}}), txt);
    check(insertInteractiveMap(txt,
                               {.id = 1,
                                .name = "Anterior Map",
                                .description = "Click a point on the <b>front</b>.",
                                .printDescription = "Printed <b>front</b> map."},
                               {152, 34}),
          txt);
    check(insertInteractiveMap(txt, {.id = 2, .name = "Posterior Map", .anterior = false}, {55}), txt);
    // The order of these two rows matters: swapped, the old text would become the page.
    check(insertImageText(txt, "Disclaimer", "<html><body>Old page</body></html>"), txt);
    check(insertImageText(txt, "Disclaimer", "<html><body><h1>Information</h1>Use with care.</body></html>"), txt);

    Database loc = created(path("imgloc.dat"), Kind::PointLocations);
    for (const PointLocation &l :
         {PointLocation{.id = 152, .x = 700, .y = 420}, PointLocation{.id = 34, .x = 600, .y = 300, .pointType = 2},
          PointLocation{.id = 55, .x = 500, .y = 800, .posterior = true}, PointLocation{.id = 12, .x = 650, .y = 500}})
        check(insertPointLocation(loc, l), loc);
    // Written as plain SQL to store 2 in is_posterior, which is neither 0 nor 1, for the point
    // described as "Neither side."
    check(loc.execute("INSERT INTO PointLoc (id, x_coord, y_coord, point_type, is_posterior) VALUES (72, 1, 1, 1, 2)"),
          loc);

    Database custom(path("custom.db"));
    ASSERT_TRUE(custom.createDatabaseFile()) << custom.errorMessage().toStdString();
    check(UserTables::createCustomData(custom), custom);
    check(UserTables::insertCustomPoint(custom, 12, "My Allergy", "Custom allergy point.", "0"), custom);
    // Shares its name with library point 152 but not its id, so the two can be told apart only by
    // id or custom flag.
    check(UserTables::insertCustomPoint(custom, 20, "Shen Men", "My own Shen Men.", "1"), custom);
    check(UserTables::insertCustomProtocol(custom, 12, "Custom Mix", "Mixed protocol.", "Needles.", 1, 2), custom);
    check(UserTables::insertCustomLink(custom, 12, 34, false), custom);
    check(UserTables::insertCustomLink(custom, 12, 21, true), custom);
    // This link and the next differ only in the custom flag: 12 means My Allergy here and the
    // library's Allergy there.
    check(UserTables::insertCustomLink(custom, 12, 12, true), custom);
    check(UserTables::insertCustomLink(custom, 12, 12, false), custom);
    check(UserTables::insertNote(custom, "Points", 12, "Note on my own point"), custom);

    Database notes(path("notes.db"));
    ASSERT_TRUE(notes.createDatabaseFile()) << notes.errorMessage().toStdString();
    check(UserTables::createNotes(notes), notes);
    // Mixes three kinds of line break, giving four lines: "Line one", "Line <two> & more", "three"
    // and "four". The angle brackets and the ampersand are plain text that must be escaped to
    // appear in HTML.
    check(UserTables::insertNote(notes, "Points", 152, "Line one\r\nLine <two> & more\rthree\nfour"), notes);
    // Same type and id as the note in custom.db. Only the database it is in shows which point it
    // belongs to.
    check(UserTables::insertNote(notes, "Points", 12, "Note on the library point"), notes);
    check(UserTables::insertNote(notes, "Protokolle", 4, "Notiz auf Deutsch"), notes);

    // The local databases are given up here, so any further row must be inserted above this point.
    application.txtDB = std::move(txt);
    application.imgLocDB = std::move(loc);
    application.customDataDB = std::move(custom);
    application.notesDB = std::move(notes);
}

// Clears the static translations. The members go afterwards in reverse order, so the application
// releases its databases before the temporary folder is deleted.
void ContentFixture::TearDown()
{
    Strings::setTables({});
}

// The type is translated when the item is made, so the tables must be installed and the language
// chosen first. In English, "POINTS" with id 152 gives the type "Points". No database is read, so
// the id and name need not match a row.
ListItemPtr ContentFixture::makeItem(const char *kindKey, qint64 id, const QString &name, bool custom)
{
    auto item = std::make_shared<ListItem>();
    item->ItemType = Strings::translate(QString::fromLatin1(kindKey));
    item->ID = id;
    item->Name = QStringLiteral("  ") + name;
    item->isCustom = custom;
    return item;
}
