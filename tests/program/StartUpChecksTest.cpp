// The real program, driven in-process through start-up on damaged, missing or
// foreign files, on a short screen, quit from its splash screen, and switched
// to another language: what the user sees and is told, and how it ends.

#include "EventLoopRun.h"
#include "MainWindowDriving.h"
#include "PermissionsInForce.h"
#include "QtPrinting.h"
#include "RecordedDialogs.h"
#include "TestFiles.h"
#include "TestFolders.h"

#include "app/App.h"
#include "app/Databases.h"
#include "app/PrefsStore.h"
#include "i18n/Strings.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "resources/NamedPictures.h"
#include "startup/MainWindowHost.h"
#include "startup/MenuBars.h"
#include "startup/SplashScreen.h"
#include "startup/StartUp.h"
#include "windows/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <mutex>

#include <sys/resource.h>

namespace {

using namespace EventLoopRun;

// While it is in force, not one more byte goes into any file of this
// process, as on a full disk.
class FullDisk
{
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &previous_) != 0)
            return;
        rlimit full = previous_;
        full.rlim_cur = 0;
        inForce_ = setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    ~FullDisk() { end(); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool inForce() const { return inForce_; }
    void end()
    {
        if (inForce_)
            setrlimit(RLIMIT_FSIZE, &previous_);
        inForce_ = false;
    }

private:
    rlimit previous_{};
    bool inForce_ = false;
};

class StartUpChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content";
    }
    QStringList messages() const { return dialogs.messages(); }

    // A resources folder holding the sample content without `missing`.
    QString resourcesWithout(const QStringList &missing)
    {
        const QString folder = scratch.filePath(QStringLiteral("Resources"));
        QDir().mkpath(folder);
        const QDir sample(TestFolders::sampleResources());
        for (const QFileInfo &entry : sample.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (!missing.contains(entry.fileName()))
                QFile::link(entry.absoluteFilePath(), folder + QLatin1Char('/') + entry.fileName());
        }
        return folder;
    }

    // As main() starts the program.
    void start(App &application)
    {
        MenuBars::installDefaultMenuBar();
        MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
        StartUp::Event_Open(application);
    }

    // The first seven entries of the context menu a right click on `target`
    // opens (Qt's own: Undo to Select All), joined by ", ", without their "&"
    // marks and shortcuts; a picture of the menu goes to `picture`. The menu
    // is closed again.
    static std::string contextMenuEntries(QWidget *target, const QString &picture)
    {
        const QPoint at(10, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QCoreApplication::sendEvent(target, &click);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return "(no menu)";
        QStringList entries;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        menu->grab().save(picture);
        menu->close();
        return entries.mid(0, 7).join(QStringLiteral(", ")).toStdString();
    }

    // The message for a language file that could not be read.
    static QString languageFileMessage(const QString &file, const QString &cause = {})
    {
        QString message = QStringLiteral("Sorry, the language file of Vintoral 3D could not be read:\n%1\n\n"
                                         "Reinstalling Vintoral 3D restores it. Until then, the program shows the "
                                         "internal names of its texts instead of the texts.")
                              .arg(QDir::toNativeSeparators(file));
        if (!cause.isEmpty())
            message += QStringLiteral("\n\nCause given by the system: ") + cause;
        return message;
    }

    // The message that stops the start over the user's own points and protocols.
    static QString ownDataMessage(const QString &cause)
    {
        return QStringLiteral("Sorry, there appears to be a problem with the file of your own points and protocols. "
                              "Please contact support.\n\nCause given by the system: %1\n\nFile: custom.db\n"
                              "Folder: %2\n\nNothing was deleted. Vintoral 3D will close now.")
            .arg(cause, QDir::toNativeSeparators(Folders::userFolder()));
    }

    RecordedDialogs dialogs{DialogButton::Cancel};
    QTemporaryDir scratch;
};

// The items of the list, by kind and origin.
struct ListedItems
{
    int libraryProtocols = 0;
    int ownProtocols = 0;
    int libraryPoints = 0;
    int ownPoints = 0;
};

