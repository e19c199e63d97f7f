/*
 * Drives the point editor through its child widgets, as a user would, and checks four things: the
 * widgets, the record behind the form, the rows written to the user's database and what the
 * recording host was asked. Each test starts with a freshly reset and shown editor at zoom 5, and
 * most then load a listed point, click the canvas or type into a field before pressing a button. A
 * successful save hides the editor, reloads the list once and selects the saved point, while a
 * refused one leaves all of that undone. Tests that open several points in turn must therefore
 * reset the editor between them, and show it again after a save or cancel.
 */
#include "EditorWindowFixture.h"

#include "contentgen/ContentSchema.h"

#include "editors/EarCanvasRules.h"
#include "editors/EarPreview.h"
#include "editors/ModifyPointWindow.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "i18n/Strings.h"
#include "resources/NamedPictures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

namespace {

// Adds shortcuts for the controls used most and for reading the custom table back. Rows are read
// with plain SQL instead of through the editor, so a wrong value in the form cannot hide a wrong
// value in the file.
class ModifyPointWindowTest : public EditorWindowFixture<ModifyPointWindow>
{
protected:
    EventCanvas *canvas() const { return control<EventCanvas>("Canvas1"); }
    // Presses and releases at one position, with no move between, which the editor takes as
    // placing the point; a press followed by a move is a drag and places nothing.
    void clickCanvas(QPoint at) { QTest::mouseClick(canvas(), Qt::LeftButton, {}, at); }

    // Qt emits textChanged but not textEdited for a text set this way, so code listening only for
    // typed edits would not notice it.
    void setName(const QString &name) { control<QLineEdit>("PointNameInputField")->setText(name); }
    // Takes the zero-based row of the pop-up. The stored type is one higher: row 2 is saved as
    // type 3.
    void setType(int row) { control<QComboBox>("PointTypePopupMenu")->setCurrentIndex(row); }

