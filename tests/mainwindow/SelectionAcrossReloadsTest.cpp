// The item shown comes back as the same item, its row in view: after a
// restart, and after a language change with or without a search. Run on the
// generated sample content with one protocol of the user's that shares its id
// (3) with the library protocol Insomnia.

#include "MainWindowDriving.h"
#include "RecordedDialogs.h"
#include "RowInView.h"
#include "TestFolders.h"

#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "app/Databases.h"
#include "app/PrefsStore.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 SharedID = 3;
// One search case types the beginning of this name, so the two have to stay in step.
const QString OwnProtocol = QStringLiteral("My Sleep");
// Tells the two protocols apart in the description pane, so the library's text must not contain
// it.
const QString OwnDescription = QStringLiteral("Nights of my own.");

// Which item a case is about.
struct Wanted
{
    // The kind stays the same in any language, whereas an item's type is a translated title. That
    // lets one Wanted be compared before and after a language change.
    ListItem::Kind kind;
    qint64 id;
    bool custom;
};

class SelectionAcrossReloadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString resources = TestFolders::sampleResources();
        // Leaves before anything is replaced or created. TearDown still runs and recognises this
        // by the missing App.
        if (!QFile::exists(resources + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content in " << resources.toStdString();
        previousSink = Log::setSink([](const QString &) {});
        folders = std::make_unique<TestFolders>(resources);
        Settings::reload();
        Strings::loadLangFilesFromDisk();
        application = std::make_unique<App>();
        // The links are shared by all windows, so they start from their defaults. Shutdown does
        // nothing here because tests close the window and carry on in the same process.
        Window1::links() = Window1Links();
        Window1::links().shutdown = [] {};
        // The user's own protocol 3, beside the library's protocol 3.
        ASSERT_TRUE(Databases::openForLanguage(*application, QStringLiteral("English")).opened());
        // The row has to be in the database before start(), which loads the list the tests search.
        ASSERT_TRUE(application->customDataDB.execute(
            "INSERT INTO ProtocolInfoCustom (id, ant_background_id, post_background_id, name, description) "
            "VALUES (?, 1, '', ?, ?)",
            {SharedID, OwnProtocol, OwnDescription}));
        start();
    }

    void TearDown() override
    {
        if (!application)
            return;
        // Takes things down in the reverse of SetUp: the window before the App it works with, and
        // the folders after both.
        window.reset();
        Window1::links() = Window1Links();
        application.reset();
        Strings::setTables({});
        folders.reset();
        Log::setSink(previousSink);
    }

    // A new main window through the whole loading phase, as at a start.
    void start()
    {
        // The new window is built before the assignment destroys the old one. From then on list
        // points into a deleted window until it is looked up again below.
        window = std::make_unique<Window1>();
        ASSERT_TRUE(window->setup(false));
        QCoreApplication::processEvents();
        list = window->findChild<ListBox *>(QStringLiteral("namesListbox"));
        ASSERT_TRUE(list);
    }

    // Looks through the listed rows, which a search may have reduced, and gives -1 when the item
    // is not among them. Origin has to be compared too, since two protocols share the id.
    qint64 rowOf(const Wanted &wanted) const
    {
        for (qint64 row = 0; row < list->ListCount(); ++row) {
            const ListItem *item = window->itemAtRow(row);
            if (item && item->kind() == wanted.kind && item->ID == wanted.id && item->isCustom == wanted.custom)
                return row;
        }
        return -1;
    }

    // Selects the item, then scrolls the list back to its top, where the
    // item's row is out of view.
    void selectOutOfView(const Wanted &wanted)
    {
        const qint64 row = rowOf(wanted);
        ASSERT_GE(row, 0);
        list->setListIndex(row);
        list->setScrollPosition(0);
        QCoreApplication::processEvents();
        // The position is relative to the viewport, so a top beyond its height means the row lies
        // below the visible part. Without this, the later check that the row is in view could pass
        // although nothing scrolled.
        ASSERT_GT(list->visualRect(list->model()->index(int(row), 0)).top(), list->viewport()->height())
            << "the list is long enough to hide the row";
    }

    void expectShown(const Wanted &wanted) const
    {
        const ListItem *item = window->selectedItem();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->kind(), wanted.kind);
        EXPECT_EQ(item->ID, wanted.id);
        EXPECT_EQ(item->isCustom, wanted.custom) << item->Name.toStdString();
        const QString description = window->findChild<QTextBrowser *>(QStringLiteral("webViewer"))->toPlainText();
        // Works both ways: the user's text must appear for the user's item and be absent for the
        // library's. A description fetched by id alone would fail one of them.
        EXPECT_EQ(description.contains(OwnDescription), wanted.custom) << "the window describes that item";
    }

    Log::Sink previousSink;
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<App> application;
    RecordedDialogs dialogs{DialogButton::Cancel};
    std::unique_ptr<Window1> window;
    // Belongs to the window, so start() has to fetch it anew.
    ListBox *list = nullptr;
};

