// A tool for looking at what the program tells about damaged, missing or
// unwritable files: prepares one case in a throw-away copy of the sample
// content and user folder, starts the program as main.cpp does, with its real
// message boxes, and saves a picture of the screen for every message box (then
// answers it), and one of the main window when it comes up.
//
//   startup-screen-grab <case> <output folder> [language]
//
// With a language ("Deutsch", ...), the program starts in it.
//
// Cases: damaged-page-custom, damaged-page-notes, unreadable-lists,
// broken-language-file, read-only-user-folder, full-disk, missing-resources,
// unwritable-preferences.
//
// Run it under a virtual display, for example
//   xvfb-run -a -s "-screen 0 1440x900x24" startup-screen-grab unreadable-lists out
// Prints one line per picture; exits 0 when the case showed what it should.

#include "PermissionsInForce.h"
#include "ProgramScreenGrab.h"
#include "TestFiles.h"

#include "app/App.h"
#include "app/Databases.h"
#include "i18n/Strings.h"
#include "mainwindow/Window1.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "startup/MenuBars.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

// Makes the user's two stores as the program does, with rows on many pages.
bool buildUserStores()
{
    Databases::DatabaseSet set;
    if (!Databases::openSet(QStringLiteral("English"), Folders::resources(), Folders::userFolder(),
                            Settings::current().databasePassword(), set)
             .opened())
        return false;
    const QString text = QString(400, QLatin1Char('t'));
    bool ok = true;
    for (int row = 0; ok && row < 200; ++row) {
        ok = set.customDataDB.execute("INSERT INTO ProtocolInfoCustom (name, description, ant_background_id) "
                                      "VALUES (?, ?, 1)",
                                      {QStringLiteral("Own protocol %1").arg(row), text}) &&
             set.notesDB.execute("INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)",
                                 {QStringLiteral("POINTS"), row + 1, text});
    }
    return ok && set.notesDB.commit();
}

// 256 bytes overwritten in page `page` of a database file (1 is its head).
bool damagePage(const QString &path, qint64 page)
{
    qint64 pageSize = 0;
    {
        Database db(path, Settings::current().databasePassword());
        if (!db.connect())
            return false;
        pageSize = db.select("PRAGMA page_size")->field(QStringLiteral("page_size")).integerValue();
    }
    return pageSize > 0 && TestFiles::overwriteBytes(path, (page - 1) * pageSize + 100, 256);
}

qint64 pageCount(const QString &path)
{
    Database db(path, Settings::current().databasePassword());
    return db.connect() ? db.select("PRAGMA page_count")->field(QStringLiteral("page_count")).integerValue() : 0;
}

// A resources folder that links to the sample content but for `own`, which it copies.
QString resourcesCopying(const QString &folder, const QStringList &own)
{
    QDir().mkpath(folder);
    const QDir sample(QStringLiteral(VINTORAL_RESOURCES_DIR));
    for (const QFileInfo &entry : sample.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = folder + QLatin1Char('/') + entry.fileName();
        if (own.contains(entry.fileName()))
            QFile::copy(entry.absoluteFilePath(), target);
        else
            QFile::link(entry.absoluteFilePath(), target);
    }
    return folder;
}

struct Case
{
    QStringList ownResources;      // content files copied, to be changed
    bool resourcesMissing = false; // no resources folder at all
    std::function<bool()> prepare; // changes files once the folders are set
    int messages = 1;              // message boxes the case shows
    bool windowComesUp = false;    // the main window shows (after or before the messages)
    bool moveWindow = false;       // the window is moved once it is up
    bool readOnly = false;         // permissions are in force for this process
    bool fullDisk = false;         // no file of this process may grow
};

