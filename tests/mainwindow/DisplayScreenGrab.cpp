// A tool for looking at the item display of the running program: starts the
// program as main.cpp does, waits for the main window, then selects an
// interactive map (and clicks one of its points), a protocol, a point and a
// chart, zooms and pans, and saves a picture of the window after each step.
//
//   display-screen-grab <output folder>
//   display-screen-grab <output folder> tour <search text>...
//       the toolbar tour instead: a protocol with both surfaces flipped,
//       turned, with its text hidden and shown, the zones and their arrows,
//       then each search text typed into the search field, at the focused
//       and the broad end, and the search cleared again; a text
//       "lang:<name>" chooses that language from the pop-up instead, and
//       "size:<width>x<height>" resizes the window's content area.
//   display-screen-grab <output folder> look <step>...
//       one picture after each step: "size:<width>x<height>" and
//       "lang:<name>" as in the tour, "item:<name>" selects the item of that
//       name ("item:information" the information page), "text" clicks the
//       show-text button.
//
// Run it under a virtual display with a throw-away home, for example
//   xvfb-run -a -s "-screen 0 1440x900x24" env HOME=/tmp/h XDG_RUNTIME_DIR=/tmp/h/run display-screen-grab out
// Prints one line per picture; exits 0 when every step found its item.

#include "ProgramScreenGrab.h"

#include "mainwindow/Window1.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// A control of the main window by its design name (objectName).
template <typename T> T *find(const char *name)
{
    return window1().findChild<T *>(QString::fromLatin1(name));
}
ListBox *itemList()
{
    return find<ListBox>("namesListbox");
}
EventCanvas *canvas(const char *name)
{
    return find<EventCanvas>(name);
}
myIconCanvas *iconButton(const char *name)
{
    return find<myIconCanvas>(name);
}

// The first row whose item is of that kind and passes the test.
qint64 rowOf(Window1 &w, ListItem::Kind kind, const std::function<bool(const ListItem &)> &accept)
{
    for (qint64 row = 0; row < itemList()->ListCount(); ++row) {
        const ListItem *item = w.itemAtRow(row);
        if (item && item->kind() == kind && accept(*item))
            return row;
    }
    return -1;
}

bool hasPicture(const ListItem &item)
{
    for (qint64 id : item.PictureIDs.values())
        if (id != 0)
            return true;
    return false;
}

void settle(int ms = 150)
{
    QTest::qWait(ms);
}

class Script
{
public:
    explicit Script(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

    int run(Window1 &w)
    {
        w.raise();
        w.activateWindow();
        settle(500);
        save(w, "0-start"); // the item the program opened on

        const qint64 map = rowOf(w, ListItem::Kind::Interactive, [](const ListItem &) { return true; });
        if (select(w, map, "1-interactive-map")) {
            // A click on the middle of the map's first point names it.
            const std::vector<PointDescriptor> boxes = app().currImagePointDescriptors;
            if (!boxes.empty()) {
                const QPoint at = canvasPoint(boxes[boxes.size() / 2]);
                QTest::mouseClick(canvas("Canvas1"), Qt::LeftButton, Qt::NoModifier, at);
                settle();
                save(w, "2-interactive-map-click");
            } else {
                std::printf("the interactive map has no point boxes\n");
                ++failures_;
            }
        }
        const qint64 protocol = rowOf(w, ListItem::Kind::Protocol, hasPicture);
        if (select(w, protocol, "3-protocol")) {
            // The frequency zones over the ear, their legend in the description.
            QTest::mouseClick(iconButton("freqZoneIcon"), Qt::LeftButton);
            settle();
            save(w, "3-protocol-zones");
            QTest::mouseClick(iconButton("freqZoneIcon"), Qt::LeftButton);
            settle();
        }
        const qint64 point = rowOf(w, ListItem::Kind::Point, hasPicture);
        select(w, point, "4-point");
        const qint64 chart = rowOf(w, ListItem::Kind::Chart, [](const ListItem &item) {
            return hasPicture(item) && !item.Name.contains(QLatin1String("Frequency"));
        });
        if (select(w, chart, "5-chart")) {
            // Zoom in three steps, then pan the picture left and up by dragging.
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(canvas("zoomInIcon"), Qt::LeftButton);
            settle();
            const QPoint from = canvas("Canvas1")->rect().center();
            QTest::mousePress(canvas("Canvas1"), Qt::LeftButton, Qt::NoModifier, from);
            for (int step = 1; step <= 4; ++step) {
                QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(25 * step, 25 * step)),
                                 canvas("Canvas1")->mapToGlobal(QPointF(from - QPoint(25 * step, 25 * step))),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(canvas("Canvas1"), &move);
                settle(120);
            }
            QTest::mouseRelease(canvas("Canvas1"), Qt::LeftButton, Qt::NoModifier, from - QPoint(100, 100));
            settle();
            save(w, "6-chart-zoomed-panned");
            find<QSlider>("EarZoomSlider")->setValue(0);
        }
        const qint64 information =
            rowOf(w, ListItem::Kind::Header, [](const ListItem &item) { return item.isInformationPage(); });
        select(w, information, "7-information");
        return failures_;
    }

private:
    bool select(Window1 &w, qint64 row, const char *name)
    {
        if (row < 0) {
            std::printf("%s: no such item in the list\n", name);
            ++failures_;
            return false;
        }
        itemList()->setListIndex(row);
        itemList()->scrollToItem(itemList()->item(int(row), 0));
        settle();
        save(w, name);
        return true;
    }

