#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

class App;

// The seven databases of the loading phase: five content databases in the
// resources folder ("imgloc.dat", "hinh.dat", the language's picture and text
// files, "pixels.dat") and the user's "custom.db" and "notes.db" in the
// per-user folder, which are created when missing. Every file uses the shared
// database password of the settings.
namespace Databases {

// The two files that follow the interface language.
struct LanguageFiles
{
    QString text;     // "tu.dat", "tu-es.dat", ...
    QString pictures; // "hinh-en.dat", "hinh-es.dat", ...
};
// "English", and any name that is not one of the five, give "tu.dat" and "hinh-en.dat".
LanguageFiles filesForLanguage(const QString &language);

// The statements that create the user's tables, exactly as the files record
// them: "custom.db" gets the four in this order, "notes.db" the notes table.
inline constexpr const char *CustomTableStatements[] = {
    "CREATE TABLE PointInfoCustom (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text, description text, tcm "
    "text, aka text, emotions text, point_type text, is_posterior text, x_coord text, y_coord text)",
    "CREATE TABLE notes (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, item_type text, item_id integer, value text)",
    "CREATE TABLE ProtocolInfoCustom (id integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,ant_background_id "
    "integer,post_background_id integer,name varchar,description varchar,causes varchar,treatment "
    "varchar,complications varchar)",
    "CREATE TABLE ProtocolToPointCustom (id integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,protocol_id integer "
    "NOT NULL,point_id integer NOT NULL, isSecondary integer, isCustom integer)",
};
inline constexpr const char *NotesTableStatement =
    "CREATE TABLE notes (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, item_type text, item_id integer, value text)";

// The tables the program reads in each content database. A file that opens
// but lacks one of them (an empty file, another program's database) is no
// content database of this program and fails as a file that does not open.
inline const QStringList PointLocationTables = {QStringLiteral("PointLoc")};
inline const QStringList PictureTables = {QStringLiteral("image"), QStringLiteral("background")};
inline const QStringList TextTables = {
    QStringLiteral("PointInfo"),       QStringLiteral("chartInfo"),           QStringLiteral("ChartToPoint"),
    QStringLiteral("ProtocolInfo"),    QStringLiteral("ProtocolToPoint"),     QStringLiteral("interactives"),
    QStringLiteral("InteractiveInfo"), QStringLiteral("interactivesToPoint"), QStringLiteral("imageText")};
inline const QStringList PixelTables = {QStringLiteral("pixels")};

// The first of `tables` that the open database lacks (names compared as SQL
// compares them, ignoring case); empty when it holds them all.
QString missingTable(Database &db, const QStringList &tables);

// One opened set, not yet handed to the application object.
struct DatabaseSet
{
    Database imgLocDB;
    Database imgDB;
    Database imgDBLocalized;
    Database txtDB;
    Database pixelDB;
    Database customDataDB;
    Database notesDB;
};

enum class OpenStatus {
    Opened,
    ContentFailed, // a content database could not be opened: the loading phase ends, the old set stays
    UserFailed,    // a user database can be neither opened nor created: the program must end, with status 1
};

struct OpenResult
{
    OpenStatus status = OpenStatus::Opened;
    QString messageKey; // translation key of the message for the user; empty when opened
    QString detail;     // what the database reported, for the log
    QString userFile;   // UserFailed: the user's file at fault, which the message names
    QString cause;      // the reason the database or the system gave, which the message names; may be empty

    bool opened() const { return status == OpenStatus::Opened; }
};

// Progress of the loading phase: 20 once the picture databases are open, 30
// after "custom.db", 40 after "notes.db".
using Progress = std::function<void(int)>;

// Opens every database for a language into `set`; touches no application
// state and shows nothing. The content databases are opened first (side by
// side: each pays its own key derivation); the user's databases only when all
// of them opened. Every page of a user's file that exists is checked as it
// opens, so damage anywhere in it stops the start as damage at its head does.
// The user's tables are made sure of on every open (CREATE TABLE IF NOT
// EXISTS, checked), so a file that lost them, or was created without them,
// gets them back. On failure `set` holds nothing open.
OpenResult openSet(const QString &language, const QString &resourcesFolder, const QString &userFolder,
                   const QString &password, DatabaseSet &set, const Progress &progress = {});

// Starts opening the user's stores that exist in `userFolder` ("custom.db",
// "notes.db"), with their page check, on workers at once; the next openSet
// for the same files and password takes what they opened (or their failure,
// which it reports as its own) instead of opening them again. Start-up calls
// it before the splash screen's wait, so that the loading phase finds the
// stores opened and checked. Call it on the GUI thread.
void openUserStoresAhead(const QString &userFolder, const QString &password);

// The loading phase's opening: opens a new set for `language` from the
// application's resources folder and the per-user folder, and only when every
// database opened moves it into the application's seven connections, sets
// `currLang` to the language and empties the picture cache. On failure shows
// the translated message (Dialogs::msgBox) and leaves the application's
// databases, language and cache as they were; on UserFailed the caller ends
// the program with exit status 1. The message names the cause the database
// or the system gave, when it gave one. The message of a UserFailed names the
// file and its folder and says that nothing was deleted: the user's file is
// left as it is, never set aside.
OpenResult openForLanguage(App &app, const QString &language, const Progress &progress = {});

} // namespace Databases
