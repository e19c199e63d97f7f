#pragma once

#include "EditorFixture.h"

#include "editors/EarPreview.h"

#include "i18n/Strings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <memory>

// One of the editor windows over the fixture's library: made, reset and
// shown before each test, its controls found by their design names.
template <typename Window> class EditorWindowFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        editor = std::make_unique<Window>(host);
        editor->ResetValues();
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    void TearDown() override { editor.reset(); }

    template <typename T = QWidget> T *control(const char *name) const
    {
        T *found = editor->template findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void press(const char *button) { QTest::mouseClick(control(button), Qt::LeftButton, {}, QPoint(40, 20)); }
    // The mouse moved over the ear canvas without a button held.
    void hover(QPoint at)
    {
        QWidget *canvas = control("Canvas1");
        QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    QColor shownAt(QPoint at) const { return editor->preview().frame().pixelColor(at); }
    // The canvas position of a picture pixel at zoom 5 with no pan (400 x 500 backgrounds).
    static QPoint canvasOf(int px, int py)
    {
        return {-25 + int(px * 427.0 / 400) + 1, -6 + int(py * 533.75 / 500) + 1};
    }
    static QString translated(const char *key) { return Strings::translate(QString::fromLatin1(key)); }

    // Coordinates as a damaged "custom.db" may store them, and whether a
    // marker then shows: a place far beyond any picture lies outside it (no
    // marker); a text that is no number reads as 0, the picture's edge, where
    // the part of the marker inside the picture shows.
    struct StoredPlace
    {
        const char *x;
        const char *y;
        bool drawn;
    };
    static constexpr StoredPlace DamagedPlaces[] = {
        {"9e99", "250", false},
        {"200", "9e99", false},
        {"-9e99", "250", false},
        {"200", "-9e99", false},
        {"9223372036854775807", "250", false},
        {"200", "-9223372036854775808", false},
        {"-9223372036854775808", "9223372036854775807", false},
        {"9223372036854775807", "-9223372036854775808", false},
        {"inf", "250", true},
        {"200", "-inf", true},
        {"nan", "nan", true},
        {"text", "250", true},
    };

    // The pixels of the shown picture whose colour is not `background` (its
    // outermost rows and columns left out, where the picture's edge blends
    // with the canvas), and the rectangle they span: the markers drawn on a
    // plain background.
    struct Drawn
    {
        int pixels = 0;
        QRect extent;
    };
    Drawn drawnOver(const QColor &background) const
    {
        const QImage frame = editor->preview().frame();
        Drawn drawn;
        const QRect picture = shownPicture().adjusted(1, 1, -1, -1) & frame.rect().adjusted(1, 1, -1, -1);
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x)
                if (frame.pixelColor(x, y) != background) {
                    ++drawn.pixels;
                    drawn.extent |= QRect(x, y, 1, 1);
                }
        return drawn;
    }
    // The side of the largest marker (the triangle, 26 picture pixels across)
    // on the canvas at the current zoom, with a pixel of outline on each side.
    int markerSpan() const { return int(std::ceil(26.0 * shownPicture().width() / BackgroundWidth)) + 2; }
    // Where the picture lies on the canvas at the current zoom and pan.
    QRect shownPicture() const
    {
        EarPreview &preview = editor->preview();
        const QImage &frame = preview.frame();
        const std::optional<DisplayRules::Placement> placed = EarCanvasRules::placement(
            frame.width(), frame.height(), BackgroundWidth, BackgroundHeight, preview.getZoomLevel(),
            preview.getCurrImageOffsetX(), preview.getCurrImageOffsetY());
        if (!placed)
            return {};
        const DisplayRules::DrawnRect r = DisplayRules::drawnRect(*placed);
        return {int(r.x), int(r.y), int(r.width), int(r.height)};
    }
    // The stored coordinates of a custom point, each as text with its type of value.
    QStringList storedPlace(qint64 id)
    {
        return firstRowTexts(custom().select(
            "SELECT x_coord, typeof(x_coord), y_coord, typeof(y_coord) FROM PointInfoCustom WHERE id = ?", {id}));
    }

    std::unique_ptr<Window> editor;
};
