// A tool for looking at the program under a virtual display:
//   shell-screen-grab language <name> <user folder>   writes currlang.dat
//   shell-screen-grab grab <file.png>                  saves the whole screen
//   shell-screen-grab select <id> <item type> [<own>]  stores the selected item (own: 1 for the
//                                                      user's own item, 0 for a library item)
//   shell-screen-grab custom-point <name>              adds a custom point to the user's custom.db
//   shell-screen-grab custom-protocol <id> <name>      adds a custom protocol of that id to it
#include "app/App.h"
#include "app/Databases.h"
#include "app/PrefsStore.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include <QFileInfo>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

namespace {

// The user's custom.db, made with its tables when missing.
bool openCustomData(Database &db)
{
    Folders::ensureFolder(Folders::userFolder());
    const QString file = Folders::userFolder() + QStringLiteral("/custom.db");
    db = Database(file, Settings::current().databasePassword());
    const bool existed = QFileInfo::exists(file);
    if (!(existed ? db.connect() : db.createDatabaseFile()))
        return false;
    if (!existed) {
        for (const char *statement : Databases::CustomTableStatements)
            db.execute(Sql::trusted(statement));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("language"))
        return Strings::saveLangToDisk(args[2], args[3]) ? 0 : 1;
    if (args.size() == 3 && args[1] == QLatin1String("grab")) {
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 1;
        return screen->grabWindow(0).save(args[2], "PNG") ? 0 : 1;
    }
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("select")) {
        App application;
        PrefsStore store(application.myAppName);
        if (!store.openDB())
            return 1;
        bool written = store.prefsUpsert(QStringLiteral("currListItemID"), args[2]) &&
                       store.prefsUpsert(QStringLiteral("currListItemType"), args[3]);
        if (args.size() == 5)
            written = written && store.prefsUpsert(QStringLiteral("currListItemIsCustom"), args[4]);
        store.closeDB();
        return written ? 0 : 1;
    }
    if (args.size() == 3 && args[1] == QLatin1String("custom-point")) {
        Database db;
        if (!openCustomData(db))
            return 1;
        return db.execute("INSERT INTO PointInfoCustom (name, description, point_type, is_posterior, x_coord, "
                          "y_coord) VALUES (?, 'A point of my own.', '1', '0', '420', '380')",
                          {args[2]})
                   ? 0
                   : 1;
    }
    if (args.size() == 4 && args[1] == QLatin1String("custom-protocol")) {
        Database db;
        if (!openCustomData(db))
            return 1;
        return db.execute("INSERT INTO ProtocolInfoCustom (id, ant_background_id, post_background_id, name, "
                          "description) VALUES (?, 1, '', ?, 'A protocol of my own.')",
                          {args[2].toLongLong(), args[3]})
                   ? 0
                   : 1;
    }
    std::fprintf(stderr, "usage: shell-screen-grab language <name> <folder> | grab <file.png> | select <id> <type> "
                         "[<own>] | custom-point <name> | custom-protocol <id> <name>\n");
    return 2;
}