const Wanted LibraryProtocol{ListItem::Kind::Protocol, SharedID, false};
const Wanted OwnProtocol3{ListItem::Kind::Protocol, SharedID, true};

TEST_F(SelectionAcrossReloadsTest, RestartShowsTheItemShownAtClosingWithItsRowInView)
{
    const struct
    {
        const char *name;
        Wanted shownAtClosing;
        bool storeWithoutOrigin; // as written before the store kept whether the item is the user's
        Wanted expected;
    } cases[] = {
        {"the library's protocol 3", LibraryProtocol, false, LibraryProtocol},
        {"the user's protocol 3", OwnProtocol3, false, OwnProtocol3},
        {"an older store: the earlier row", OwnProtocol3, true, LibraryProtocol},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        selectOutOfView(c.shownAtClosing);
        // Closing stores the selection that the next start() reads back.
        window->close();
        if (c.storeWithoutOrigin) {
            // Rebuilds the store with id and type alone, which leaves out currListItemIsCustom.
            // The store is closed before its file is removed, and opening it again creates an
            // empty one.
            const QString file = Folders::userFolder() + QStringLiteral("/reg.dat");
            PrefsStore store(app().myAppName);
            ASSERT_TRUE(store.openDB());
            const QString id = store.getPref(QStringLiteral("currListItemID"));
            const QString type = store.getPref(QStringLiteral("currListItemType"));
            store.closeDB();
            ASSERT_TRUE(QFile::remove(file));
            ASSERT_TRUE(store.openDB());
            store.prefsUpsert(QStringLiteral("currListItemID"), id);
            store.prefsUpsert(QStringLiteral("currListItemType"), type);
            store.closeDB();
        }
        start();
        // In the last case nothing tells the two protocols apart, so the earlier row wins and the
        // library's item is expected although the user's was shown.
        expectShown(c.expected);
        EXPECT_TRUE(selectedRowInView(*list));
    }
}

TEST_F(SelectionAcrossReloadsTest, LanguageChangeShowsTheSameItemWithItsRowInView)
{
    const struct
    {
        const char *name;
        Wanted item;
        const char *search; // typed after selecting, or nothing
    } cases[] = {
        {"the library's protocol 3", LibraryProtocol, nullptr},
        {"the user's protocol 3", OwnProtocol3, nullptr},
        {"the library's protocol 3 during a search", LibraryProtocol, "Insom"},
        {"the user's protocol 3 during a search", OwnProtocol3, "My Sl"},
    };
    const QStringList languages = {QStringLiteral("Deutsch"), QStringLiteral("English")};
    // Counts on across the cases, so the language alternates and each choice is a real change:
    // Deutsch, English, Deutsch, English. The third case therefore searches for Insom while the
    // list is in English.
    int next = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        selectOutOfView(c.item);
        if (c.search) {
            window->findChild<QLineEdit *>(QStringLiteral("SearchBox"))->setText(QString::fromUtf8(c.search));
            expectShown(c.item);
            // A search that hid nothing would make this case the same as the one without a search.
            ASSERT_LT(list->ListCount(), qint64(app().ListItems.size())) << "the search leaves items out";
        }
        MainWindowDriving::chooseLanguage(*window, languages[next++ % languages.size()]);
        // The language change also ends the search, so the full list is back and the selected row
        // may have moved far down.
        EXPECT_EQ(list->ListCount(), qint64(app().ListItems.size())) << "every item listed";
        expectShown(c.item);
        EXPECT_TRUE(selectedRowInView(*list));
    }
}

} // namespace