    // Every column of a custom point's row as text.
    QStringList storedRow(qint64 id)
    {
        // Tests index into this column order: value(0) is the name and mid(4) is the pair of
        // coordinates, x before y. The list is empty when the row does not exist or the select
        // fails.
        return firstRowTexts(custom().select("SELECT name, description, point_type, is_posterior, x_coord, "
                                             "y_coord FROM PointInfoCustom WHERE id = ?",
                                             {id}));
    }
    // A failed select gives -1, so a missing table cannot pass for an empty one in a comparison
    // with 0.
    qint64 storedCount() { return countOf(custom().select("SELECT count(*) AS n FROM PointInfoCustom")); }
};

// Pins the layout to fixed pixels. The canvas size matters beyond looks: the click positions and
// expected picture pixels in the other tests are worked out for a canvas of 377 x 520, so changing
// it changes their numbers too.
TEST_F(ModifyPointWindowTest, TheWindowAndItsTwentyTwoControlsStandAtTheirDesignFrames)
{
    EXPECT_EQ(editor->size(), QSize(800, 643));
    EXPECT_TRUE(editor->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(editor->isModal());
    const struct
    {
        const char *name;
        QRect frame;
    } controls[] = {
        {"Canvas1", {18, 37, 377, 520}},
        {"InstructionsLabel", {407, 37, 372, 44}},
        {"PointNameLabel", {408, 93, 372, 20}},
        {"PointNameInputField", {408, 115, 371, 22}},
        {"PointDescriptionLabel", {408, 197, 372, 20}},
        {"PointDescriptionField", {408, 219, 371, 57}},
        {"TCMLabel", {408, 290, 372, 20}},
        {"PointTCMField", {407, 314, 371, 57}},
        {"PointAKALabel", {408, 383, 372, 20}},
        {"PointAKAField", {408, 405, 371, 57}},
        {"PointEmotionsLabel", {408, 477, 372, 20}},
        {"PointEmotionsField", {407, 499, 371, 57}},
        {"PointTypelabel", {408, 143, 372, 20}},
        {"PointTypePopupMenu", {407, 166, 371, 20}},
        {"SaveIcon", {685, 568, 95, 55}},
        {"CancelIcon", {578, 568, 95, 55}},
        {"AntPostIcon", {300, 568, 95, 55}},
        {"zoomInIcon", {189, 10, 25, 25}},
        {"EarZoomSlider", {48, 11, 137, 23}},
        {"zoomOutIcon", {18, 10, 25, 25}},
        {"HideShowAllIcon", {193, 568, 95, 55}},
        {"FlipButton", {86, 568, 95, 55}},
    };
    for (const auto &c : controls) {
        const QWidget *w = control(c.name);
        // Stops the test before the null pointer is used; the lookup has already reported the
        // missing name.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), c.frame) << c.name;
        EXPECT_EQ(w->parentWidget(), editor.get()) << c.name;
    }
    const auto *slider = control<QSlider>("EarZoomSlider");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->pageStep(), 20);

    // The Tab key walks the inputs in the design's order.
    const char *order[] = {"PointNameInputField", "PointTypePopupMenu", "PointDescriptionField", "PointTCMField",
                           "PointAKAField",       "PointEmotionsField", "EarZoomSlider"};
    // Follows Qt's focus chain, which is a ring holding every widget of the window, and skips
    // those that Tab does not stop at, such as labels. Coming back to the starting widget ends the
    // walk, so it finishes even when nothing else takes the focus.
    auto nextTabStop = [](QWidget *from) {
        QWidget *next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    // Compares neighbouring pairs, hence the bound of one less than the length: seven names make
    // six steps.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(nextTabStop(control(order[i]))->objectName(), QString::fromLatin1(order[i + 1])) << order[i];
}

// Checks the state the other tests start from. The record must already agree with the form before
// anything is touched: row 0 of the pop-up goes with type 1, and the id of 0 marks a point that
// has no row yet.
TEST_F(ModifyPointWindowTest, AResetEditorShowsANewPointOnTheBareAnteriorEarAtZoomFive)
{
    EXPECT_EQ(control<QLineEdit>("PointNameInputField")->text(), translated("NEW_POINT"));
    for (const char *field : {"PointDescriptionField", "PointTCMField", "PointAKAField", "PointEmotionsField"})
        EXPECT_TRUE(control<QPlainTextEdit>(field)->toPlainText().isEmpty()) << field;
    EXPECT_EQ(control<QSlider>("EarZoomSlider")->value(), 5);
    EXPECT_EQ(control<QComboBox>("PointTypePopupMenu")->count(), 3);
    EXPECT_EQ(control<QComboBox>("PointTypePopupMenu")->currentIndex(), 0);

    const CustomPointDescriptor &point = editor->currCustomPoint();
    EXPECT_EQ(point.id, 0);
    EXPECT_EQ(point.name, translated("NEW_POINT")) << "the record equals the form";
    EXPECT_EQ(point.pointType, 1);
    EXPECT_EQ(point.IsPosterior, QStringLiteral("0"));
    EXPECT_EQ(shownAt({188, 400}), QColor(200, 230, 200)) << "the anterior ear";
    EXPECT_EQ(shownAt({150, 270}), QColor(200, 230, 200)) << "without Alpha's marker";
    EXPECT_EQ(shownAt({0, 0}), QColor(Qt::black)) << "framed";
}

// Tells a click from a drag by their effect on the record, then checks the zoom buttons.
TEST_F(ModifyPointWindowTest, AClickPlacesThePointAndADragOnlyPans)
{
    clickCanvas({100, 200});
    // A reference into the editor, so the later checks read the record as it is after the drag,
    // not a copy from before it.
    const CustomPointDescriptor &point = editor->currCustomPoint();
    // At zoom 5 the 400 x 500 picture is drawn about 427 x 533.75 with its corner near (-25, -6).
    // The click at (100, 200) is thus 125 and 206 into it: 125 * 400 / 427 = 117.1 and 206 * 500 /
    // 533.75 = 192.97, both cut down to whole pixels.
    EXPECT_EQ(point.x, 117);
    EXPECT_EQ(point.y, 192);
    EXPECT_EQ(point.width, 10);
    EXPECT_EQ(point.height, 10);
    EXPECT_EQ(shownAt({100, 200}), QColor(255, 0, 0)) << "the red marker is drawn where it was clicked";

    // Zoomed in so that the picture can move up and down.
    control<QSlider>("EarZoomSlider")->setValue(30);
    // Read after the zoom, since only the change made by the drag is of interest.
    const qint64 x = editor->preview().getCurrImageOffsetX();
    QTest::mousePress(canvas(), Qt::LeftButton, {}, {200, 300});
    // A move is caused by no button, but lists the left one as held; the held button is what makes
    // this a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(203, 300), canvas()->mapToGlobal(QPointF(203, 300)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &move);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {203, 300});
    // The offset runs against the mouse: three pixels to the right lower it by three.
    EXPECT_EQ(editor->preview().getCurrImageOffsetX(), x - 3);
    EXPECT_EQ(point.x, 117) << "a drag places nothing";
    EXPECT_EQ(point.y, 192);

    // The zoom buttons step the slider by ten.
    press("zoomOutIcon");
    EXPECT_EQ(control<QSlider>("EarZoomSlider")->value(), 20);
    press("zoomInIcon");
    press("zoomInIcon");
    EXPECT_EQ(control<QSlider>("EarZoomSlider")->value(), 40);
}

// Counts redraws during a drag, where a step that changes both slider and view could easily draw
// twice, and a repeated position should not draw at all.
TEST_F(ModifyPointWindowTest, EachDragStepThatChangesTheViewDrawsItOnce)
{
    EarPreview &preview = editor->preview();
    int drawings = 0;
    // The capture copies the present function before the assignment replaces it, so the wrapper
    // counts and then draws as before instead of calling itself.
    preview.drawMarkers = [&drawings, draw = preview.drawMarkers](Graphics &g) {
        ++drawings;
        draw(g);
    };
    bool shift = true;
    // Replaces the keyboard query with a local flag, so the test can let go of Shift in the middle
    // of a drag.
    preview.shiftKeyDown = [&shift] { return shift; };
    auto dragTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &move);
    };
    QTest::mousePress(canvas(), Qt::LeftButton, {}, {100, 200});
    dragTo({150, 200});
    // Fifty pixels to the right raise the zoom by five, from 5 to 10.
    EXPECT_EQ(control<QSlider>("EarZoomSlider")->value(), 10) << "Shift and a drag to the right zoom in";
    EXPECT_EQ(drawings, 1);
    dragTo({150, 200});
    EXPECT_EQ(drawings, 1) << "the mouse did not move";
    shift = false;
    dragTo({140, 205});
    // The pan is counted from where the button went down, not from the previous step: from x 100
    // to 140 is 40 to the right, giving -40, although the last step itself went 10 to the left.
    EXPECT_EQ(preview.getCurrImageOffsetX(), -40);
    EXPECT_EQ(drawings, 2) << "a pan step";
    dragTo({140, 205});
    EXPECT_EQ(drawings, 2);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {140, 205});
    // A placed point has a width of 10, so 0 shows that the release did not count as a click.
    EXPECT_EQ(editor->currCustomPoint().width, 0) << "a drag places nothing";
}

