// A tool for looking at the item display of the running program: starts the
// program as main.cpp does, waits for the main window, then selects an
// interactive map (and clicks one of its points), a protocol, a point and a
// chart, zooms and pans, and saves a picture of the window after each step.
//
//   display-screen-grab <output folder>
//
// Run it under a virtual display with a throw-away home, for example
//   xvfb-run -a -s "-screen 0 1440x900x24" env HOME=/tmp/h XDG_RUNTIME_DIR=/tmp/h/run display-screen-grab out
// Prints one line per picture; exits 0 when every step found its item.

#include "mainwindow/Window1.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "app/MainWindowHost.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// The first row whose item is of that kind and passes the test.
qint64 rowOf(Window1 &w, ListItem::Kind kind, const std::function<bool(const ListItem &)> &accept)
{
    for (qint64 row = 0; row < w.namesListbox->ListCount(); ++row) {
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
                QTest::mouseClick(w.Canvas1, Qt::LeftButton, Qt::NoModifier, at);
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
            QTest::mouseClick(w.freqZoneIcon, Qt::LeftButton);
            settle();
            save(w, "3-protocol-zones");
            QTest::mouseClick(w.freqZoneIcon, Qt::LeftButton);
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
                QTest::mouseClick(w.zoomInIcon, Qt::LeftButton);
            settle();
            const QPoint from = w.Canvas1->rect().center();
            QTest::mousePress(w.Canvas1, Qt::LeftButton, Qt::NoModifier, from);
            for (int step = 1; step <= 4; ++step) {
                QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(25 * step, 25 * step)),
                                 w.Canvas1->mapToGlobal(QPointF(from - QPoint(25 * step, 25 * step))), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(w.Canvas1, &move);
                settle(120);
            }
            QTest::mouseRelease(w.Canvas1, Qt::LeftButton, Qt::NoModifier, from - QPoint(100, 100));
            settle();
            save(w, "6-chart-zoomed-panned");
            w.EarZoomSlider->setValue(0);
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
        w.namesListbox->setListIndex(row);
        w.namesListbox->scrollToItem(w.namesListbox->item(int(row), 0));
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
        // What the display shows, not a fresh rendering of the window.
        QCoreApplication::processEvents();
        QScreen *screen = w.screen();
        const QRect area(w.mapToGlobal(QPoint(0, 0)), w.size());
        const bool ok =
            screen && screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file, "PNG");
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
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: display-screen-grab <output folder>\n");
        return 2;
    }

    App application;
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    application.Event_Open();

    Script script(QString::fromLocal8Bit(argv[1]));
    int result = 1;
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        waited += 100;
        if (waited > 30000) {
            std::printf("the main window did not open\n");
            qtApp.exit(1);
            return;
        }
        if (!window1Exists() || !window1().isVisible() || window1().namesListbox->ListCount() == 0)
            return;
        poll.stop();
        result = script.run(window1());
        window1().close();
        qtApp.exit(result);
    });
    poll.start(100);
    qtApp.exec();
    return result;
}