ListedItems listedItems(Window1 &window)
{
    ListedItems listed;
    const auto *list = window.findChild<ListBox *>(QStringLiteral("namesListbox"));
    for (qint64 row = 0; list && row < list->ListCount(); ++row) {
        const ListItem *item = window.itemAtRow(row);
        if (!item)
            continue;
        if (item->kind() == ListItem::Kind::Protocol)
            ++(item->isCustom ? listed.ownProtocols : listed.libraryProtocols);
        else if (item->kind() == ListItem::Kind::Point)
            ++(item->isCustom ? listed.ownPoints : listed.libraryPoints);
    }
    return listed;
}

TEST_F(StartUpChecksTest, QuitFromTheSplashScreenEndsTheProgram)
{
    TestFolders folders;
    App application;
    start(application);
    SplashScreen &splash = SplashScreen::instance();
    ASSERT_TRUE(splash.isVisible());
    QApplication::setActiveWindow(&splash);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    QTimer::singleShot(0, [&splash] { QTest::keyClick(&splash, Qt::Key_Q, Qt::ControlModifier); });

    EXPECT_EQ(runUntil(), exitedWith(0));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(window1Exists() && window1().isVisible()) << "the loading phase never ran";
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Folders::privateTemporaryPath())) << "no temporary folder is left behind";
}