// Follows a new point from the form to its row and on to the main window. Name and description are
// trimmed at the ends while the inner line break stays, and the quotes in the name must reach the
// database unharmed.
TEST_F(ModifyPointWindowTest, SavingStoresTheTrimmedNameTheTypeAndTheClickedPixelThenHandsOver)
{
    clickCanvas({100, 200});
    setName(QStringLiteral("  Test 'Pt'  "));
    setType(2);
    control<QPlainTextEdit>("PointDescriptionField")->setPlainText(QStringLiteral(" Line 1\nLine 2 "));
    press("SaveIcon");

    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
    EXPECT_FALSE(editor->isVisible());
    // The table starts empty, so the first point saved gets id 1.
    EXPECT_EQ(storedRow(1), (QStringList{"Test 'Pt'", "Line 1\nLine 2", "3", "0", "117", "192"}));
    EXPECT_EQ(host.reloads, 1);
    ASSERT_EQ(host.selectedPoints.size(), 1u);
    EXPECT_EQ(host.selectedPoints[0].id, 1);
    EXPECT_EQ(host.selectedPoints[0].name.trimmed(), QStringLiteral("Test 'Pt'"));
}

// Covers a blank name and names taken in either database. The list is meant to be unique across
// the library (Alpha) and the user's own points (Mine), and the name is trimmed before it is
// compared.
TEST_F(ModifyPointWindowTest, RefusedSavesKeepTheEditorOpenWithItsEntries)
{
    addCustomPoint(QStringLiteral("Mine"), 10, 10, 1, false);
    clickCanvas({100, 200});
    setType(1);
    const struct
    {
        const char *name;
        const char *key;
    } cases[] = {
        {"   ", "YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME"},
        {"Alpha", "SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT"},
        {" Mine ", "SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT"},
    };
    for (const auto &c : cases) {
        // Without this the messages of earlier cases would still be in the list compared below.
        dialogs->clear();
        setName(QString::fromUtf8(c.name));
        press("SaveIcon");
        EXPECT_EQ(dialogs->messages(), QStringList{translated(c.key)}) << c.name;
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(control<QLineEdit>("PointNameInputField")->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(control<QComboBox>("PointTypePopupMenu")->currentIndex(), 1);
        EXPECT_EQ(editor->currCustomPoint().x, 117);
    }
    // The one row is the point added at the start; none of the three attempts wrote another.
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(host.reloads, 0);
    EXPECT_TRUE(host.selectedPoints.empty());
}

// Treats the place (0, 0) of a point without a row as not placed yet, whether the form is blank or
// was filled from a library point that has no location.
TEST_F(ModifyPointWindowTest, ANewPointNeverPlacedOnTheEarIsRefusedUntilClicked)
{
    // A library point without a location opens at (0, 0) like a new point.
    ASSERT_TRUE(ContentSchema::insertPoint(app().txtDB, {.id = 5, .name = "Nowhere"}));
    addListItem("POINTS", 5, QStringLiteral("Nowhere"));
    const struct
    {
        qint64 libraryID;
        const char *name;
    } cases[] = {{0, "Unplaced"}, {5, "Nowhere Copy"}};
    for (const auto &c : cases) {
        editor->ResetValues();
        // An id of 0 stands for the case that loads nothing and keeps the blank form.
        if (c.libraryID) {
            ASSERT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Point, c.libraryID)));
        }
        // The save at the end of the first case hid the editor.
        editor->show();
        dialogs->clear();
        host.reloads = 0;
        setName(QString::fromLatin1(c.name));
        press("SaveIcon");
        EXPECT_EQ(dialogs->messages(), QStringList{translated("PLEASE_CLICK_ON_THE_EAR_TO_PLACE_THE_POINT")}) << c.name;
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(storedCount(), 0);
        EXPECT_EQ(host.reloads, 0);

        // A click places it; the same entries then save.
        clickCanvas({100, 200});
        dialogs->clear();
        press("SaveIcon");
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(firstRowTexts(custom().select("SELECT x_coord, y_coord FROM PointInfoCustom WHERE name = ?",
                                                {QString::fromLatin1(c.name)})),
                  (QStringList{"117", "192"}));
        // Empties the table so that the count of 0 holds again in the next case.
        ASSERT_TRUE(custom().execute("DELETE FROM PointInfoCustom"));
    }
}