    static QPoint canvasPoint(const PointDescriptor &box)
    {
        const App &a = app();
        const double sx = double(a.currImageDrawWidth) / a.currImage.width();
        const double sy = double(a.currImageDrawHeight) / a.currImage.height();
        return QPoint(int(a.currImageDrawX + (box.x + box.width / 2.0) * sx),
                      int(a.currImageDrawY + (box.y + box.height / 2.0) * sy));
    }

    void save(Window1 &w, const char *name)
    {
        const QString file = folder_ + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        const bool ok = ProgramScreenGrab::saveScreen(file, QRect(w.mapToGlobal(QPoint(0, 0)), w.size()), w.screen());
        const ListItem *item = w.selectedItem();
        std::printf("%s %s: %s, %zu point boxes, drawn at %lld,%lld %lldx%lld\n", ok ? "saved" : "NOT SAVED",
                    qPrintable(file), item ? qPrintable(item->Name.trimmed()) : "(no item)",
                    app().currImagePointDescriptors.size(), app().currImageDrawX, app().currImageDrawY,
                    app().currImageDrawWidth, app().currImageDrawHeight);
        if (!ok)
            ++failures_;
    }

    QString folder_;
    int failures_ = 0;
    friend class Tour;
    friend class Look;
};

// The toolbar and the search, driven as the user would with the mouse and keys.
class Tour
{
public:
    Tour(QString folder, QStringList searches) : script_(std::move(folder)), searches_(std::move(searches)) {}

    int run(Window1 &w)
    {
        w.raise();
        w.activateWindow();
        settle(500);
        // A protocol with pictures of both surfaces, so that every button shows.
        const qint64 protocol = rowOf(w, ListItem::Kind::Protocol, [](const ListItem &item) {
            return (item.HasAntLeft() || item.HasAntRight()) && (item.HasPostLeft() || item.HasPostRight());
        });
        if (script_.select(w, protocol, "t1-protocol")) {
            click(iconButton("FlipButton"), w, "t2-flipped");
            click(iconButton("AntPostIcon"), w, "t3-other-surface");
            click(iconButton("AntPostIcon"), w, "t4-surface-back");
            click(iconButton("ShowTextButton"), w, "t5-text-hidden");
            click(iconButton("FlipButton"), w, "t6-text-hidden-flipped-back");
            click(iconButton("ShowTextButton"), w, "t7-text-shown");
            click(iconButton("freqZoneIcon"), w, "t8-zones");
            click(iconButton("freqZoneNextIcon"), w, "t9-zones-next");
            click(iconButton("freqZonePrevIcon"), w, "t10-zones-prev");
            click(iconButton("freqZonePrevIcon"), w, "t11-zones-prev-again");
            click(iconButton("freqZoneIcon"), w, "t12-zones-off");
        }
        int n = 13;
        for (const QString &text : searches_) {
            if (text.startsWith(QLatin1String("size:"))) {
                // The window's content area resized, as by dragging its corner.
                const QStringList sides = text.mid(5).split(QLatin1Char('x'));
                const int bar = w.height() - w.content()->height();
                w.resize(sides.value(0).toInt(), sides.value(1).toInt() + bar);
                settle(300);
                script_.save(w, qPrintable(QStringLiteral("t%1-size").arg(n++)));
                continue;
            }
            if (text.startsWith(QLatin1String("lang:"))) {
                // The language pop-up, as the user chooses from it.
                const int index = find<QComboBox>("PopupMenu1")->findText(text.mid(5));
                find<QComboBox>("PopupMenu1")->setCurrentIndex(index);
                emit find<QComboBox>("PopupMenu1")->activated(index);
                settle(500);
                script_.save(w, qPrintable(QStringLiteral("t%1-language").arg(n++)));
                continue;
            }
            QTest::mouseClick(find<QLineEdit>("SearchBox"), Qt::LeftButton);
            find<QLineEdit>("SearchBox")->selectAll();
            QTest::keyClick(find<QLineEdit>("SearchBox"), Qt::Key_Backspace);
            type(find<QLineEdit>("SearchBox"), text);
            settle();
            script_.save(w, qPrintable(QStringLiteral("t%1-search-%2").arg(n++).arg(text)));
            find<QSlider>("broadFocusedSlider")->setValue(0);
            settle();
            script_.save(w, qPrintable(QStringLiteral("t%1-search-%2-focused").arg(n++).arg(text)));
            find<QSlider>("broadFocusedSlider")->setValue(3);
            settle();
            script_.save(w, qPrintable(QStringLiteral("t%1-search-%2-broad").arg(n++).arg(text)));
            find<QSlider>("broadFocusedSlider")->setValue(1);
            if (itemList()->ListCount() > 5) {
                itemList()->setListIndex(5);
                settle();
                script_.save(w, qPrintable(QStringLiteral("t%1-search-%2-selected").arg(n++).arg(text)));
            }
        }
        QTest::mouseClick(iconButton("ClearSearchIcon"), Qt::LeftButton);
        settle();
        script_.save(w, qPrintable(QStringLiteral("t%1-search-cleared").arg(n++)));
        return script_.failures_;
    }

private:
    // Types the text a character at a time, accented letters included.
    static void type(QWidget *field, const QString &text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &release);
        }
    }

    void click(QWidget *button, Window1 &w, const char *name)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        script_.save(w, name);
    }

    Script script_;
    QStringList searches_;
};