// Run on a 1280 x 600 screen whose windows have frames (screen-1280x600.json).
TEST_F(StartUpChecksTest, MainWindowFitsAShortScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    if (screen->geometry().size() != QSize(1280, 600))
        GTEST_SKIP() << "not started on the 1280 x 600 screen";
    TestFolders folders;
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    // Once the frame is drawn around it, too.
    QCoreApplication::processEvents();
    const QRect frame = window1().frameGeometry();
    EXPECT_LE(frame.height(), 600);
    EXPECT_GE(frame.top(), screen->availableGeometry().top());
    EXPECT_LE(frame.bottom(), screen->availableGeometry().bottom());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(StartUpChecksTest, LanguageChangeWithNothingSelectedLeavesNothingOfTheOldLanguage)
{
    TestFolders folders;
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    Window1 &window = window1();
    auto *list = window.findChild<ListBox *>(QStringLiteral("namesListbox"));
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    auto *surface = window.findChild<myIconCanvas *>(QStringLiteral("AntPostIcon"));
    auto *languages = window.findChild<QComboBox *>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(list && search && surface && languages);

    // An item with both surfaces, then a typed search, then no row selected.
    qint64 row = 0;
    for (; row < list->ListCount(); ++row) {
        const ListItem *item = window.itemAtRow(row);
        if (item && item->kind() == ListItem::Kind::Protocol && item->HasAntLeft() && item->HasPostLeft())
            break;
    }
    ASSERT_LT(row, list->ListCount()) << "the sample content has a protocol with both surfaces";
    list->setListIndex(row);
    ASSERT_TRUE(surface->isVisible());
    QApplication::setActiveWindow(&window);
    search->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(search, "ab");
    ASSERT_EQ(search->palette().color(QPalette::Text), QColor(0, 0, 0));
    list->setListIndex(-1);

    const int deutsch = languages->findText(QStringLiteral("Deutsch"));
    ASSERT_GE(deutsch, 0);
    languages->setCurrentIndex(deutsch);
    emit languages->activated(deutsch);
    ASSERT_EQ(application.currLang, QStringLiteral("Deutsch"));

    EXPECT_EQ(search->text(), Strings::translate(QStringLiteral("SEARCH_DOT_DOT_DOT")));
    EXPECT_EQ(search->palette().color(QPalette::Text), QColor(102, 102, 102)) << "the hint is grey";
    for (const char *name : {"FlipButton", "AntPostIcon", "NotesIcon", "freqZoneIcon", "ViewQuorbitIcon",
                             "editThisItemIcon", "AddNewItemIcon", "deleteThisItemIcon", "showLegendIconCanvas"}) {
        const QWidget *button = window.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        EXPECT_FALSE(button->isVisible()) << name << " of the item before stays on the toolbar";
    }
    const Picture german = NamedPictures::byName(QStringLiteral("posterior_icon_de"));
    ASSERT_FALSE(german.isNull());
    EXPECT_EQ(surface->icon.image().cacheKey(), german.image().cacheKey()) << "the surface button in German";
    EXPECT_TRUE(messages().isEmpty());
}

// Qt's own texts (here the context menus of the search field and of the notes
// editor's text area) speak the interface language from the start and follow
// it when it changes; the program's own texts still come from its language file.
TEST_F(StartUpChecksTest, QtsOwnTextsFollowTheInterfaceLanguage)
{
    TestFolders folders;
    ASSERT_TRUE(QDir().mkpath(Folders::userFolder()));
    ASSERT_TRUE(Strings::saveLangToDisk(QStringLiteral("Português")));
    Windows::connect(Window1::links());
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    ASSERT_EQ(application.currLang, QStringLiteral("Português"));
    Window1 &window = window1();
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    auto *list = window.findChild<ListBox *>(QStringLiteral("namesListbox"));
    auto *notesButton = window.findChild<myIconCanvas *>(QStringLiteral("NotesIcon"));
    ASSERT_TRUE(search && list && notesButton);
    const QString shots = TestFolders::keptFolder(QStringLiteral("qt-texts"));
    ASSERT_FALSE(shots.isEmpty());

    EXPECT_EQ(contextMenuEntries(search, shots + QStringLiteral("/search-pt.png")),
              "Desfazer, Refazer, Recortar, Copiar, Colar, Excluir, Selecionar tudo")
        << "in the language the program starts in";

    ASSERT_NO_FATAL_FAILURE(MainWindowDriving::chooseLanguage(window1(), QStringLiteral("Français")));
    const std::string french = "Annuler, Rétablir, Couper, Copier, Coller, Supprimer, Tout sélectionner";
    EXPECT_EQ(contextMenuEntries(search, shots + QStringLiteral("/search-fr.png")), french);

    // The notes editor's text area, opened by the main window's notes button.
    qint64 row = 0;
    while (row < list->ListCount() &&
           !(window.itemAtRow(row) && window.itemAtRow(row)->kind() == ListItem::Kind::Point))
        ++row;
    ASSERT_LT(row, list->ListCount());
    list->setListIndex(row);
    ASSERT_TRUE(notesButton->isVisible());
    std::string inTheNotes;
    QString notesHeading;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *notes = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!notes || notes->objectName() != QStringLiteral("NotesEditWindow"))
            return;
        poll.stop();
        auto *area = notes->findChild<QPlainTextEdit *>(QStringLiteral("NotesTextArea"));
        auto *heading = notes->findChild<QLabel *>(QStringLiteral("StaticText1"));
        if (area && heading) {
            notesHeading = heading->text();
            inTheNotes = contextMenuEntries(area->viewport(), shots + QStringLiteral("/notes-fr.png"));
        }
        notes->reject();
    });
    poll.start(10);
    QTest::mousePress(notesButton, Qt::LeftButton, {}, QPoint(20, 20));
    poll.stop();
    EXPECT_EQ(inTheNotes, french);
    EXPECT_EQ(notesHeading, Strings::translate(QStringLiteral("ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE")))
        << "the program's own text comes from its language file";
    EXPECT_TRUE(notesHeading.startsWith(QStringLiteral("Saisissez"))) << notesHeading.toStdString();

    ASSERT_NO_FATAL_FAILURE(MainWindowDriving::chooseLanguage(window1(), QStringLiteral("English")));
    EXPECT_EQ(contextMenuEntries(search, shots + QStringLiteral("/search-en.png")),
              "Undo, Redo, Cut, Copy, Paste, Delete, Select All");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(StartUpChecksTest, MissingLanguageFileStillGivesEnglishMessages)
{
    TestFolders folders(resourcesWithout({QStringLiteral("lang.dat"), QStringLiteral("imgloc.dat")}));
    App application;
    start(application);
    EXPECT_TRUE(SplashScreen::instance().versionLabel()->text().startsWith(QStringLiteral("Version ")))
        << SplashScreen::instance().versionLabel()->text().toStdString();

    EXPECT_EQ(runUntil(), exitedWith(1));
    const QString noFile = qt_error_string(ENOENT);
    EXPECT_EQ(messages(),
              (QStringList{languageFileMessage(scratch.filePath(QStringLiteral("Resources/lang.dat")), noFile),
                           QStringLiteral("Sorry, there was an error connecting to the images database.\n\nCause given "
                                          "by the system: unable to open database file (%1)")
                               .arg(noFile)}))
        << messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(StartUpChecksTest, EmptyTextDatabaseEndsWithItsMessage)
{
    const QString resources = resourcesWithout({QStringLiteral("tu.dat")});
    QFile empty(resources + QStringLiteral("/tu.dat"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    TestFolders folders(resources);
    App application;
    start(application);

    EXPECT_EQ(runUntil(), exitedWith(1));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Sorry, there was an error connecting to the text database.")});
    EXPECT_FALSE(window1Exists() && window1().isVisible());
    EXPECT_EQ(QFileInfo(resources + QStringLiteral("/tu.dat")).size(), 0) << "the file is left as it was";
}

TEST_F(StartUpChecksTest, DamagedPreferencesAreSetAsideAndReplaced)
{
    TestFolders folders;
    QDir().mkpath(Folders::userFolder());
    QByteArray randomBytes(4096, '\0');
    for (qsizetype i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = char((i * 104729 + 7) % 253);
    const QString regDat = Folders::userFolder() + QStringLiteral("/reg.dat");
    QFile damaged(regDat);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(randomBytes);
    damaged.close();

    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Sorry, there was an error opening your preferences file.\n\n"
                                                     "Cause given by the system: file is encrypted or is not a "
                                                     "database")});
    QTimer::singleShot(0, [] { window1().close(); });
    EXPECT_EQ(runUntil(), exitedWith(0));
    EXPECT_EQ(messages().size(), 1) << "said once, not at every save";

    QFile kept(regDat + QStringLiteral(".damaged"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), randomBytes);
    // The next start reads the new file silently: the frame was saved into it.
    PrefsStore::resetFailureReport();
    PrefsStore store(application.myAppName);
    ASSERT_TRUE(store.openDB());
    EXPECT_FALSE(store.getPref(QStringLiteral("mainWindowHeight")).isEmpty());
    store.closeDB();
    EXPECT_EQ(messages().size(), 1);
}

// The disk fills up while the program runs: the closing can write neither the
// selection nor the frame. No message box comes once the main window has
// gone; the failure goes to the log and the process ends.
TEST_F(StartUpChecksTest, ClosingOnAFullDiskShowsNoMessageAndEnds)
{
    TestFolders folders;
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    auto *list = window1().findChild<ListBox *>(QStringLiteral("namesListbox"));
    ASSERT_TRUE(list && list->ListCount() > 5);
    list->setListIndex(5); // a selection the closing stores
    ASSERT_TRUE(messages().isEmpty());

    std::mutex logged;
    QStringList log;
    const Log::Sink previousSink = Log::setSink([&](const QString &line) {
        const std::lock_guard<std::mutex> lock(logged);
        log.append(line);
    });
    FullDisk full;
    ASSERT_TRUE(full.inForce());
    QTimer::singleShot(0, [] { window1().close(); });
    const EventLoopRun::Run run = runUntil();
    full.end();
    Log::setSink(previousSink);

    EXPECT_EQ(run, exitedWith(0)) << "the process ends";
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window1().isVisible());
    const std::lock_guard<std::mutex> lock(logged);
    EXPECT_FALSE(log.filter(QStringLiteral("Preference store: ")).isEmpty())
        << "the failure is logged: " << log.join(QLatin1Char('\n')).toStdString();
}