// A failed write must leave the editor able to try again: still visible, entries kept and id still
// 0, so that the second attempt inserts a row and does not update one that was never made.
TEST_F(ModifyPointWindowTest, ASaveTheDatabaseRefusesIsReportedAndNothingIsHandedOver)
{
    clickCanvas({100, 200});
    setName(QStringLiteral("Unsaved"));
    // SQLite then refuses writes on this connection but goes on answering selects, so the check
    // for names in use still works and only the write itself fails.
    ASSERT_TRUE(custom().execute("PRAGMA query_only = ON"));
    press("SaveIcon");
    EXPECT_EQ(dialogs->messages(), QStringList{translated("SORRY_THIS_POINT_COULD_NOT_BE_SAVED")});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->currCustomPoint().id, 0);
    EXPECT_EQ(control<QLineEdit>("PointNameInputField")->text(), QStringLiteral("Unsaved"));
    EXPECT_EQ(host.reloads, 0);
    EXPECT_TRUE(host.selectedPoints.empty());

    // Once the database takes writes again, the same entries save.
    ASSERT_TRUE(custom().execute("PRAGMA query_only = OFF"));
    dialogs->clear();
    press("SaveIcon");
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(storedRow(1).value(0), QStringLiteral("Unsaved"));
    EXPECT_FALSE(editor->isVisible());
}

// Mirroring is a matter of display only; the record and the row hold coordinates of the unmirrored
// picture.
TEST_F(ModifyPointWindowTest, AMirroredClickIsStoredInTheUnmirroredPicture)
{
    const QImage unmirrored = editor->preview().frame();
    press("FlipButton");
    // The red block covers picture columns 10 to 29, so its column 15 appears 15 from the right
    // edge when mirrored. That is 188 + 200 - 16 = 372 on the canvas, just inside its width of
    // 377.
    EXPECT_EQ(shownAt({188 + 200 - 15 * 427 / 400, 12}), QColor(Qt::red)) << "the block is at the top right now";
    clickCanvas({100, 200});
    // The same click gives column 117 unmirrored, so it is 400 - 117 = 283 here. The row is
    // unaffected, as only left and right change places.
    EXPECT_EQ(editor->currCustomPoint().x, BackgroundWidth - 117);
    setName(QStringLiteral("Mirrored"));
    press("SaveIcon");
    EXPECT_EQ(storedRow(1).mid(4), (QStringList{"283", "192"}));

    // Two presses give back the picture as it was.
    editor->ResetValues();
    const QImage before = editor->preview().frame();
    // The reset also undoes the mirroring left on by the save above.
    EXPECT_EQ(before, unmirrored);
    press("FlipButton");
    press("FlipButton");
    EXPECT_EQ(editor->preview().frame(), before);
}

