/*
 * Builds three small databases with fixed rows for search tests and gives them to the application.
 * The text database is made through ContentSchema, while the custom and notes databases are
 * created as files and filled with SQL. Each builder stops at its first failed statement, and the
 * application receives the databases only after all three are complete.
 */
#include "SearchLibrary.h"

#include "app/Databases.h"
#include "contentgen/ContentSchema.h"
#include "i18n/Strings.h"

#include <gtest/gtest.h>

namespace SearchLibrary {

namespace {

// Reports the statement's own text with the database's error, then returns false from the
// enclosing function, so it fits only functions returning bool. The do-while makes it a single
// statement that takes a semicolon.
#define CHECK(db, statement)                                                                                           \
    do {                                                                                                               \
        if (!(statement)) {                                                                                            \
            ADD_FAILURE() << #statement << ": " << (db).errorMessage().toStdString();                                  \
            return false;                                                                                              \
        }                                                                                                              \
    } while (false)

bool buildText(Database &txt)
{
    using namespace ContentSchema;
    CHECK(txt, insertChart(txt, {.id = 1, .name = "ABC DEF"}, {}));
    // Differs from chart 1 only in the character between the words, which shows how a search
    // treats a space and a hyphen.
    CHECK(txt, insertChart(txt, {.id = 2, .name = "ABC-DEF"}, {}));
    CHECK(txt, insertChart(txt, {.id = 3, .name = "Zones Chart", .description = "Shows the quartz zones"}, {}));
    // The links name points 100 and 101, whose rows are inserted further down.
    CHECK(txt,
          insertProtocol(txt, {.id = 10, .name = "Insomnia", .description = "Difficulty resting", .causes = "Stress"},
                         {{100}, {101}}));
    CHECK(txt, insertProtocol(txt, {.id = 11, .name = "Headache"}, {{102}}));
    CHECK(txt, insertProtocol(txt, {.id = 12, .name = "Plain Protocol"}, {}));
    // Every text field has words of its own, so a hit tells which field was searched.
    CHECK(txt, insertPoint(txt, {.id = 100,
                                 .name = "Shen Men",
                                 .description = "Calms the mind",
                                 .tcm = "Heart fire",
                                 .aka = "Divine Gate",
                                 .emotions = "Grief"}));
    CHECK(txt, insertPoint(txt, {.id = 101, .name = "Cortex", .description = "Regulates sleep"}));
    CHECK(txt, insertPoint(txt, {.id = 102, .name = "Temple", .tcm = "Gallbladder"}));
    // The apostrophe would end a quoted SQL string if a search pasted the name into its statement.
    CHECK(txt, insertPoint(txt, {.id = 103, .name = "O'Brien Point"}));
    // The upper case of ß is the two letters SS, so changing case can change the length of this
    // name.
    CHECK(txt, insertPoint(txt, {.id = 104, .name = QStringLiteral("Fuß Punkt")}));
    CHECK(txt,
          insertPoint(txt, {.id = 105, .name = QStringLiteral("Cœur"), .description = QStringLiteral("Über alles")}));
    // The id 12 is used on purpose for four items: this point, the protocol above, and a custom
    // point and a custom protocol in buildCustom. An id therefore identifies an item only together
    // with its kind and its origin.
    CHECK(txt, insertPoint(txt, {.id = 12, .name = "Library Twelve"}));
    CHECK(txt, insertInteractiveMap(txt, {.id = 1, .name = "Front Map"}, {}));
    return true;
}

bool buildCustom(Database &custom)
{
    // Taking the table statements from Databases keeps the columns the same as those defined
    // there, with no second copy to maintain.
    for (const char *statement : Databases::CustomTableStatements)
        CHECK(custom, custom.execute(Sql::trusted(statement)));
    const Sql point = "INSERT INTO PointInfoCustom (id, name, description, tcm, aka, emotions, point_type, "
                      "is_posterior, x_coord, y_coord) VALUES (?, ?, ?, '', '', '', '1', '0', '500', '600')";
    CHECK(custom, custom.execute(point, {12, "My Twelve", "custom onyx"}));
    CHECK(custom, custom.execute(point, {20, "Private Spot", "onyx spot"}));
    const Sql protocol = "INSERT INTO ProtocolInfoCustom (id, ant_background_id, post_background_id, name, "
                         "description, causes, treatment, complications) VALUES (?, 1, '', ?, '', '', '', '')";
    CHECK(custom, custom.execute(protocol, {12, "My Mix"}));
    CHECK(custom, custom.execute(protocol, {13, "Other Mix"}));
    const Sql link = "INSERT INTO ProtocolToPointCustom (protocol_id, point_id, isSecondary, isCustom) "
                     "VALUES (?, ?, 0, ?)";
    // The last value, isCustom, says which table the point id belongs to. Protocol 12 is linked to
    // custom point 20 with 1, and with 0 to library point 12, "Library Twelve", not to the custom
    // point "My Twelve" with the same id.
    CHECK(custom, custom.execute(link, {12, 20, 1}));
    CHECK(custom, custom.execute(link, {12, 12, 0}));
    CHECK(custom, custom.execute(link, {13, 12, 0}));
    const Sql note = "INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)";
    // item_type holds the translated title, not a fixed key, so the string tables must be
    // installed before the build and stay the same for the lookup. The row also needs a notes
    // table among CustomTableStatements.
    CHECK(custom, custom.execute(note, {Strings::translate("POINTS"), 20, "remember garnet"}));
    return true;
}

bool buildNotes(Database &notes)
{
    CHECK(notes, notes.execute(Sql::trusted(Databases::NotesTableStatement)));
    const Sql note = "INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)";
    CHECK(notes, notes.execute(note, {Strings::translate("INTERACTIVE"), 1, "amethyst here"}));
    // This title is German whatever the current language, giving a note that was stored under
    // another language's title.
    CHECK(notes, notes.execute(note, {Strings::getLocalizedValue("PROTOCOLS", "Deutsch"), 11, "Notiz granite"}));
    CHECK(notes, notes.execute(note, {Strings::translate("POINTS"), 12, "library note jasper"}));
    return true;
}

#undef CHECK

} // namespace

bool build(const QString &folder, App &application)
{
    QString error;
    std::optional<Database> txt =
        ContentSchema::createDatabase(folder + "/tu.dat", QString(), ContentSchema::Kind::Text, &error);
    if (!txt) {
        ADD_FAILURE() << error.toStdString();
        return false;
    }
    Database custom(folder + "/custom.db");
    Database notes(folder + "/notes.db");
    if (!custom.createDatabaseFile() || !notes.createDatabaseFile()) {
        ADD_FAILURE() << "cannot create the user's databases";
        return false;
    }
    // The order follows the short circuit: after one builder fails, the later ones do not run.
    if (!buildText(*txt) || !buildCustom(custom) || !buildNotes(notes))
        return false;
    // Moving happens last, so a failed build leaves the application's databases as they were.
    application.txtDB = std::move(*txt);
    application.customDataDB = std::move(custom);
    application.notesDB = std::move(notes);
    return true;
}

} // namespace SearchLibrary