// Tables that cannot be read while the lists load: the protocols of the text
// file (a damaged page deep in it) and the own points (a table that lacks a
// column the list needs). One message names both files, the user's with its
// folder; what can be read shows; the same damage met again by a language
// change or a reload is not told again.
TEST_F(StartUpChecksTest, UnreadableListTablesAreToldOnceAndTheRestShows)
{
    const QString resources = resourcesWithout({QStringLiteral("tu.dat")});
    const QString textFile = resources + QStringLiteral("/tu.dat");
    ASSERT_TRUE(QFile::copy(TestFolders::sampleResources() + QStringLiteral("/tu.dat"), textFile));
    QFile::setPermissions(textFile, QFile::ReadOwner | QFile::WriteOwner);
    TestFolders folders(resources);
    const QString password = Settings::current().databasePassword();
    {
        Database text(textFile, password);
        ASSERT_TRUE(text.connect());
        const qint64 root = text.select("SELECT rootpage FROM sqlite_master WHERE name = 'ProtocolInfo'")
                                ->field(QStringLiteral("rootpage"))
                                .integerValue();
        const qint64 pageSize = text.select("PRAGMA page_size")->field(QStringLiteral("page_size")).integerValue();
        ASSERT_GT(root, 1);
        text.close();
        ASSERT_TRUE(TestFiles::overwriteBytes(textFile, (root - 1) * pageSize + 100, 256));
    }
    QDir().mkpath(Folders::userFolder());
    {
        // The program's tables, but the own points' lacks is_posterior.
        Database custom(Folders::userFolder() + QStringLiteral("/custom.db"), password);
        ASSERT_TRUE(custom.createDatabaseFile());
        ASSERT_TRUE(custom.execute("CREATE TABLE PointInfoCustom (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name "
                                   "text, description text, x_coord text, y_coord text)"));
        for (const char *statement : Databases::CustomTableStatements) {
            if (!QByteArray(statement).contains("PointInfoCustom")) {
                ASSERT_TRUE(custom.execute(Sql::trusted(statement)));
            }
        }
        ASSERT_TRUE(custom.execute("INSERT INTO PointInfoCustom (name) VALUES ('Own point')"));
        ASSERT_TRUE(custom.execute("INSERT INTO ProtocolInfoCustom (name, ant_background_id) VALUES ('Own', 1)"));
    }
    const QByteArray customBefore = TestFiles::readFile(Folders::userFolder() + QStringLiteral("/custom.db"));

    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    ASSERT_EQ(runUntil([this] { return !messages().isEmpty(); }), Reached) << "the damage is told";
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Sorry, some items could not be read and are missing from the list.\n\n"
                                         "Files that could not be read in full:\n\u2022 tu.dat (reinstalling "
                                         "Vintoral 3D restores it)\n\u2022 custom.db in the folder %1\n\n"
                                         "Everything that could be read is shown. Nothing was changed or deleted.")
                              .arg(QDir::toNativeSeparators(Folders::userFolder()))});
    Window1 &window = window1();
    ListedItems listed = listedItems(window);
    EXPECT_EQ(listed.libraryProtocols, 0) << "the damaged table gives no rows";
    EXPECT_EQ(listed.ownProtocols, 1) << "the own protocols are read all the same";
    EXPECT_GT(listed.libraryPoints, 0) << "the library points are read all the same";
    EXPECT_EQ(listed.ownPoints, 0);

    // Another language: its text file is whole, the own points are not, but that was told.
    auto *languages = window.findChild<QComboBox *>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(languages);
    const int deutsch = languages->findText(QStringLiteral("Deutsch"));
    ASSERT_GE(deutsch, 0);
    languages->setCurrentIndex(deutsch);
    emit languages->activated(deutsch);
    ASSERT_EQ(application.currLang, QStringLiteral("Deutsch"));
    QCoreApplication::processEvents();
    listed = listedItems(window);
    EXPECT_GT(listed.libraryProtocols, 0);
    EXPECT_EQ(listed.ownProtocols, 1);
    // Back to English, and a reload as the editors make one: nothing new to tell.
    const int english = languages->findText(QStringLiteral("English"));
    languages->setCurrentIndex(english);
    emit languages->activated(english);
    window.loadListDataFromDisk();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TestFiles::readFile(Folders::userFolder() + QStringLiteral("/custom.db")), customBefore)
        << "the user's file is left as it was";
}