// Opens a stored point on the posterior surface, sends the window through activations and a
// language change, then saves it over its own row.
TEST_F(ModifyPointWindowTest, EditingAStoredPointShowsItAndSavesItInPlace)
{
    const qint64 id = addCustomPoint(QStringLiteral("Back Point"), 210, 310, 2, true);
    ASSERT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Point, id, true)));
    EXPECT_EQ(control<QLineEdit>("PointNameInputField")->text(), QStringLiteral("Back Point"));
    EXPECT_EQ(control<QPlainTextEdit>("PointDescriptionField")->toPlainText(), QStringLiteral("own text"));
    EXPECT_EQ(control<QComboBox>("PointTypePopupMenu")->currentIndex(), 1) << "type 2, the triangle";
    EXPECT_TRUE(editor->preview().showingPosterior());
    EXPECT_EQ(control<myIconCanvas>("AntPostIcon")->icon.image(), NamedPictures::_x_anterior_icon().image())
        << "the surface button offers the anterior surface";
    const CustomPointDescriptor &point = editor->currCustomPoint();
    EXPECT_EQ(point.id, id);
    EXPECT_EQ(point.x, 210);
    EXPECT_EQ(point.y, 310);
    EXPECT_EQ(point.pointType, 2);
    EXPECT_EQ(point.IsPosterior, QStringLiteral("1"));
    EXPECT_EQ(shownAt({188, 400}), QColor(200, 200, 240)) << "the posterior ear";

    // The activation after a message box keeps the stored type, also in
    // another language, and leaves the canvas as it is.
    const qint64 drawn = editor->preview().frame().cacheKey();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(editor.get(), &activate);
    EXPECT_EQ(control<QComboBox>("PointTypePopupMenu")->currentIndex(), 1);
    setLanguage(QStringLiteral("Deutsch"));
    // Activation refills the type pop-up in the current language. Refilling a combo box moves its
    // current row, so the row has to be restored without the change reaching the record.
    QApplication::sendEvent(editor.get(), &activate);
    EXPECT_EQ(control<QComboBox>("PointTypePopupMenu")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("PointTypePopupMenu")->currentText(),
              Strings::getLocalizedValue(QStringLiteral("HIDDEN_SURFACE_POINT"), QStringLiteral("Deutsch")));
    EXPECT_EQ(point.pointType, 2);
    EXPECT_EQ(editor->preview().frame().cacheKey(), drawn) << "not redrawn";
    setLanguage(QStringLiteral("English"));
    QApplication::sendEvent(editor.get(), &activate);

    setName(QStringLiteral("Alpha"));
    press("SaveIcon");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << "a stored point may take any name";
    // The row was updated in place; an insert would have made it two.
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(storedRow(id), (QStringList{"Alpha", "own text", "2", "1", "210", "310"}));
}

// A QLineEdit holds 32767 characters by default and cuts longer text without a word. Opening and
// saving this name of 5 + 199997 + 1 characters would then shorten the user's data.
TEST_F(ModifyPointWindowTest, AVeryLongNameIsOpenedAndSavedWhole)
{
    const QString name = QStringLiteral("Long ") + QString(199997, QLatin1Char('n')) + QStringLiteral("!");
    ASSERT_EQ(name.size(), 200003);
    const qint64 id = addCustomPoint(name, 210, 310, 1, false);
    ASSERT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Point, id, true)));
    EXPECT_EQ(control<QLineEdit>("PointNameInputField")->text().size(), name.size());
    press("SaveIcon");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').left(200).toStdString();
    const QString stored = storedRow(id).value(0);
    EXPECT_EQ(stored.size(), name.size());
    // Compared as a bool, so a failure does not print both long texts.
    EXPECT_TRUE(stored == name) << "the stored name is the name opened";
}

// The list can be older than the file: both items stay listed after their data is gone. Loading
// must then report failure, so the caller does not open an editor on an empty record.
TEST_F(ModifyPointWindowTest, AUsersPointThatCannotBeReadIsNotLoaded)
{
    const qint64 gone = addCustomPoint(QStringLiteral("Gone"), 10, 10, 1, false);
    const qint64 unreadable = addCustomPoint(QStringLiteral("Unreadable"), 20, 20, 1, false);
    ASSERT_TRUE(custom().execute("DELETE FROM PointInfoCustom WHERE id = ?", {gone}));
    EXPECT_FALSE(editor->loadListItem(*listed(ListItem::Kind::Point, gone, true))) << "its row is gone";
    ASSERT_TRUE(custom().execute("DROP TABLE PointInfoCustom"));
    editor->ResetValues();
    EXPECT_FALSE(editor->loadListItem(*listed(ListItem::Kind::Point, unreadable, true))) << "its table is gone";
    // Library points are read from another database, which the dropped table does not touch.
    EXPECT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Point, 2))) << "a library point loads all the same";
}