// A few chosen views: window sizes, languages, items and the text pane.
class Look
{
public:
    Look(QString folder, QStringList steps) : script_(std::move(folder)), steps_(std::move(steps)) {}

    int run(Window1 &w)
    {
        w.raise();
        w.activateWindow();
        settle(500);
        int n = 1;
        for (const QString &step : steps_) {
            const QString name = QStringLiteral("l%1-%2").arg(n++).arg(fileName(step));
            if (step.startsWith(QLatin1String("size:"))) {
                const QStringList sides = step.mid(5).split(QLatin1Char('x'));
                const int bar = w.height() - w.content()->height();
                w.resize(sides.value(0).toInt(), sides.value(1).toInt() + bar);
                settle(300);
            } else if (step.startsWith(QLatin1String("lang:"))) {
                const int index = find<QComboBox>("PopupMenu1")->findText(step.mid(5));
                find<QComboBox>("PopupMenu1")->setCurrentIndex(index);
                emit find<QComboBox>("PopupMenu1")->activated(index);
                settle(500);
            } else if (step.startsWith(QLatin1String("item:"))) {
                script_.select(w, rowNamed(w, step.mid(5)), qPrintable(name)); // saves the picture
                continue;
            } else if (step == QLatin1String("text")) {
                QTest::mouseClick(iconButton("ShowTextButton"), Qt::LeftButton);
                settle(300);
            } else {
                std::printf("%s: unknown step\n", qPrintable(step));
                ++script_.failures_;
                continue;
            }
            script_.save(w, qPrintable(name));
        }
        return script_.failures_;
    }

private:
    static qint64 rowNamed(Window1 &w, const QString &name)
    {
        if (name == QLatin1String("information"))
            return rowOf(w, ListItem::Kind::Header, [](const ListItem &item) { return item.isInformationPage(); });
        for (qint64 row = 0; row < itemList()->ListCount(); ++row) {
            const ListItem *item = w.itemAtRow(row);
            if (item && item->Name.trimmed() == name)
                return row;
        }
        return -1;
    }
    static QString fileName(const QString &step)
    {
        QString name = step;
        for (QChar &c : name)
            if (!c.isLetterOrNumber())
                c = QLatin1Char('-');
        return name;
    }

    Script script_;
    QStringList steps_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = qtApp.arguments();
    const bool tour = args.size() >= 3 && args[2] == QLatin1String("tour");
    const bool look = args.size() >= 3 && args[2] == QLatin1String("look");
    if (args.size() != 2 && !tour && !look) {
        std::fprintf(stderr, "usage: display-screen-grab <output folder> [tour <search text>... | look <step>...]\n");
        return 2;
    }

    App application;
    ProgramScreenGrab::start(application);

    Script script(args[1]);
    Tour toolbarTour(args[1], args.mid(3));
    Look views(args[1], args.mid(3));
    return ProgramScreenGrab::runOnMainWindow(qtApp, [&](Window1 &w) {
        return look ? views.run(w) : tour ? toolbarTour.run(w) : script.run(w);
    });
}
