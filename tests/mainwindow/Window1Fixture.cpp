/*
 * Builds the surroundings a main window needs in a test and offers helpers that operate its
 * controls by object name. Generated pictures and settings are written once per process and shared
 * by the fixtures, while the App, the dialogs, the translations and the window are made anew for
 * each fixture. The window comes last in construction and goes first in destruction, since it uses
 * the others. Sample items go into App's list first and reach the list box through fillList. The
 * helpers call handlers, timers and menu actions directly, so their effects are there when the
 * call returns.
 */
#include "Window1Fixture.h"

#include "mainwindow/controls/EventLabel.h"

#include "i18n/Strings.h"
#include "platform/Settings.h"
#include "resources/NamedPictures.h"
#include "startup/MenuBars.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

namespace {

// The function's statics are set up in order on the first call: the folder, its contents, then its
// path. The folder lasts until the program ends, when QTemporaryDir removes it.
const QString &sharedResources()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        Window1Fixture_writeResources(dir.path());
        return true;
    }();
    Q_UNUSED(written);
    static const QString path = dir.path();
    return path;
}

} // namespace

void Window1Fixture_writeResources(const QString &folder)
{
    const QString pictures = folder + QStringLiteral("/Pictures");
    QDir().mkpath(pictures);
    int n = 0;
    for (const NamedPictures::Entry &entry : NamedPictures::catalogue()) {
        const QString name = QString::fromLatin1(entry.name);
        QImage image = name == QLatin1String("BkgFade") ? QImage(4, 64, QImage::Format_ARGB32)
                                                        : QImage(95, 55, QImage::Format_ARGB32);
        // Each picture gets its own hue, so a mix-up shows: entry 10 gives 370 modulo 360, which
        // is 10. As 37 and 360 share no factor, hues repeat only after 360 entries.
        image.fill(QColor::fromHsv((n * 37) % 360, 200, 220));
        // The values stay in range over the 4 x 64 image: the last pixel, x 3 and y 63, has red
        // 66, green 180, blue 252 and alpha 223.
        if (name == QLatin1String("BkgFade")) {
            // A fade, partly see-through, so that the way it is stretched shows.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixelColor(x, y, QColor(255 - 3 * y, 60 + 40 * x, 4 * y, 160 + y));
        }
        ++n;
        image.save(pictures + QLatin1Char('/') + QString::fromLatin1(entry.file) + QStringLiteral(".png"), "PNG");
    }
    Settings::writeShipped(folder + QLatin1Char('/') + QLatin1String(Settings::FileName), QStringLiteral("pw"),
                           QString(), QString());
}

Window1Fixture::Window1Fixture()
{
    folders = std::make_unique<TestFolders>(sharedResources());
    application = std::make_unique<App>();
    dialogs = std::make_unique<RecordedDialogs>(DialogButton::Cancel);
    installTranslations();
    // The links are shared by the whole class, so leftovers are cleared before the window is made.
    // The new shutdown link counts calls instead of ending the test program.
    Window1::links() = Window1Links();
    Window1::links().shutdown = [this] { ++shutdowns; };
    window = std::make_unique<TestWindow1>();
}

Window1Fixture::~Window1Fixture()
{
    // The window goes while the links and the App still exist. The links are cleared next because
    // the shutdown one holds a pointer to this fixture. The folders are not reset here and so
    // outlast everything in this body.
    window.reset();
    Window1::links() = Window1Links();
    dialogs.reset();
    Strings::setTables({});
    application.reset();
}

void Window1Fixture::writeResources(const QString &folder)
{
    Window1Fixture_writeResources(folder);
}

void Window1Fixture::installTranslations()
{
    const QStringList keys = {"SEARCH_DOT_DOT_DOT",
                              "FOCUSED",
                              "BROAD",
                              "SELECT_LANGUAGE",
                              "FILE",
                              "EDIT",
                              "PRINT",
                              "QUIT",
                              "ABOUT_VINTORAL_PC",
                              "CHECK_FOR_UPDATES",
                              "ITEMS",
                              "INFORMATION",
                              "INTERACTIVE",
                              "CHARTS",
                              "PROTOCOLS",
                              "POINTS",
                              "SEE_ALSO_POSTERIOR_VIEW",
                              "SEE_ALSO_ANTERIOR_VIEW"};
    QHash<QString, Strings::Dictionary> tables;
    // The first two letters of the language mark each text, so a test can see which table was
    // used: a language called English would turn QUIT into En:QUIT.
    for (const QString &language : Strings::languageNames()) {
        Strings::Dictionary table;
        for (const QString &key : keys)
            table.insert(key, language.left(2) + QLatin1Char(':') + key);
        tables.insert(language, table);
    }
    Strings::setTables(tables);
}