// A library point is opened as a new record with id 0, so saving inserts into the user's table.
// Its location comes along from the library, which is why no click is needed before the save.
TEST_F(ModifyPointWindowTest, EditingALibraryPointSavesAModifiedCopyAndLeavesTheLibraryAlone)
{
    EXPECT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Point, 2)));
    const QString copyName = QStringLiteral("Beta ") + translated("MODIFIED");
    EXPECT_EQ(control<QLineEdit>("PointNameInputField")->text(), copyName);
    EXPECT_EQ(control<QPlainTextEdit>("PointDescriptionField")->toPlainText(), QStringLiteral("Beta text"));
    EXPECT_EQ(control<QComboBox>("PointTypePopupMenu")->currentIndex(), 1);
    EXPECT_EQ(editor->currCustomPoint().id, 0);
    EXPECT_FALSE(editor->preview().showingPosterior());
    press("SaveIcon");
    EXPECT_EQ(storedRow(1), (QStringList{copyName, "Beta text", "2", "0", "300", "100"}));

    std::optional<RecordSet> beta = app().txtDB.select("SELECT name FROM PointInfo WHERE id = 2");
    ASSERT_TRUE(beta && !beta->eof());
    EXPECT_EQ(beta->field(QStringLiteral("name")).stringValue(), QStringLiteral("Beta"));

    // A second copy under the same name is refused.
    editor->ResetValues();
    editor->loadListItem(*listed(ListItem::Kind::Point, 2));
    editor->show();
    press("SaveIcon");
    EXPECT_EQ(dialogs->messages(),
              QStringList{translated("SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT")});
}

// Hovering names the point under the mouse, looking at the edited point first and then at the
// map's points of the surface shown, and at those only while they are visible.
TEST_F(ModifyPointWindowTest, TheViewButtonsSwitchSurfaceAndShowTheMapWhoseNamesTheHoverGives)
{
    // Gives (82, 208): 100 * 1.0675 is cut to 106, then -25 + 106 + 1. The added 1 makes the way
    // back land on pixel 100 and not 99.
    const QPoint overAlpha = canvasOf(100, 200);

    hover(overAlpha);
    EXPECT_TRUE(editor->preview().hoveringTitle().isEmpty()) << "no names while the map's points are hidden";

    press("HideShowAllIcon");
    EXPECT_EQ(control<myIconCanvas>("HideShowAllIcon")->icon.image(), NamedPictures::_x_edit_hide_all().image());
    EXPECT_NE(shownAt(overAlpha), QColor(200, 230, 200)) << "the map's markers are shown";
    hover(overAlpha);
    EXPECT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Alpha"));
    EXPECT_NE(canvas()->cursor().shape(), Qt::ArrowCursor);
    // Far from Alpha and Beta, so both the name and the special cursor must go away.
    hover({370, 510});
    EXPECT_TRUE(editor->preview().hoveringTitle().isEmpty());
    EXPECT_EQ(canvas()->cursor().shape(), Qt::ArrowCursor);

    // The edited point wins over the map's points.
    clickCanvas(overAlpha);
    setName(QStringLiteral("Over Alpha"));
    hover(overAlpha + QPoint(1, 0));
    EXPECT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Over Alpha"));

    press("AntPostIcon");
    EXPECT_TRUE(editor->preview().showingPosterior());
    EXPECT_EQ(editor->currCustomPoint().IsPosterior, QStringLiteral("1"));
    EXPECT_EQ(control<myIconCanvas>("AntPostIcon")->icon.image(), NamedPictures::_x_anterior_icon().image());
    EXPECT_EQ(editor->currCustomPoint().x, 100) << "the point keeps its place";
    const QPoint overGamma = canvasOf(200, 300);
    hover(overGamma);
    EXPECT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Gamma"));
    hover(overAlpha);
    EXPECT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Over Alpha")) << "the point moved with the surface";
    // Column 108 lies within Alpha's 21 pixel square, columns 90 to 110, but outside the edited
    // point's box of 10 around column 100. A name here would mean that the anterior map was still
    // being searched.
    const QPoint besideIt = canvasOf(108, 200);
    hover(besideIt);
    EXPECT_TRUE(editor->preview().hoveringTitle().isEmpty()) << "Alpha's area lies on the other surface";
    EXPECT_EQ(control<QSlider>("EarZoomSlider")->value(), 5) << "no toggle changes the zoom";
}