// A language file with broken lines: one message names it and says that
// reinstalling restores it, in English, as nothing can be translated; then
// the texts show their keys and the program runs on.
TEST_F(StartUpChecksTest, BrokenLanguageFileIsToldAndTextsShowTheirKeys)
{
    const QString resources = resourcesWithout({QStringLiteral("lang.dat")});
    QByteArray content = TestFiles::readFile(TestFolders::sampleResources() + QStringLiteral("/lang.dat"));
    ASSERT_GT(content.size(), 1000);
    // Characters cut out of a line in the middle: what follows no longer decodes.
    content.remove(content.size() / 2, 7);
    ASSERT_TRUE(TestFiles::writeFile(resources + QStringLiteral("/lang.dat"), content));
    TestFolders folders(resources);
    App application;
    start(application);
    EXPECT_EQ(messages(), QStringList{languageFileMessage(resources + QStringLiteral("/lang.dat"))})
        << "told before anything else shows";

    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
    const auto *search = window1().findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->text(), QStringLiteral("SEARCH_DOT_DOT_DOT")) << "a text without its translation shows its key";
    EXPECT_EQ(TestFiles::readFile(resources + QStringLiteral("/lang.dat")), content) << "the file is left as it was";
}

// The start-up messages name the cause the system gave.

// A read-only user folder: nothing can be created in it.
TEST_F(StartUpChecksTest, ReadOnlyUserFolderNamesTheCause)
{
    TestFolders folders;
    QDir().mkpath(Folders::userFolder());
    const QFile::Permissions writable = QFile::permissions(Folders::userFolder());
    ASSERT_TRUE(QFile::setPermissions(Folders::userFolder(),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
    App application;
    {
        const PermissionsInForce permissions;
        if (!permissions.inForce())
            GTEST_SKIP() << "this process writes wherever it likes";
        start(application);
        EXPECT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), exitedWith(1));
    }
    QFile::setPermissions(Folders::userFolder(), writable);
    EXPECT_EQ(messages(), QStringList{ownDataMessage(
                              QStringLiteral("unable to open database file (%1)").arg(qt_error_string(EACCES)))});
}