// The section name is stored translated, so the translations must be installed before this is
// called. The returned pointer shares the item with App's list, so changes made through it are
// seen there. The list box is not refilled here.
std::shared_ptr<ListItem> Window1Fixture::addItem(const char *kindKey, qint64 id, const QString &name,
                                                  std::array<qint64, 4> pictures, bool custom)
{
    auto item = std::make_shared<ListItem>();
    item->Name = QStringLiteral("  ") + name;
    item->ItemType = Strings::translate(QString::fromLatin1(kindKey));
    item->ID = id;
    item->PictureIDs.assign(pictures[0], pictures[1], pictures[2], pictures[3]);
    item->isCustom = custom;
    app().ListItems.push_back(item);
    return item;
}

void Window1Fixture::addSampleItems()
{
    // The list is one flat sequence, so a section's items must be added straight after its header.
    // Starting from an empty list, Insomnia is at index 4 and the two points are at 6 and 7.
    for (const char *key : {"INFORMATION", "INTERACTIVE", "CHARTS", "PROTOCOLS", "POINTS"}) {
        auto header = std::make_shared<ListItem>();
        header->Name = Strings::translate(QString::fromLatin1(key));
        header->ItemType = ListItem::HeaderType;
        header->IsBold = true;
        app().ListItems.push_back(header);
        if (QLatin1String(key) == QLatin1String("PROTOCOLS"))
            addItem("PROTOCOLS", 3, QStringLiteral("Insomnia"));
        if (QLatin1String(key) == QLatin1String("POINTS")) {
            addItem("POINTS", 152, QStringLiteral("Shen Men"), {1, 1, 0, 0});
            // This custom point deliberately shares ID 152 with the built-in one, so the two can
            // be told apart only by isCustom, name and pictures.
            addItem("POINTS", 152, QStringLiteral("My Shen Men"), {0, 0, 2, 2}, true);
        }
    }
    fillList();
}

void Window1Fixture::fillList()
{
    window->FillNamesListBox(QString());
}

void Window1Fixture::select(qint64 row)
{
    itemList()->setListIndex(row);
}

void Window1Fixture::resizeContent(int width, int height)
{
    // The height outside the content is measured before resizing and added back: with a window of
    // 630 and content of 600, asking for 500 resizes the window to 530.
    const int bar = window->height() - window->content()->height();
    window->resize(width, height + bar);
    if (window->layout())
        window->layout()->activate();
    QCoreApplication::processEvents();
}

myIconCanvas *Window1Fixture::iconButton(const char *name) const
{
    return find<myIconCanvas>(name);
}

EventCanvas *Window1Fixture::canvas(const char *name) const
{
    return find<EventCanvas>(name);
}

ListBox *Window1Fixture::itemList() const
{
    return find<ListBox>("namesListbox");
}

// The handler is called without a mouse event, so hidden or disabled controls respond too. The
// result is the handler's own.
bool Window1Fixture::press(const char *name, qint64 x, qint64 y) const
{
    QWidget *control = find<QWidget>(name);
    std::function<bool(qint64, qint64)> handler;
    if (auto *button = qobject_cast<myIconCanvas *>(control))
        handler = button->mouseDown;
    else if (auto *area = qobject_cast<EventCanvas *>(control))
        handler = area->mouseDown;
    else if (auto *label = qobject_cast<EventLabel *>(control))
        handler = label->mouseDown;
    // Calling an empty std::function would throw, so a control without a handler is reported as a
    // test failure instead.
    if (!handler) {
        ADD_FAILURE() << name << " has no press handler";
        return false;
    }
    return handler(x, y);
}

// The timeout is emitted at once, whether or not the timer is running, and its running state is
// left alone.
void Window1Fixture::fire(const char *timerName) const
{
    if (QTimer *timer = find<QTimer>(timerName))
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

void Window1Fixture::choose(const char *menuItemName) const
{
    if (QAction *item = MenuBars::findItem(*window->menuBar(), QString::fromLatin1(menuItemName)))
        item->trigger();
    else
        ADD_FAILURE() << "the main window's menu bar has no " << menuItemName;
}

// The key goes to the window itself and not to the focused control. QWidget ignores keys it does
// not handle, so the result tells whether the window took it.
bool Window1Fixture::keyDown(Qt::Key key) const
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &event);
    return event.isAccepted();
}