// Markers are drawn around their centre, so one near the top edge would spill onto the white band
// unless it is clipped to the picture.
TEST_F(ModifyPointWindowTest, AtZoomZeroAMarkerAtThePicturesEdgeIsCutOffByIt)
{
    // Points against the top edge, which lies below a white band at zoom 0.
    const struct
    {
        int x;
        int y;
        int type;
    } cases[] = {{0, 0, 1}, {200, 3, 2}, {399, 5, 3}};
    for (const auto &c : cases) {
        const qint64 id = addCustomPoint(QStringLiteral("Edge %1").arg(c.x), c.x, c.y, c.type, false);
        editor->ResetValues();
        ASSERT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Point, id, true)));
        control<QSlider>("EarZoomSlider")->setValue(0);
        const QImage frame = editor->preview().frame();
        const std::optional<DisplayRules::Placement> placed =
            EarCanvasRules::placement(frame.width(), frame.height(), BackgroundWidth, BackgroundHeight, 0, 0, 0);
        ASSERT_TRUE(placed);
        const DisplayRules::DrawnRect picture = DisplayRules::drawnRect(*placed);
        // Also keeps the count below meaningful: with the picture at the very top the loop would
        // visit no pixel and find nothing outside.
        ASSERT_GT(picture.y, 12) << "a white band above the picture";
        int outside = 0;
        // Starts at 1 and stops one column early to leave out the black frame around the canvas.
        for (int y = 1; y < picture.y; ++y)
            for (int x = 1; x < frame.width() - 1; ++x)
                outside += frame.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(outside, 0) << "no marker on the band above point " << c.x << "," << c.y;
        // The part inside the picture is drawn.
        const double scale = double(picture.width) / BackgroundWidth;
        // Looks four picture pixels down and to the right of the point. At column 399 that would
        // be 403, past the edge, so it looks left at 395 instead.
        const QPoint inside(int(picture.x + (c.x == 399 ? c.x - 4 : c.x + 4) * scale),
                            int(picture.y + (c.y + 4) * scale));
        EXPECT_EQ(frame.pixelColor(inside), QColor(255, 0, 0)) << c.x << "," << c.y;
    }
}

// Opens each damaged place with each marker shape. A huge coordinate must neither stretch the
// marker nor wrap round into the picture, and looking at such a point must not rewrite the file.
TEST_F(ModifyPointWindowTest, ADamagedStoredPlaceDrawsAMarkerOfItsOwnSizeAndOpeningItWritesNothing)
{
    const QColor posterior(200, 200, 240);
    int made = 0;
    for (const StoredPlace &place : DamagedPlaces) {
        for (int type : {1, 2, 3}) {
            const qint64 id = addCustomPoint(QStringLiteral("Far %1").arg(++made), QString::fromLatin1(place.x),
                                             QString::fromLatin1(place.y), type, true);
            const QStringList stored = storedPlace(id);
            const std::string what = std::string(place.x) + ", " + place.y + ", type " + std::to_string(type);
            editor->ResetValues();
            ASSERT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Point, id, true))) << what;
            editor->show();
            // The whole picture on the canvas.
            control<QSlider>("EarZoomSlider")->setValue(0);
            const Drawn drawn = drawnOver(posterior);
            EXPECT_EQ(drawn.pixels > 0, place.drawn) << what;
            // A picture shown 377 wide allows 27 pixels: 26 * 377 / 400 = 24.5, rounded up to 25,
            // plus one on each side. When nothing is drawn the extent is empty and its width is 0.
            EXPECT_LE(drawn.extent.width(), markerSpan()) << what;
            EXPECT_LE(drawn.extent.height(), markerSpan()) << what;
            press("HideShowAllIcon");
            // These hovers have no expectation of their own; they run the search for a name with
            // the extreme coordinates in play, over the middle of the picture and over whatever
            // was drawn.
            hover(shownPicture().center());
            hover(drawn.extent.center());

            press("CancelIcon");
            EXPECT_EQ(storedPlace(id), stored) << what << ": the file keeps what it held";
            // Shows that the column kept the text as given. Had it been converted to a number on
            // the way in, the damaged values would not have been tested.
            EXPECT_EQ(stored.value(1), QStringLiteral("text"));
        }
    }
}

