// A tool for looking at the editors in the running program: starts the program
// as main.cpp does, waits for the main window, then drives the add and edit
// commands and the point editor (a click on the ear, the map's points and a
// hover, the mirror, the other surface, a save), the protocol editor (a save,
// then a rename of the saved copy found by a search), then both editors on a
// point stored far beyond the ear, and saves a picture of the screen after
// each step.
//
//   editor-screen-grab <output folder> [<language>]
//
// Run it under a virtual display with a throw-away home, for example
//   xvfb-run -a -s "-screen 0 1440x900x24" env HOME=/tmp/h XDG_RUNTIME_DIR=/tmp/h/run editor-screen-grab out
// Prints one line per picture; exits 0 when every step ran.

#include "ProgramScreenGrab.h"

#include "editors/EarPreview.h"
#include "editors/EditorCommands.h"
#include "editors/ModifyPointWindow.h"
#include "editors/ModifyProtocolWindow.h"

#include "mainwindow/CanvasRules.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "platform/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QWidget *mainControl(const char *name)
{
    return window1().content()->findChild<QWidget *>(QString::fromLatin1(name));
}

QWidget *editorControl(const char *name)
{
    return EditorCommands::modifyPointWindow().findChild<QWidget *>(QString::fromLatin1(name));
}

QWidget *protocolControl(const char *name)
{
    return EditorCommands::modifyProtocolWindow().findChild<QWidget *>(QString::fromLatin1(name));
}

// Clicks the add or remove icon of a row of one of the protocol editor's lists.
void clickListIcon(const char *list, qint64 row)
{
    auto *box = static_cast<ListBox *>(protocolControl(list));
    if (!box || row < 0 || row >= box->ListCount())
        return;
    const QModelIndex index = box->model()->index(int(row), 0);
    box->scrollTo(index);
    const QRect cell = box->visualRect(index);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(cell.x() + 10, cell.center().y()));
}

// The row of the protocol with the most points in the main list.
qint64 largestProtocolRow()
{
    qint64 best = -1;
    size_t most = 0;
    Window1 &w = window1();
    for (qint64 row = 0; row < w.content()->findChild<ListBox *>(QStringLiteral("namesListbox"))->ListCount(); ++row) {
        const ListItem *item = w.itemAtRow(row);
        if (!item || item->kind() != ListItem::Kind::Protocol)
            continue;
        const size_t points = item->getProtocolPoints().value_or(ListItemList()).size();
        if (points > most) {
            most = points;
            best = row;
        }
    }
    return best;
}

void press(QWidget *control, QPoint at = QPoint(40, 20))
{
    if (control)
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
}

void hover(QWidget *control, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), control->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

class Script
{
public:
    explicit Script(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

    void add(std::function<void()> step, const char *picture = nullptr)
    {
        steps_.push_back({std::move(step), picture});
    }

    // Runs one step every 600 ms, also while a modal window or a menu runs.
    void start()
    {
        timer_.setInterval(600);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (next_ >= steps_.size()) {
                timer_.stop();
                QApplication::exit(0);
                return;
            }
            const Step &step = steps_[next_++];
            // A step may run a modal window or a menu: from a timer of its own,
            // so that this one goes on ticking (timers do not fire within their
            // own handler).
            QTimer::singleShot(0, step.action);
            if (step.picture)
                QTimer::singleShot(300, [this, name = step.picture] { save(name); });
        });
        timer_.start();
    }

