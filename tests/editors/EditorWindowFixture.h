#pragma once

#include "EditorFixture.h"

#include "editors/EarPreview.h"

#include "i18n/Strings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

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

    std::unique_ptr<Window> editor;
};
