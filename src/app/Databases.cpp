#include "Databases.h"

#include "App.h"

#include "i18n/Messages.h"
#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <future>
#include <map>
#include <string>

namespace Databases {

namespace {

const QString ImagesKey = QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_IMAGES_DATABASE");
const QString TextKey = QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_TEXT_DATABASE");
const QString NotesOpenKey =
    QStringLiteral("SORRY__THERE_APPEARS_TO_BE_A_PROBLEM_WITH_YOUR_NOTES_DATABASE__PLEASE_CONTACT_");
const QString NotesCreateKey =
    QStringLiteral("SORRY__IT_APPEARS_THAT_THERE_IS_A_PROBLEM_CREATING_YOUR_NOTES_DATABASE_PLEASE_");
const QString CustomKey = QStringLiteral("SORRY_THERE_APPEARS_TO_BE_A_PROBLEM_WITH_YOUR_OWN_POINTS_AND_PROTOCOLS");

// The same statement, harmless when the table exists. SQLite records it
// without the IF NOT EXISTS, so the catalogue shows the exact statement.
Sql ensureTable(const char *createStatement)
{
    static const std::string Create = "CREATE TABLE ";
    std::string statement = createStatement;
    statement.insert(Create.size(), "IF NOT EXISTS ");
    return Sql::trusted(std::move(statement));
}

struct Opening
{
    Database db;
    bool ok = false;
};

Opening connectContent(const QString &file, const QString &password)
{
    Opening opening{Database(file, password, /*autoCommit=*/false)};
    opening.ok = opening.db.connect();
    return opening;
}

// A user database: connected when the file exists, created otherwise; then its
// tables are made sure of. The result's key names the failure, if any.
struct UserOpening
{
    Database db;
    OpenResult result;
};

// Runs on a worker thread. The page check only reads the file as it opens,
// like the key derivation and the probe: the same kind of work as opening.
UserOpening openUserDatabase(const QString &file, const QString &password, bool autoCommit,
                             const std::vector<const char *> &tables, const QString &openKey, const QString &createKey)
{
    UserOpening opening{Database(file, password, autoCommit), {}};
    const bool existed = QFileInfo::exists(file);
    const QString key = existed ? openKey : createKey;
    const bool open = existed ? opening.db.connect() && opening.db.checkPages() : opening.db.createDatabaseFile();
    bool tablesOk = open;
    for (const char *table : tables) {
        if (!tablesOk)
            break;
        tablesOk = opening.db.execute(ensureTable(table));
    }
    if (tablesOk)
        tablesOk = opening.db.commit();
    if (!tablesOk) {
        opening.result = {OpenStatus::UserFailed, key, opening.db.errorMessage(), file, opening.db.errorCause()};
        opening.db.close();
    }
    return opening;
}

UserOpening openCustomStore(const QString &file, const QString &password)
{
    return openUserDatabase(file, password, /*autoCommit=*/true,
                            {std::begin(CustomTableStatements), std::end(CustomTableStatements)}, CustomKey, CustomKey);
}

UserOpening openNotesStore(const QString &file, const QString &password)
{
    return openUserDatabase(file, password, /*autoCommit=*/false, {NotesTableStatement}, NotesOpenKey, NotesCreateKey);
}

// The user's stores opened ahead (openUserStoresAhead), by file, with the
// password they were opened with. Used on the GUI thread only.
struct Ahead
{
    QString password;
    std::map<QString, std::future<UserOpening>> opening;
};

Ahead &ahead()
{
    static Ahead stores;
    return stores;
}

// What was opened ahead for `file` with `password`; no future when nothing was.
std::future<UserOpening> takeAhead(const QString &file, const QString &password)
{
    Ahead &stores = ahead();
    const auto found = stores.opening.find(file);
    if (found == stores.opening.end() || stores.password != password)
        return {};
    std::future<UserOpening> opening = std::move(found->second);
    stores.opening.erase(found);
    return opening;
}

// The cause comes right after what went wrong. The user's own file is named
// with its folder, so the user can find it; nothing of it was touched.
QString failureMessage(const OpenResult &result)
{
    const QString message = Messages::withCause(Strings::translate(result.messageKey), result.cause);
    if (result.userFile.isEmpty())
        return message;
    const QFileInfo file(result.userFile);
    return message + QStringLiteral("\n\n") +
           Strings::translate(QStringLiteral("FILE_AND_FOLDER_NOTHING_WAS_DELETED"))
               .arg(file.fileName(), QDir::toNativeSeparators(file.path()));
}

void report(const Progress &progress, int value)
{
    if (progress)
        progress(value);
}

} // namespace

QString missingTable(Database &db, const QStringList &tables)
{
    const std::optional<RecordSet> rows = db.select("SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!rows)
        return tables.value(0);
    QSet<QString> present;
    for (RecordSet r = *rows; !r.eof(); r.moveNext())
        present.insert(r.field(QStringLiteral("name")).stringValue().toLower());
    for (const QString &table : tables) {
        if (!present.contains(table.toLower()))
            return table;
    }
    return QString();
}

LanguageFiles filesForLanguage(const QString &language)
{
    // Tried in this order; anything else, English included, takes the last line.
    if (language == QStringLiteral("Español"))
        return {QStringLiteral("tu-es.dat"), QStringLiteral("hinh-es.dat")};
    if (language == QStringLiteral("Deutsch"))
        return {QStringLiteral("tu-de.dat"), QStringLiteral("hinh-de.dat")};
    if (language == QStringLiteral("Português"))
        return {QStringLiteral("tu-bp.dat"), QStringLiteral("hinh-bp.dat")};
    if (language == QStringLiteral("Français"))
        return {QStringLiteral("tu-fr.dat"), QStringLiteral("hinh-fr.dat")};
    return {QStringLiteral("tu.dat"), QStringLiteral("hinh-en.dat")};
}

OpenResult openSet(const QString &language, const QString &resourcesFolder, const QString &userFolder,
                   const QString &password, DatabaseSet &set, const Progress &progress)
{
    set = DatabaseSet();
    const LanguageFiles files = filesForLanguage(language);
    const auto resource = [&](const QString &name) { return resourcesFolder + QLatin1Char('/') + name; };

    // The content databases, in their order, each with the message its failure shows.
    struct Content
    {
        QString file;
        QString key;
        Database *into;
        const QStringList &tables;
    };
    const Content contents[] = {
        {resource(QStringLiteral("imgloc.dat")), ImagesKey, &set.imgLocDB, PointLocationTables},
        {resource(QStringLiteral("hinh.dat")), ImagesKey, &set.imgDB, PictureTables},
        {resource(files.pictures), ImagesKey, &set.imgDBLocalized, PictureTables},
        {resource(files.text), TextKey, &set.txtDB, TextTables},
        {resource(QStringLiteral("pixels.dat")), ImagesKey, &set.pixelDB, PixelTables},
    };
    // Everything is opened side by side: each connection derives its key on its
    // own. User files that exist are only connected (and their pages checked
    // and tables made sure of), so they can start with the content, unless
    // they were opened ahead; a missing one is created only once every
    // content database opened.
    const QString customFile = userFolder + QStringLiteral("/custom.db");
    const QString notesFile = userFolder + QStringLiteral("/notes.db");
    std::future<UserOpening> custom = takeAhead(customFile, password);
    std::future<UserOpening> notes = takeAhead(notesFile, password);
    ahead().opening.clear(); // whatever else was opened ahead is not for this set
    if (!custom.valid() && QFileInfo::exists(customFile))
        custom = std::async(std::launch::async, openCustomStore, customFile, password);
    if (!notes.valid() && QFileInfo::exists(notesFile))
        notes = std::async(std::launch::async, openNotesStore, notesFile, password);

    std::vector<std::future<Opening>> pending;
    for (const Content &content : contents)
        pending.push_back(std::async(std::launch::async, connectContent, content.file, password));
    OpenResult result;
    for (size_t i = 0; i < pending.size(); ++i) {
        Opening opening = pending[i].get();
        if (result.opened() && !opening.ok)
            result = {
                OpenStatus::ContentFailed, contents[i].key, opening.db.errorMessage(), {}, opening.db.errorCause()};
        // Checked here, on this thread: the workers only open.
        if (result.opened()) {
            const QString missing = missingTable(opening.db, contents[i].tables);
            if (!missing.isEmpty())
                result = {OpenStatus::ContentFailed,
                          contents[i].key,
                          QStringLiteral("%1 has no table %2").arg(contents[i].file, missing),
                          {},
                          {}};
        }
        *contents[i].into = std::move(opening.db);
    }
    if (!result.opened()) {
        set = DatabaseSet(); // the user's connections close as their futures end
        return result;
    }
    report(progress, 20);

    if ((!custom.valid() || !notes.valid()) && !Folders::ensureFolder(userFolder)) {
        set = DatabaseSet();
        return {OpenStatus::UserFailed,
                CustomKey,
                QStringLiteral("Cannot create the folder %1").arg(userFolder),
                customFile,
                {}};
    }
    if (!custom.valid())
        custom = std::async(std::launch::async, openCustomStore, customFile, password);
    if (!notes.valid())
        notes = std::async(std::launch::async, openNotesStore, notesFile, password);
    UserOpening customOpening = custom.get();
    UserOpening notesOpening = notes.get();
    if (!customOpening.result.opened()) {
        set = DatabaseSet();
        return customOpening.result;
    }
    report(progress, 30);
    if (!notesOpening.result.opened()) {
        set = DatabaseSet();
        return notesOpening.result;
    }
    set.customDataDB = std::move(customOpening.db);
    set.notesDB = std::move(notesOpening.db);
    report(progress, 40);
    return {};
}

void openUserStoresAhead(const QString &userFolder, const QString &password)
{
    Ahead &stores = ahead();
    stores.opening.clear();
    stores.password = password;
    const QString customFile = userFolder + QStringLiteral("/custom.db");
    const QString notesFile = userFolder + QStringLiteral("/notes.db");
    if (QFileInfo::exists(customFile))
        stores.opening[customFile] = std::async(std::launch::async, openCustomStore, customFile, password);
    if (QFileInfo::exists(notesFile))
        stores.opening[notesFile] = std::async(std::launch::async, openNotesStore, notesFile, password);
}

OpenResult openForLanguage(App &app, const QString &language, const Progress &progress)
{
    const QString resources = app.resourcesFolder.isEmpty() ? app.getResourcesFolder() : app.resourcesFolder;
    DatabaseSet set;
    const OpenResult result =
        openSet(language, resources, Folders::userFolder(), Settings::current().databasePassword(), set, progress);
    if (!result.opened()) {
        Log::debug(QStringLiteral("Opening the databases for %1 failed: %2").arg(language, result.detail));
        Dialogs::msgBox(failureMessage(result));
        return result;
    }
    app.imgLocDB = std::move(set.imgLocDB);
    app.imgDB = std::move(set.imgDB);
    app.imgDBLocalized = std::move(set.imgDBLocalized);
    app.txtDB = std::move(set.txtDB);
    app.pixelDB = std::move(set.pixelDB);
    app.customDataDB = std::move(set.customDataDB);
    app.notesDB = std::move(set.notesDB);
    app.currLang = language;
    app.imageCache.clear(); // its pictures came from the previous language's databases
    return result;
}

} // namespace Databases