Case caseNamed(const QString &name)
{
    Case c;
    if (name == QLatin1String("damaged-page-custom") || name == QLatin1String("damaged-page-notes")) {
        const QString file =
            name.endsWith(QLatin1String("custom")) ? QStringLiteral("custom.db") : QStringLiteral("notes.db");
        c.prepare = [file] {
            const QString path = Folders::userFolder() + QLatin1Char('/') + file;
            return buildUserStores() && damagePage(path, pageCount(path) * 3 / 4);
        };
    } else if (name == QLatin1String("unreadable-lists")) {
        c.ownResources = {QStringLiteral("tu.dat")};
        c.windowComesUp = true;
        c.prepare = [] {
            const QString text = Folders::resources() + QStringLiteral("/tu.dat");
            qint64 root = 0;
            {
                Database db(text, Settings::current().databasePassword());
                if (!db.connect())
                    return false;
                root = db.select("SELECT rootpage FROM sqlite_master WHERE name = 'ProtocolInfo'")
                           ->field(QStringLiteral("rootpage"))
                           .integerValue();
            }
            if (!buildUserStores() || !damagePage(text, root))
                return false;
            Database custom(Folders::userFolder() + QStringLiteral("/custom.db"),
                            Settings::current().databasePassword());
            return custom.connect() && custom.execute("DROP TABLE PointInfoCustom") &&
                   custom.execute("CREATE TABLE PointInfoCustom (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name "
                                  "text, description text)");
        };
    } else if (name == QLatin1String("broken-language-file")) {
        c.ownResources = {QStringLiteral("lang.dat")};
        c.windowComesUp = true;
        c.prepare = [] {
            const QString path = Folders::resources() + QStringLiteral("/lang.dat");
            QByteArray content = TestFiles::readFile(path);
            content.remove(content.size() / 2, 7);
            return TestFiles::writeFile(path, content);
        };
    } else if (name == QLatin1String("read-only-user-folder")) {
        c.readOnly = true;
        c.prepare = [] {
            return QDir().mkpath(Folders::userFolder()) &&
                   QFile::setPermissions(Folders::userFolder(), QFile::ReadOwner | QFile::ExeOwner);
        };
    } else if (name == QLatin1String("full-disk")) {
        c.fullDisk = true;
    } else if (name == QLatin1String("missing-resources")) {
        c.resourcesMissing = true;
        c.messages = 2;
    } else if (name == QLatin1String("unwritable-preferences")) {
        c.readOnly = true;
        c.windowComesUp = true;
        c.moveWindow = true;
        c.prepare = [] {
            QDir().mkpath(Folders::userFolder());
            const QString regDat = Folders::userFolder() + QStringLiteral("/reg.dat");
            Database db(regDat, Settings::current().databasePassword());
            return db.createDatabaseFile() &&
                   db.execute("CREATE TABLE prefs (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text, value "
                              "text)") &&
                   QFile::setPermissions(regDat, QFile::ReadOwner);
        };
    } else {
        c.messages = -1;
    }
    return c;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = qtApp.arguments();
    const Case c = caseNamed(args.size() == 3 || args.size() == 4 ? args[1] : QString());
    if (c.messages < 0) {
        std::fprintf(stderr, "usage: startup-screen-grab <case> <output folder> [language]\n");
        return 2;
    }
    const QString language = args.value(3);
    const QString out = args[2];
    QDir().mkpath(out);

    QTemporaryDir scratch;
    FolderRoots roots;
    roots.resources = c.resourcesMissing
                          ? scratch.filePath(QStringLiteral("NoResources"))
                          : resourcesCopying(scratch.filePath(QStringLiteral("Resources")), c.ownResources);
    roots.applicationData = scratch.filePath(QStringLiteral("appdata"));
    roots.preferences = scratch.filePath(QStringLiteral("prefs"));
    roots.temporary = scratch.filePath(QStringLiteral("tmp"));
    for (const QString &folder : {roots.applicationData, roots.preferences, roots.temporary})
        QDir().mkpath(folder);
    Folders::setRoots(roots);
    Settings::reload();
    if (!language.isEmpty() && !Strings::saveLangToDisk(language)) {
        std::printf("FAILED: the language could not be chosen\n");
        return 1;
    }
    if (c.prepare && !c.prepare()) {
        std::printf("FAILED: the case could not be prepared\n");
        return 1;
    }

    // Pictures are kept in memory and written at the end: on a "full disk" no
    // file may grow meanwhile.
    std::vector<std::pair<QString, QPixmap>> pictures;
    const auto grab = [&](const QString &name) {
        QCoreApplication::processEvents();
        pictures.emplace_back(name, QGuiApplication::primaryScreen()->grabWindow(0));
    };
    int boxes = 0;
    bool windowTaken = false;
    bool moved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (box->property("grabbed").toBool())
                return;
            box->setProperty("grabbed", true);
            // Once it is drawn.
            QTimer::singleShot(300, box, [&, box] {
                grab(QStringLiteral("%1%2-message-%3")
                         .arg(args[1], language.isEmpty() ? QString() : QLatin1Char('-') + language)
                         .arg(++boxes));
                box->accept();
            });
            return;
        }
        if (!c.windowComesUp || !window1Exists() || !window1().isVisible())
            return;
        if (c.moveWindow && !moved) {
            moved = true;
            window1().move(window1().pos() + QPoint(20, 20));
            return;
        }
        if (boxes >= c.messages && !windowTaken) {
            windowTaken = true;
            QTimer::singleShot(300, [&] {
                grab(QStringLiteral("%1%2-window")
                         .arg(args[1], language.isEmpty() ? QString() : QLatin1Char('-') + language));
                window1().close();
            });
        }
    });
    poll.start(100);
    QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });

    std::unique_ptr<PermissionsInForce> permissions;
    if (c.readOnly)
        permissions = std::make_unique<PermissionsInForce>();
    rlimit previousLimit{};
    if (c.fullDisk) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        rlimit full = previousLimit;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }

    App application;
    MenuBars::installDefaultMenuBar();
    ProgramScreenGrab::start(application);
    const int status = qtApp.exec();

    if (c.fullDisk)
        setrlimit(RLIMIT_FSIZE, &previousLimit);
    permissions.reset();
    QFile::setPermissions(Folders::userFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int failures = 0;
    for (const auto &[name, picture] : pictures) {
        const QString file = out + QLatin1Char('/') + name + QStringLiteral(".png");
        const bool ok = picture.save(file, "PNG");
        std::printf("%s %s\n", ok ? "saved" : "NOT SAVED", qPrintable(file));
        failures += ok ? 0 : 1;
    }
    std::printf("%d message box(es), exit status %d\n", boxes, status);
    if (boxes != c.messages || (c.windowComesUp && !windowTaken))
        ++failures;
    return failures;
}