// A full disk at the first start: the new file of the own data cannot be written.
TEST_F(StartUpChecksTest, FullDiskAtTheFirstStartNamesTheCause)
{
    TestFolders folders;
    App application;
    FullDisk full;
    ASSERT_TRUE(full.inForce());
    start(application);
    const EventLoopRun::Run run = runUntil([] { return window1Exists() && window1().isVisible(); });
    full.end();

    EXPECT_EQ(run, exitedWith(1));
    // What the system says when a write goes past the limit; on a full disk it says "database or disk is full".
    EXPECT_EQ(messages(),
              QStringList{ownDataMessage(QStringLiteral("disk I/O error (%1)").arg(qt_error_string(EFBIG)))});
}

TEST_F(StartUpChecksTest, MissingResourcesFolderNamesTheCause)
{
    const QString resources = scratch.filePath(QStringLiteral("Resources"));
    TestFolders folders(resources);
    App application;
    start(application);
    EXPECT_EQ(runUntil(), exitedWith(1));
    const QString noFile = qt_error_string(ENOENT);
    EXPECT_EQ(messages(),
              (QStringList{languageFileMessage(resources + QStringLiteral("/lang.dat"), noFile),
                           QStringLiteral("Sorry, there was an error connecting to the images database.\n\nCause given "
                                          "by the system: unable to open database file (%1)")
                               .arg(noFile)}));
}

// A preferences file that opens but cannot be written: told when the frame is saved.
TEST_F(StartUpChecksTest, UnwritablePreferencesNameTheCause)
{
    TestFolders folders;
    {
        App setting;
        PrefsStore store(setting.myAppName);
        ASSERT_TRUE(store.openDB());
        ASSERT_TRUE(store.prefsUpsert(QStringLiteral("currListItemID"), QStringLiteral("0")));
        store.closeDB();
    }
    const QString regDat = Folders::userFolder() + QStringLiteral("/reg.dat");
    const QByteArray before = TestFiles::readFile(regDat);
    ASSERT_TRUE(QFile::setPermissions(regDat, QFile::ReadOwner | QFile::ReadUser));
    const PermissionsInForce permissions;
    if (!permissions.inForce())
        GTEST_SKIP() << "this process writes wherever it likes";
    App application;
    start(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    window1().move(window1().pos() + QPoint(10, 10)); // a moved window saves its frame
    ASSERT_EQ(runUntil([this] { return !messages().isEmpty(); }), Reached);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Sorry, there was an error opening your preferences file.\n\n"
                                                     "Cause given by the system: attempt to write a readonly "
                                                     "database")});
    EXPECT_EQ(TestFiles::readFile(regDat), before);
}

} // namespace