private:
    struct Step
    {
        std::function<void()> action;
        const char *picture;
    };
    void save(const char *name)
    {
        const QString path = folder_ + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        ProgramScreenGrab::saveScreen(path);
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
    }

    QString folder_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    QTimer timer_;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: editor-screen-grab <output folder> [<language>]\n");
        return 2;
    }
    App application;
    EditorCommands::connect(Window1::links());
    ProgramScreenGrab::start(application);

    Script script(args[1]);
    const QString language = args.value(2);
    script.add([] {}); // the splash's time
    script.add([] {});
    script.add([] {});
    script.add([] {});
    script.add([language] {
        // The main window's language pop-up reloads everything in that language.
        if (auto *languages = qobject_cast<QComboBox *>(mainControl("PopupMenu1")))
            if (const int index = languages->findText(language); !language.isEmpty() && index >= 0) {
                languages->setCurrentIndex(index);
                Q_EMIT languages->activated(index);
            }
    });
    script.add([] {});
    // The add command's pop-up menu, then the editor for a new point.
    script.add([] { press(mainControl("AddNewItemIcon"), QPoint(12, 12)); }, "1-add-menu");
    script.add(
        [] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                press(menu, menu->actionGeometry(menu->actions().at(0)).center());
        },
        "2-new-point");
    script.add([] { press(editorControl("Canvas1"), QPoint(200, 250)); }, "3-placed");
    script.add([] { static_cast<QComboBox *>(editorControl("PointTypePopupMenu"))->setCurrentIndex(1); }, "4-type");
    script.add(
        [] {
            auto *description = editorControl("PointDescriptionField");
            description->setFocus();
            // A text with "<" and ">" in it, which the description shows as typed.
            QTest::keyClicks(description, QStringLiteral("Use when BP < 140 and HR > 60 only."));
            QTest::keyClick(description, Qt::Key_Return);
            QTest::keyClicks(description, QStringLiteral("Calms the mind; a gentle presure helps."));
        },
        "4b-description");
    script.add(
        [] {
            // The spelling menu of the misspelt word.
            auto *description = static_cast<QPlainTextEdit *>(editorControl("PointDescriptionField"));
            QTextCursor word(description->document());
            word.setPosition(int(description->toPlainText().indexOf(QStringLiteral("presure"))) + 2);
            const QPoint at = description->cursorRect(word).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, description->viewport()->mapToGlobal(at));
            QApplication::sendEvent(description->viewport(), &event);
        },
        "4c-spelling-menu");
    script.add([] {
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    });
    script.add([] { press(editorControl("HideShowAllIcon")); }, "5-all-points");
    script.add(
        [] {
            // Over the first of the map's points.
            EarPreview &preview = EditorCommands::modifyPointWindow().preview();
            const std::vector<PointDescriptor> &boxes = preview.backgrounds().mapBoxes(preview.surface());
            if (boxes.empty())
                return;
            const PointDescriptor &box = boxes.front();
            auto *canvas = editorControl("Canvas1");
            for (int y = 0; y < canvas->height(); ++y)
                for (int x = 0; x < canvas->width(); ++x) {
                    const auto pixel = preview.TranslateClickToImageCoords(x, y);
                    if (pixel && CanvasRules::insideBox(box, {pixel->x, pixel->y})) {
                        hover(canvas, QPoint(x, y));
                        return;
                    }
                }
        },
        "6-hover");
    script.add([] { press(editorControl("FlipButton")); }, "7-mirrored");
    script.add([] { press(editorControl("AntPostIcon")); }, "8-posterior");
    script.add([] { press(editorControl("zoomInIcon"), QPoint(12, 12)); }, "9-zoomed");
    script.add(
        [] {
            static_cast<QLineEdit *>(editorControl("PointNameInputField"))
                ->setText(QStringLiteral("My <b>own</b> point"));
            press(editorControl("SaveIcon"));
        },
        "10-saved");
    script.add([] { press(mainControl("editThisItemIcon"), QPoint(12, 12)); }, "11-edit");
    script.add([] { press(editorControl("CancelIcon")); }, "12-cancelled");
    script.add([] { press(mainControl("deleteThisItemIcon"), QPoint(12, 12)); }, "13-delete");
    script.add(
        [] {
            // Kept: the confirmation's second button.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                if (box->buttons().size() == 2)
                    box->buttons().at(1)->click();
        },
        "13b-kept");
    script.add([] { press(mainControl("deleteThisItemIcon"), QPoint(12, 12)); }, "13c-delete-again");
    script.add(
        [] {
            // Escape closes the confirmation and keeps the point too.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
        },
        "13d-escaped");
    // The protocol editor on the largest protocol of the list.
    script.add([] { window1().selectRow(largestProtocolRow()); }, "14-protocol");
    script.add([] { press(mainControl("editThisItemIcon"), QPoint(12, 12)); }, "15-protocol-editor");
    script.add([] { clickListIcon("LibraryListbox", 3); }, "16-point-added");
    script.add(
        [] {
            ModifyProtocolWindow &editor = EditorCommands::modifyProtocolWindow();
            if (editor.currImagePointDescriptors().empty())
                return;
            const CustomPointDescriptor &point = editor.currImagePointDescriptors().front();
            auto *canvas = protocolControl("Canvas1");
            for (int y = 0; y < canvas->height(); ++y)
                for (int x = 0; x < canvas->width(); ++x) {
                    const auto pixel = editor.preview().TranslateClickToImageCoords(x, y);
                    if (pixel && EarCanvasRules::insideCentredBox(point.x, point.y, 8, 8, pixel->x, pixel->y)) {
                        hover(canvas, QPoint(x, y));
                        return;
                    }
                }
        },
        "17-protocol-hover");
    script.add([] { press(protocolControl("AntPostIcon")); }, "18-protocol-posterior");
    script.add([] { clickListIcon("IncludedPointsListbox", 0); }, "19-point-removed");
    script.add([] { press(protocolControl("SaveIcon")); }, "20-protocol-saved");
    // The saved copy found by a search, renamed so that the search no longer
    // finds it: the search gives way and the list shows the copy's row.
    script.add([] { static_cast<QLineEdit *>(mainControl("SearchBox"))->setText(QStringLiteral("Modified")); },
               "21-searched");
    script.add([] { press(mainControl("editThisItemIcon"), QPoint(12, 12)); }, "22-protocol-editor-again");
    script.add(
        [] {
            static_cast<QLineEdit *>(protocolControl("ProtocolNameInputField"))
                ->setText(QStringLiteral("Restful Nights"));
            press(protocolControl("SaveIcon"));
        },
        "23-renamed-search-cleared");
    // A point of a damaged "custom.db", stored far beyond any picture: the
    // main window, the point editor and the protocol editor each show it
    // outside the ear (nothing of it drawn).
    script.add(
        [] {
            static_cast<QLineEdit *>(mainControl("SearchBox"))->clear();
            Database &db = app().customDataDB;
            if (!db.execute("INSERT INTO PointInfoCustom (name, description, tcm, aka, emotions, point_type, "
                            "is_posterior, x_coord, y_coord) VALUES ('Far Point', '', '', '', '', '2', '0', "
                            "'9e99', '-9e99')"))
                return;
            PointDescriptor far;
            far.id = db.lastRowID();
            far.name = QStringLiteral("Far Point");
            far.isCustom = true;
            window1().loadListDataFromDisk();
            window1().SelectPoint(far);
        },
        "24-far-point");
    script.add([] { press(mainControl("editThisItemIcon"), QPoint(12, 12)); }, "25-far-point-editor");
    script.add([] { press(editorControl("CancelIcon")); });
    script.add([] { press(mainControl("AddNewItemIcon"), QPoint(12, 12)); });
    script.add([] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            press(menu, menu->actionGeometry(menu->actions().at(1)).center());
    });
    script.add(
        [] {
            auto *library = static_cast<ListBox *>(protocolControl("LibraryListbox"));
            for (qint64 row = 0; library && row < library->ListCount(); ++row)
                if (library->Cell(row, 0).trimmed() == QLatin1String("Far Point"))
                    clickListIcon("LibraryListbox", row);
        },
        "26-far-point-protocol-editor");
    script.add([] { press(protocolControl("CancelIcon")); }, "27-far-point-cancelled");
    script.start();
    return qtApp.exec();
}