// Unlike cancelling, saving replaces the damaged value with the one the editor works with:
// anything too large is held at 32767 in its own direction, and text that is no number becomes 0.
TEST_F(ModifyPointWindowTest, SavingADamagedPlaceWritesThePlaceTheEditorShows)
{
    const struct
    {
        const char *x;
        const char *y;
        const char *saved;
    } cases[] = {
        {"9e99", "-9223372036854775808", "32767, -32767"},
        {"-9e99", "9223372036854775807", "-32767, 32767"},
        {"text", "150", "0, 150"},
    };
    for (const auto &c : cases) {
        const qint64 id = addCustomPoint(QStringLiteral("Far %1").arg(c.x), QString::fromLatin1(c.x),
                                         QString::fromLatin1(c.y), 2, false);
        editor->ResetValues();
        ASSERT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Point, id, true)));
        editor->show();
        press("SaveIcon");
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
        // The third case saves with x at 0, so a zero in one coordinate alone does not count as an
        // unplaced point.
        EXPECT_EQ(storedRow(id).mid(4).join(QStringLiteral(", ")).toStdString(), c.saved) << c.x << ", " << c.y;
    }
}

// Checks labels, type rows, the default name and button pictures after a reset in another
// language.
TEST_F(ModifyPointWindowTest, InDeutschTheLabelsRowsAndButtonPicturesAreGerman)
{
    setLanguage(QStringLiteral("Deutsch"));
    // The editor was built and filled in English; the reset makes it take up the new language.
    editor->ResetValues();
    auto german = [](const char *key) {
        return Strings::getLocalizedValue(QString::fromLatin1(key), QStringLiteral("Deutsch"));
    };
    const struct
    {
        const char *label;
        const char *key;
    } labels[] = {
        {"InstructionsLabel", "ADD_EDIT_POINT_INSTRUCTIONS"},
        {"PointNameLabel", "POINT_NAME"},
        {"PointTypelabel", "POINT_TYPE"},
        {"PointDescriptionLabel", "POINT_DESCRIPTION"},
        {"TCMLabel", "POINT_TCM"},
        {"PointAKALabel", "POINT_AKA"},
        {"PointEmotionsLabel", "POINT_EMOTIONS"},
    };
    for (const auto &l : labels) {
        EXPECT_EQ(control<QLabel>(l.label)->text(), german(l.key)) << l.label;
        // Guards the check above: a key without a German text that fell back to English would
        // otherwise match itself.
        EXPECT_NE(german(l.key), Strings::getLocalizedValue(QString::fromLatin1(l.key), QStringLiteral("English")));
    }
    const auto *types = control<QComboBox>("PointTypePopupMenu");
    EXPECT_EQ(types->itemText(0), german("RAISED_OR_DEEP_SURFACE_POINT"));
    EXPECT_EQ(types->itemText(1), german("HIDDEN_SURFACE_POINT"));
    EXPECT_EQ(types->itemText(2), german("COVERED_SURFACE_POINT"));
    EXPECT_EQ(control<QLineEdit>("PointNameInputField")->text(), german("NEW_POINT"));

    const struct
    {
        const char *button;
        const char *icon;
        const char *over;
    } buttons[] = {
        {"SaveIcon", "save_icon_de", "save_over_de"},
        {"CancelIcon", "cancel_icon_de", "cancel_over_de"},
        {"FlipButton", "flip_image_icon_de", "flip_image_over_de"},
        {"HideShowAllIcon", "edit_show_all_de", "edit_show_all_over_de"},
        {"AntPostIcon", "posterior_icon_de", "posterior_over_de"},
    };
    for (const auto &b : buttons) {
        const auto *button = control<myIconCanvas>(b.button);
        EXPECT_EQ(button->icon.image(), NamedPictures::byName(QString::fromLatin1(b.icon)).image()) << b.button;
        EXPECT_EQ(button->overIcon.image(), NamedPictures::byName(QString::fromLatin1(b.over)).image()) << b.button;
        // Dropping the three characters of "_de" gives the English picture's name, so
        // "save_icon_de" is compared with "save_icon".
        EXPECT_NE(button->icon.image(), NamedPictures::byName(QString::fromLatin1(b.icon).chopped(3)).image())
            << b.button << " differs from the English picture";
    }
    press("HideShowAllIcon");
    EXPECT_EQ(control<myIconCanvas>("HideShowAllIcon")->icon.image(), NamedPictures::_x_edit_hide_all_de().image());
}

// Uses entries that would pass every check on saving, so the empty table is due to the cancel and
// not to a refusal.
TEST_F(ModifyPointWindowTest, CancelHidesTheEditorAndWritesNothing)
{
    clickCanvas({100, 200});
    setName(QStringLiteral("Never Saved"));
    press("CancelIcon");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(storedCount(), 0);
    EXPECT_EQ(host.reloads, 0);
}

} // namespace
