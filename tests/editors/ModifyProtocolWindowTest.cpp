/*
 * Drives the protocol editor through its own controls, with clicks in the two lists, icon presses,
 * hovering and typed text, then checks list rows, preview pixels, dialog messages and rows in the
 * custom database. A test usually prepares content in the app's databases and item list, calls
 * ResetValues so that the editor picks it up, includes points by clicking their add icons, and
 * then saves, cancels or inspects the drawing. The app, the custom database, the recorded dialogs
 * and the host that notes reloads and selections come from the fixture and are shared by the steps
 * of one test. Content added after the last ResetValues is therefore not expected in the lists.
 */
#include "EditorWindowFixture.h"

#include "contentgen/ContentSchema.h"

#include "editors/CustomProtocolStore.h"
#include "editors/EarPreview.h"
#include "editors/ModifyProtocolWindow.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "i18n/Strings.h"
#include "resources/NamedPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

namespace {

// Adds list handling to the fixture. Rows are found by their text and clicked at a chosen distance
// from the left edge, because that distance decides whether a click works the row's icon or merely
// selects the row.
class ModifyProtocolWindowTest : public EditorWindowFixture<ModifyProtocolWindow>
{
protected:
    ListBox *library() const { return control<ListBox>("LibraryListbox"); }
    ListBox *included() const { return control<ListBox>("IncludedPointsListbox"); }
    QStringList rows(ListBox *list) const
    {
        QStringList texts;
        // Headings are rows too, so they appear in the result and count towards row numbers: in a
        // fresh library Alpha is row 1, below the points heading.
        for (qint64 row = 0; row < list->ListCount(); ++row)
            texts << list->Cell(row, 0);
        return texts;
    }
    // Gives the first row with exactly this text, or -1 if there is none. A point listed twice is
    // found at its upper row.
    qint64 rowOf(ListBox *list, const QString &text) const { return rows(list).indexOf(text); }
    // A click in a list's row at x from the row's left edge.
    void clickRow(ListBox *list, qint64 row, int x)
    {
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the list itself. The row must exist: -1 makes an invalid index with no rectangle
        // to aim at.
        const QRect cell = list->visualRect(list->model()->index(int(row), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(cell.x() + x, cell.center().y()));
    }
    // Ten pixels in lies on the add icon, so this acts on the row instead of selecting it. It
    // works for points and for library protocols, whose points are then added together. The name
    // has to be in the library at that moment; a point already moved out is no longer there.
    void include(const QString &name) { clickRow(library(), rowOf(library(), name), 10); }
    // Two presses in a row's icon within the double-click interval, as the
    // window system delivers them: the second arrives as a double-click.
    void doubleClickRow(ListBox *list, qint64 row, int x)
    {
        const QRect cell = list->visualRect(list->model()->index(int(row), 0));
        // The presses are sent to the window's handle, so the place is first mapped from the
        // list's viewport to the editor. Going through the window lets Qt form the double-click
        // itself and pass it to the list.
        const QPoint at = list->viewport()->mapTo(editor.get(), QPoint(cell.x() + x, cell.center().y()));
        QTest::mouseDClick(editor->windowHandle(), Qt::LeftButton, {}, at);
    }
};

TEST_F(ModifyProtocolWindowTest, TheWindowAndItsTwentySixControlsStandAtTheirDesignFrames)
{
    EXPECT_EQ(editor->size(), QSize(1000, 643));
    EXPECT_TRUE(editor->windowFlags() & Qt::FramelessWindowHint);
    // Frames are x, y, width and height within the parent. A control that is moved on purpose
    // needs its row here changed as well.
    const struct
    {
        const char *name;
        QRect frame;
    } controls[] = {
        {"Canvas1", {320, 36, 377, 520}},
        {"ProtocolNameLabel", {709, 10, 271, 20}},
        {"ProtocolNameInputField", {709, 32, 271, 22}},
        {"LibraryLabel", {21, 207, 287, 20}},
        {"IncludedPointsLabel", {21, 15, 287, 20}},
        {"SaveIcon", {885, 568, 95, 55}},
        {"CancelIcon", {778, 568, 95, 55}},
        {"AntPostIcon", {512, 568, 95, 55}},
        {"zoomInIcon", {492, 10, 25, 25}},
        {"EarZoomSlider", {351, 10, 137, 23}},
        {"zoomOutIcon", {321, 10, 25, 25}},
        {"FlipButton", {409, 568, 95, 55}},
        {"IncludedPointsListbox", {20, 36, 288, 157}},
        {"LibraryListbox", {20, 230, 288, 326}},
        {"ProtocolDescriptionLabel", {710, 60, 270, 20}},
        {"ProtocolDescriptionField", {710, 81, 269, 96}},
        {"ProtocolCausesLabel", {710, 182, 270, 20}},
        {"ProtocolCausesField", {709, 206, 269, 96}},
        {"ProtocolTreatmentLabel", {709, 308, 270, 20}},
        {"ProtocolTreatmentField", {710, 331, 269, 96}},
        {"ProtocolComplicationsLabel", {709, 434, 270, 20}},
        {"ProtocolComplicationsField", {709, 456, 269, 96}},
        {"addIconLegendCanvas", {21, 563, 16, 16}},
        {"deleteIconLegendCanvas", {21, 591, 16, 16}},
        {"AddLegendLabel", {41, 562, 356, 20}},
        {"DeleteLegendLabel", {41, 590, 356, 20}},
    };
    for (const auto &c : controls) {
        const QWidget *w = control(c.name);
        // Stops the test at a missing control, since the next line dereferences the pointer.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), c.frame) << c.name;
    }
    // The striping test samples an empty list at fixed heights that depend on this row height.
    EXPECT_EQ(library()->defaultRowHeight(), 22);
}

TEST_F(ModifyProtocolWindowTest, AResetEditorOffersTheWholeLibraryAndNoPoints)
{
    EXPECT_EQ(control<QLineEdit>("ProtocolNameInputField")->text(), translated("NEW_PROTOCOL"));
    // Points come first and protocols second, each group under its own translated heading.
    EXPECT_EQ(rows(library()), (QStringList{translated("POINTS"), "Alpha", "Beta", "Gamma", translated("PROTOCOLS"),
                                            "Library Protocol"}));
    EXPECT_EQ(included()->ListCount(), 0);
    EXPECT_EQ(control<QSlider>("EarZoomSlider")->value(), 5);
    EXPECT_EQ(editor->currProtocol().ID, 0);
    // Bare coordinates such as these are places on the canvas, here its middle column (377 / 2 =
    // 188). Places on the ear picture go through canvasOf first.
    EXPECT_EQ(shownAt({188, 400}), QColor(200, 230, 200)) << "the bare anterior ear";
    EXPECT_EQ(control<QLabel>("ProtocolDescriptionLabel")->text(), translated("DESCRIPTION") + QStringLiteral(":"));
    EXPECT_EQ(control<QLabel>("DeleteLegendLabel")->text(), translated("REMOVE_ITEM_FROM_PROTOCOL"));
}

TEST_F(ModifyProtocolWindowTest, TheAddIconMovesAPointAndTheRestOfTheRowOnlySelects)
{
    // Pins the exact edge of the clickable area: it reaches 8 pixels beyond the icon's width. With
    // an icon 16 pixels wide, a click at 24 would add the point and one at 25 would just select
    // the row. The miss is tried first because the hit takes Alpha out of the library, and its row
    // with it.
    const int iconWidth = NamedPictures::_x_addsmall().width();
    const qint64 alpha = rowOf(library(), QStringLiteral("Alpha"));
    clickRow(library(), alpha, iconWidth + 9);
    EXPECT_EQ(included()->ListCount(), 0) << "right of the icon: only selected";
    EXPECT_EQ(library()->ListIndex(), alpha);

    clickRow(library(), alpha, iconWidth + 8);
    EXPECT_EQ(rows(included()), QStringList{"Alpha"});
    EXPECT_EQ(rowOf(library(), QStringLiteral("Alpha")), -1);
    // An assertion, because front() on an empty list is undefined.
    ASSERT_EQ(editor->currImagePointDescriptors().size(), 1u);
    const CustomPointDescriptor &drawn = editor->currImagePointDescriptors().front();
    EXPECT_EQ(drawn.id, 1);
    EXPECT_EQ(drawn.name, QStringLiteral("Alpha"));
    EXPECT_EQ(drawn.x, 100);
    EXPECT_EQ(drawn.width, 20);
    EXPECT_EQ(shownAt(canvasOf(100, 200)), QColor(0, 0, 255)) << "Alpha's blue circle";

    // Gamma lies on the posterior surface: listed, drawn only there.
    include(QStringLiteral("Gamma"));
    EXPECT_EQ(rows(included()), (QStringList{"Alpha", "Gamma"}));
    // The descriptors hold the points of the surface being shown, not the whole included list.
    // Gamma is listed but adds nothing here; after the turn to the posterior ear it is the one
    // entry and Alpha is gone from them.
    EXPECT_EQ(editor->currImagePointDescriptors().size(), 1u);
    press("AntPostIcon");
    ASSERT_EQ(editor->currImagePointDescriptors().size(), 1u);
    EXPECT_EQ(editor->currImagePointDescriptors().front().id, 3);
    EXPECT_EQ(shownAt(canvasOf(200, 300)), QColor(255, 113, 0)) << "Gamma's orange square";
    EXPECT_EQ(shownAt({188, 450}), QColor(200, 200, 240)) << "on the posterior ear";

    // The remove icon takes it back.
    clickRow(included(), 1, 5);
    EXPECT_EQ(rows(included()), QStringList{"Alpha"});
    EXPECT_NE(rowOf(library(), QStringLiteral("Gamma")), -1);
    // Alpha is still included, but the posterior ear is showing and Alpha lies on the anterior
    // one, so no descriptor is left.
    EXPECT_TRUE(editor->currImagePointDescriptors().empty());
}

TEST_F(ModifyProtocolWindowTest, EveryQuickPressOnAnIconCounts)
{
    // After the first press the next row moves up under the mouse, so the
    // second press acts on it.
    const struct
    {
        bool libraryList;
        QStringList includedAfter;
    } cases[] = {
        {true, {"Alpha", "Beta"}},
        {false, {}},
    };
    // The order of the cases matters, as the second starts from what the first left. Adding: Alpha
    // goes from library row 1, Beta moves up into row 1 and the second press takes it as well.
    // Removing: Alpha leaves included row 0, Beta moves up and follows it, which empties the list.
    for (const auto &c : cases) {
        ListBox *list = c.libraryList ? library() : included();
        const qint64 row = rowOf(list, QStringLiteral("Alpha"));
        ASSERT_NE(row, -1);
        doubleClickRow(list, row, 10);
        EXPECT_EQ(rows(included()), c.includedAfter) << (c.libraryList ? "add icon" : "remove icon");
        // Beta must be missing from the library after the adding case and back in it after the
        // removing case, so one comparison with the flag covers both.
        EXPECT_EQ(rowOf(library(), QStringLiteral("Beta")) == -1, c.libraryList);
    }
    // Quick presses right of the icon still only select.
    doubleClickRow(library(), rowOf(library(), QStringLiteral("Alpha")), 40);
    EXPECT_TRUE(rows(included()).isEmpty());
}

TEST_F(ModifyProtocolWindowTest, AMissingMapOrAreaPictureIsSkippedAndTheMainWindowsStateIsLeftAlone)
{
    // An area point whose picture is not in the picture databases.
    ASSERT_TRUE(ContentSchema::insertPoint(app().txtDB, {.id = 4, .name = "Delta", .imageId = 77}));
    ASSERT_TRUE(ContentSchema::insertPointLocation(app().imgLocDB, {.id = 4, .x = 50, .y = 50, .pointType = 4}));
    addListItem("POINTS", 4, QStringLiteral("Delta"));
    // No posterior map.
    std::erase_if(app().ListItems,
                  [](const ListItemPtr &item) { return item->kind() == ListItem::Kind::Interactive && item->ID == 2; });
    App &a = app();
    // Marks the main window's own drawing state with recognisable values. The editor keeps
    // descriptors under the same name, so a preview that wrote to the app's fields would show up
    // in the checks at the end.
    a.currImageDrawX = 11;
    a.currImageDrawWidth = 22;
    PointDescriptor mainBox;
    mainBox.id = 99;
    a.currImagePointDescriptors = {mainBox};

    editor->ResetValues();
    // Delta goes in before Alpha so that the missing picture is met first. Alpha's blue pixel then
    // proves that drawing carries on past it.
    include(QStringLiteral("Delta"));
    include(QStringLiteral("Alpha"));
    EXPECT_EQ(editor->currImagePointDescriptors().size(), 2u) << "the area point is recorded though not drawn";
    EXPECT_EQ(shownAt(canvasOf(100, 200)), QColor(0, 0, 255));
    press("AntPostIcon");
    EXPECT_EQ(shownAt({188, 450}), QColor(200, 200, 240)) << "no posterior map: the bare ear all the same";
    // And without the posterior background, nothing to draw: an empty, framed canvas.
    ASSERT_TRUE(app().imgDB.execute("DELETE FROM background WHERE file_name = 'Post'"));
    // The background is taken out of the database and out of the app's loaded picture, so that
    // neither can supply it.
    app().PosteriorBGImage = Picture();
    editor->ResetValues();
    include(QStringLiteral("Delta"));
    include(QStringLiteral("Alpha"));
    press("AntPostIcon");
    // White in the middle and black in the corner: the canvas is cleared and framed, and no trace
    // of the ear shown before remains.
    EXPECT_EQ(shownAt({188, 450}), QColor(Qt::white));
    EXPECT_EQ(shownAt({0, 0}), QColor(Qt::black));
    press("AntPostIcon");
    EXPECT_EQ(shownAt(canvasOf(100, 200)), QColor(0, 0, 255)) << "the anterior preview is unharmed";

    EXPECT_EQ(a.currImageDrawX, 11);
    EXPECT_EQ(a.currImageDrawWidth, 22);
    ASSERT_EQ(a.currImagePointDescriptors.size(), 1u);
    EXPECT_EQ(a.currImagePointDescriptors.front().id, 99);
}

TEST_F(ModifyProtocolWindowTest, AnAreaPointLaysItsPictureOverTheEar)
{
    // The picture has the size of the background and is laid over it from the same origin, so its
    // pixels share the ear's coordinates. The filled square spans 150 to 189 both ways, which puts
    // the sample at 170, 170 well inside. The rest has to be transparent or it would hide the ear.
    Picture area(BackgroundWidth, BackgroundHeight);
    area.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, which finishes the painting
    // before the picture is stored.
    QPainter(&area.image()).fillRect(150, 150, 40, 40, QColor(255, 0, 255));
    ASSERT_TRUE(ContentSchema::insertPicture(app().imgDB, ContentSchema::PictureTable::Image, 78, "Area", area));
    ASSERT_TRUE(ContentSchema::insertPoint(app().txtDB, {.id = 4, .name = "Delta", .imageId = 78}));
    ASSERT_TRUE(ContentSchema::insertPointLocation(app().imgLocDB, {.id = 4, .x = 50, .y = 50, .pointType = 4}));
    addListItem("POINTS", 4, QStringLiteral("Delta"));
    editor->ResetValues();
    include(QStringLiteral("Delta"));
    EXPECT_EQ(shownAt(canvasOf(170, 170)), QColor(255, 0, 255)) << "the area's picture";
    EXPECT_EQ(shownAt(canvasOf(100, 300)), QColor(200, 230, 200)) << "the ear around it";
    include(QStringLiteral("Alpha"));
    // Including Alpha redraws the preview, so the area has to be laid down again and must not be
    // lost or cover the new marker.
    EXPECT_EQ(shownAt(canvasOf(170, 170)), QColor(255, 0, 255)) << "drawn again with the next point";
    EXPECT_EQ(shownAt(canvasOf(100, 200)), QColor(0, 0, 255));
}

TEST_F(ModifyProtocolWindowTest, ADamagedStoredPlaceDrawsAMarkerOfItsOwnSizeAndOpeningItWritesNothing)
{
    const QColor posterior(200, 200, 240);
    int made = 0;
    // Tries the damaged places with point types 1 to 3. Whatever the stored coordinates hold, a
    // marker may be absent or present as the table says, but it must never grow beyond the normal
    // marker span.
    for (const StoredPlace &place : DamagedPlaces) {
        for (int type : {1, 2, 3}) {
            // The running number keeps the names distinct. The points of earlier rounds stay in
            // the database, and include picks the first row with a matching text.
            const QString name = QStringLiteral("Far %1").arg(++made);
            const qint64 id =
                addCustomPoint(name, QString::fromLatin1(place.x), QString::fromLatin1(place.y), type, true);
            // Taken before the editor opens the point, so the comparison after the cancel would
            // reveal any tidying up of the stored values.
            const QStringList stored = storedPlace(id);
            const std::string what = std::string(place.x) + ", " + place.y + ", type " + std::to_string(type);
            editor->ResetValues();
            editor->show();
            include(name);
            press("AntPostIcon");
            // The whole picture on the canvas.
            control<QSlider>("EarZoomSlider")->setValue(0);
            ASSERT_EQ(editor->currImagePointDescriptors().size(), 1u) << what;
            // Measures what differs from the plain posterior colour, both as a pixel count and as
            // an enclosing rectangle.
            const Drawn drawn = drawnOver(posterior);
            EXPECT_EQ(drawn.pixels > 0, place.drawn) << what;
            EXPECT_LE(drawn.extent.width(), markerSpan()) << what;
            EXPECT_LE(drawn.extent.height(), markerSpan()) << what;
            // The two hovers have no check of their own. They run the hover lookup over the
            // picture and over the marker's place with the damaged coordinates loaded.
            hover(shownPicture().center());
            hover(drawn.extent.center());

            press("CancelIcon");
            EXPECT_EQ(storedPlace(id), stored) << what << ": the file keeps what it held";
            // QStringList::value gives an empty string past the end, so a row that came back short
            // fails this check instead of going out of bounds.
            EXPECT_EQ(stored.value(1), QStringLiteral("text"));
        }
    }
}

TEST_F(ModifyProtocolWindowTest, ALibraryProtocolAddsItsPointsOnce)
{
    // The protocol names Alpha, Gamma and Alpha again, and the repeat is dropped when it is added
    // from the library. Its points leave the library list while the protocol's own row stays.
    include(QStringLiteral("Library Protocol"));
    EXPECT_EQ(rows(included()), (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(rows(library()),
              (QStringList{translated("POINTS"), "Beta", translated("PROTOCOLS"), "Library Protocol"}));
}

TEST_F(ModifyProtocolWindowTest, RowsAreTintedByKindAndTheUsersOwnAreBlue)
{
    addCustomPoint(QStringLiteral("Mine"), 50, 60, 1, false);
    editor->ResetValues();
    // One picture of the list serves all the samples below. Widget coordinates are used directly
    // as image pixels, which fits a device pixel ratio of 1.
    const QImage shot = library()->viewport()->grab().toImage();
    auto rowColour = [&](qint64 row) {
        const QRect cell = library()->visualRect(library()->model()->index(int(row), 0));
        // Samples close to the right edge, where short names leave the row's background uncovered.
        return shot.pixelColor(cell.right() - 3, cell.center().y());
    };
    // Heading, Alpha, Beta, Gamma, Mine, heading, Library Protocol.
    EXPECT_EQ(rowColour(0), QColor(255, 255, 255));
    EXPECT_EQ(rowColour(1), QColor(240, 240, 255));
    EXPECT_EQ(rowColour(2), QColor(255, 255, 255));
    EXPECT_EQ(rowColour(3), QColor(240, 240, 255));
    // Odd rows are tinted and even ones white, counted over the whole list, but a heading is
    // exempt. Row 5 would be tinted if it held a point.
    EXPECT_EQ(rowColour(5), QColor(255, 255, 255)) << "a heading on an odd row stays white";
    EXPECT_EQ(rowColour(6), QColor(255, 255, 255));
    auto hasBlueText = [&](qint64 row) {
        const QRect cell = library()->visualRect(library()->model()->index(int(row), 0));
        // Searches a band that starts 27 pixels in, past the icon. The limits allow for the
        // softened edges of letters, while white and the tint fail them because their red and
        // green are far above 100.
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left() + 27; x < cell.left() + 80; ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasBlueText(4)) << "the user's own point is written in blue";
    EXPECT_FALSE(hasBlueText(3));

    const QImage empty = included()->viewport()->grab().toImage();
    // With rows 22 pixels high, 11 is the middle of row 0 and 33 (22 + 11) the middle of row 1.
    EXPECT_EQ(empty.pixelColor(200, 11), QColor(255, 255, 255));
    EXPECT_EQ(empty.pixelColor(200, 33), QColor(240, 240, 255)) << "an empty list is striped";
}

TEST_F(ModifyProtocolWindowTest, RefusedSavesKeepTheWindowOpenWithTheRightMessage)
{
    // The cases also fix the order of the checks. The second has both a taken name and no points,
    // yet the name is what gets reported; a missing point is reported once the name is acceptable.
    // Exactly one message is expected for each refusal.
    const struct
    {
        const char *name;
        bool withPoint;
        const char *key;
    } cases[] = {
        {"  ", true, "YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME"},
        {"Library Protocol", false, "SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT"},
        {"Fresh", false, "SORRY_YOU_NEED_TO_ADD_POINTS_TO_SAVE"},
    };
    for (const auto &c : cases) {
        editor->ResetValues();
        dialogs->clear();
        if (c.withPoint)
            include(QStringLiteral("Beta"));
        control<QLineEdit>("ProtocolNameInputField")->setText(QString::fromUtf8(c.name));
        press("SaveIcon");
        EXPECT_EQ(dialogs->messages(), QStringList{translated(c.key)}) << c.name;
        EXPECT_TRUE(editor->isVisible());
        // The typed text stays as it was, including the blanks of the first case; a refusal must
        // not trim the field.
        EXPECT_EQ(control<QLineEdit>("ProtocolNameInputField")->text(), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(host.reloads, 0);
}

TEST_F(ModifyProtocolWindowTest, ASuccessfulSaveStoresHandsOverAndHides)
{
    // Gamma, with id 3, is added before Alpha, with id 1, yet the points are read back as 1 and
    // then 3. The stored order checked below is thus not the order of adding.
    include(QStringLiteral("Gamma"));
    include(QStringLiteral("Alpha"));
    // Outer blanks are trimmed on saving, while the quotes in the name and the line break in the
    // causes must survive.
    control<QLineEdit>("ProtocolNameInputField")->setText(QStringLiteral(" Sleep 'well' "));
    control<QPlainTextEdit>("ProtocolCausesField")->setPlainText(QStringLiteral(" Stress\nNoise "));
    press("SaveIcon");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(host.reloads, 1);
    ASSERT_EQ(host.selectedProtocols.size(), 1u);
    // The host receives the new id together with the trimmed name, the same name that is stored.
    EXPECT_EQ(host.selectedProtocols[0], std::make_pair(qint64(1), QStringLiteral("Sleep 'well'")));

    const std::optional<CustomProtocolStore::StoredProtocol> stored = CustomProtocolStore::load(custom(), 1, true);
    ASSERT_TRUE(stored && stored->found);
    EXPECT_EQ(stored->name, QStringLiteral("Sleep 'well'"));
    EXPECT_EQ(stored->causes, QStringLiteral("Stress\nNoise"));
    EXPECT_EQ(stored->points, (std::vector<CustomProtocolStore::PointLink>{{1, false}, {3, false}}));
    // Reads the table directly. Alpha on the anterior surface accounts for background 1 and Gamma
    // on the posterior for background 2.
    std::optional<RecordSet> flags =
        custom().select("SELECT ant_background_id, post_background_id FROM ProtocolInfoCustom WHERE id = 1");
    ASSERT_TRUE(flags && !flags->eof());
    EXPECT_EQ(flags->field(QStringLiteral("ant_background_id")).stringValue(), QStringLiteral("1"));
    EXPECT_EQ(flags->field(QStringLiteral("post_background_id")).stringValue(), QStringLiteral("2"));
}

TEST_F(ModifyProtocolWindowTest, TheSavedBackgroundsAreThoseOfTheSurfacesItsPointsLieOn)
{
    addCustomPoint(QStringLiteral("Mine Behind"), 50, 60, 1, true);
    // A library point without a location lies on neither surface.
    ASSERT_TRUE(ContentSchema::insertPoint(app().txtDB, {.id = 5, .name = "Nowhere"}));
    addListItem("POINTS", 5, QStringLiteral("Nowhere"));
    // An empty text means that no included point lies on that surface, so Beta with Mine Behind
    // gives 1 and 2, while Nowhere gives two empty texts.
    const struct
    {
        QStringList points;
        const char *anterior;
        const char *posterior;
    } cases[] = {
        {{"Alpha"}, "1", ""},  {{"Gamma"}, "", "2"}, {{"Mine Behind"}, "", "2"}, {{"Beta", "Mine Behind"}, "1", "2"},
        {{"Nowhere"}, "", ""},
    };
    for (const auto &c : cases) {
        editor->ResetValues();
        // A successful save hides the window, so it is shown again before the next round of
        // clicks.
        editor->show();
        for (const QString &point : c.points)
            include(point);
        // Joining the points gives names such as Beta+Mine Behind, which differ from case to case.
        // A repeated name would be refused, and the query below finds its row by the name.
        const QString name = c.points.join(QLatin1Char('+'));
        control<QLineEdit>("ProtocolNameInputField")->setText(name);
        press("SaveIcon");
        ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
        EXPECT_EQ(firstRowTexts(custom().select(
                      "SELECT ant_background_id, post_background_id FROM ProtocolInfoCustom WHERE name = ?", {name})),
                  (QStringList{c.anterior, c.posterior}))
            << name.toStdString();
    }
}

TEST_F(ModifyProtocolWindowTest, ASaveTheDatabaseRefusesIsReportedAndTheEntriesStay)
{
    include(QStringLiteral("Alpha"));
    control<QLineEdit>("ProtocolNameInputField")->setText(QStringLiteral("Kept"));
    // With query_only set, SQLite still answers reads but refuses writes. The checks made before
    // saving can therefore pass, and the failure comes from the write itself.
    ASSERT_TRUE(custom().execute("PRAGMA query_only = ON"));
    press("SaveIcon");
    EXPECT_EQ(dialogs->messages(), QStringList{translated("SORRY_THIS_PROTOCOL_COULD_NOT_BE_SAVED")});
    EXPECT_TRUE(editor->isVisible());
    // The id must stay 0 after the failure, so that another attempt is still treated as a new
    // protocol.
    EXPECT_EQ(editor->currProtocol().ID, 0);
    EXPECT_EQ(rows(included()), QStringList{"Alpha"});
    EXPECT_EQ(host.reloads, 0);
    EXPECT_TRUE(host.selectedProtocols.empty());
    ASSERT_TRUE(custom().execute("PRAGMA query_only = OFF"));
}

TEST_F(ModifyProtocolWindowTest, LoadingACustomProtocolEditsItInPlaceAndABuiltInOneAsACopy)
{
    CustomProtocolDescriptor mine;
    mine.Name = QStringLiteral("Mine");
    mine.Description = QStringLiteral("My text");
    // Beta is listed twice on purpose, to see how a stored repeat is shown when the protocol is
    // opened.
    mine.Points = {listed(ListItem::Kind::Point, 2), listed(ListItem::Kind::Point, 2),
                   listed(ListItem::Kind::Point, 3)};
    ASSERT_TRUE(CustomProtocolStore::save(custom(), mine));
    // Comes after the save because the item has to carry the id the store assigned.
    const ListItemPtr item = addListItem("PROTOCOLS", mine.ID, QStringLiteral("Mine"), {}, -1, true);

    editor->ResetValues();
    ASSERT_TRUE(editor->loadListItem(*item));
    EXPECT_EQ(control<QLineEdit>("ProtocolNameInputField")->text(), QStringLiteral("Mine"));
    EXPECT_EQ(control<QPlainTextEdit>("ProtocolDescriptionField")->toPlainText(), QStringLiteral("My text"));
    EXPECT_EQ(editor->currProtocol().ID, mine.ID);
    EXPECT_EQ(rows(included()), (QStringList{"Beta", "Gamma"})) << "a point named twice shows once";
    // Opening a protocol differs from clicking add icons here: it fills the included list without
    // taking the points out of the library.
    EXPECT_NE(rowOf(library(), QStringLiteral("Beta")), -1) << "and stays in the library";
    EXPECT_FALSE(editor->preview().showingPosterior());
    // Saved in place under its own name, with one point less.
    clickRow(included(), 1, 5);
    // The protocol's own name is already stored, so the save passes just because the name check
    // leaves out the protocol being edited.
    press("SaveIcon");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
    const std::optional<CustomProtocolStore::StoredProtocol> stored =
        CustomProtocolStore::load(custom(), mine.ID, true);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->points, (std::vector<CustomProtocolStore::PointLink>{{2, false}}));

    editor->ResetValues();
    ASSERT_TRUE(editor->loadListItem(*listed(ListItem::Kind::Protocol, 10)));
    EXPECT_EQ(control<QLineEdit>("ProtocolNameInputField")->text(),
              QStringLiteral("Library Protocol ") + translated("MODIFIED"));
    // An id of 0 marks the copy as new, so saving it cannot overwrite the library protocol. The
    // changed name sets it apart from the original as well.
    EXPECT_EQ(editor->currProtocol().ID, 0);
    EXPECT_EQ(rows(included()), (QStringList{"Alpha", "Gamma", "Alpha"})) << "as the library protocol stands";

    // A protocol of the user's whose row is gone, or that cannot be read, is not loaded.
    const ListItemPtr gone = addListItem("PROTOCOLS", mine.ID + 1, QStringLiteral("Gone"), {}, -1, true);
    editor->ResetValues();
    EXPECT_FALSE(editor->loadListItem(*gone));
    // Has to stay the last step, since no custom protocol can be read or saved once this table is
    // gone.
    ASSERT_TRUE(custom().execute("DROP TABLE ProtocolToPointCustom"));
    editor->ResetValues();
    EXPECT_FALSE(editor->loadListItem(*item));
}

TEST_F(ModifyProtocolWindowTest, AVeryLongNameIsOpenedAndSavedWhole)
{
    CustomProtocolDescriptor mine;
    // 5 + 199997 + 1 makes 200003 characters. A QLineEdit holds 32767 unless its limit is raised,
    // so opening would otherwise cut the name and saving would then store the shortened one. The
    // final mark shows that the very end survives.
    mine.Name = QStringLiteral("Long ") + QString(199997, QLatin1Char('p')) + QStringLiteral("!");
    mine.Points = {listed(ListItem::Kind::Point, 1)};
    ASSERT_TRUE(CustomProtocolStore::save(custom(), mine));
    const ListItemPtr item = addListItem("PROTOCOLS", mine.ID, mine.Name, {}, -1, true);
    editor->ResetValues();
    ASSERT_TRUE(editor->loadListItem(*item));
    EXPECT_EQ(control<QLineEdit>("ProtocolNameInputField")->text().size(), mine.Name.size());
    press("SaveIcon");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').left(200).toStdString();
    const std::optional<CustomProtocolStore::StoredProtocol> stored =
        CustomProtocolStore::load(custom(), mine.ID, true);
    ASSERT_TRUE(stored && stored->found);
    EXPECT_EQ(stored->name.size(), mine.Name.size());
    // Compared as a plain truth value, so that a failure does not print two names of 200003
    // characters.
    EXPECT_TRUE(stored->name == mine.Name) << "the stored name is the name opened";
}

TEST_F(ModifyProtocolWindowTest, TheHoverNamesTheDrawnPointAndEveryOpeningStartsAfresh)
{
    include(QStringLiteral("Alpha"));
    // The reference picture: Alpha drawn, no label. Later frames are compared with it whole, so
    // any leftover of a label or any other change would be noticed.
    const QImage bare = editor->preview().frame();
    hover(canvasOf(100, 200));
    EXPECT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Alpha"));
    const QImage labelled = editor->preview().frame();
    EXPECT_NE(labelled, bare) << "the label is drawn";
    hover(canvasOf(300, 400));
    EXPECT_EQ(editor->preview().frame(), bare) << "the label goes and nothing else changes";
    hover(canvasOf(100, 200));
    EXPECT_EQ(editor->preview().frame(), labelled);

    // A redraw drops the label; the same point shows it again.
    press("zoomInIcon");
    press("zoomOutIcon");
    // Zooming in and out again ends at the same view, so the frame must equal the first one. The
    // title must go with the label, or the next hover over Alpha would look like no change and
    // draw nothing.
    EXPECT_EQ(editor->preview().frame(), bare);
    EXPECT_TRUE(editor->preview().hoveringTitle().isEmpty());
    hover(canvasOf(100, 200));
    EXPECT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Alpha"));
    EXPECT_EQ(editor->preview().frame(), labelled) << "the label is drawn again, as on a fresh drawing";

    // Alpha is stored at x 100 with a width of 20, so 110 is half a width to the right of its
    // place and still has to name it.
    hover(canvasOf(110, 200));
    EXPECT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Alpha")) << "its area from the pixel table";
    hover(canvasOf(300, 400));
    EXPECT_TRUE(editor->preview().hoveringTitle().isEmpty());

    press("FlipButton");
    press("AntPostIcon");
    press("zoomInIcon");
    EXPECT_TRUE(editor->preview().flipImage());
    ASSERT_FALSE(host.recordedZooms.empty());
    // The zoom starts at 5, the earlier in and out cancel each other, and this last press takes it
    // to 15.
    EXPECT_EQ(host.recordedZooms.back(), 15) << "the main window keeps the preview's last zoom";
    editor->ResetValues();
    EXPECT_FALSE(editor->preview().showingPosterior());
    EXPECT_FALSE(editor->preview().flipImage());
    EXPECT_EQ(control<QSlider>("EarZoomSlider")->value(), 5);
    EXPECT_EQ(editor->preview().getCurrImageOffsetX(), 0);
    EXPECT_EQ(included()->ListCount(), 0);

    // The next opening labels the point it was last left on.
    include(QStringLiteral("Alpha"));
    hover(canvasOf(100, 200));
    ASSERT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Alpha")) << "left hovering";
    editor->ResetValues();
    include(QStringLiteral("Alpha"));
    // Alpha is in the same place as before the reset, so a title kept from the previous opening
    // would show here, before the mouse has moved.
    EXPECT_TRUE(editor->preview().hoveringTitle().isEmpty());
    hover(canvasOf(100, 200));
    EXPECT_EQ(editor->preview().hoveringTitle(), QStringLiteral("Alpha"));
    EXPECT_NE(editor->preview().frame(), bare) << "the label is drawn after a new opening";
}

TEST_F(ModifyProtocolWindowTest, InPortuguesTheCaptionsAndButtonPicturesArePortuguese)
{
    setLanguage(QStringLiteral("Português"));
    editor->ResetValues();
    // Looks the text up with the language named outright, so the expected captions do not depend
    // on the setting under test.
    auto portuguese = [](const char *key) {
        return Strings::getLocalizedValue(QString::fromLatin1(key), QStringLiteral("Português"));
    };
    const struct
    {
        const char *label;
        const char *key;
        const char *suffix;
    } labels[] = {
        {"ProtocolNameLabel", "PROTOCOL_NAME", ""},
        {"IncludedPointsLabel", "INCLUDED_POINTS", ""},
        {"LibraryLabel", "LIBRARY", ""},
        {"ProtocolDescriptionLabel", "DESCRIPTION", ":"},
        {"ProtocolCausesLabel", "CAUSES", ":"},
        {"ProtocolTreatmentLabel", "TREATMENT", ":"},
        {"ProtocolComplicationsLabel", "COMPLICATIONS", ":"},
        {"AddLegendLabel", "ADD_ITEM_TO_PROTOCOL", ""},
        {"DeleteLegendLabel", "REMOVE_ITEM_FROM_PROTOCOL", ""},
    };
    for (const auto &l : labels)
        EXPECT_EQ(control<QLabel>(l.label)->text(), portuguese(l.key) + QString::fromLatin1(l.suffix)) << l.label;
    EXPECT_EQ(control<QLineEdit>("ProtocolNameInputField")->text(), portuguese("NEW_PROTOCOL"));
    // The list headings are translated as well, and not just the labels around the lists.
    EXPECT_EQ(library()->Cell(0, 0), portuguese("POINTS"));

    // The turn button pictures the surface it leads to: posterior while the anterior ear is shown,
    // anterior after the press at the end.
    const struct
    {
        const char *button;
        const char *icon;
        const char *over;
    } buttons[] = {
        {"SaveIcon", "save_icon_bp", "save_over_bp"},
        {"CancelIcon", "cancel_icon_bp", "cancel_over_bp"},
        {"FlipButton", "flip_image_icon_bp", "flip_image_over_bp"},
        {"AntPostIcon", "posterior_icon_bp", "posterior_over_bp"},
    };
    for (const auto &b : buttons) {
        const auto *button = control<myIconCanvas>(b.button);
        // Compares the images pixel by pixel, so the button may hold its own copy of the picture.
        EXPECT_EQ(button->icon.image(), NamedPictures::byName(QString::fromLatin1(b.icon)).image()) << b.button;
        EXPECT_EQ(button->overIcon.image(), NamedPictures::byName(QString::fromLatin1(b.over)).image()) << b.button;
    }
    press("AntPostIcon");
    EXPECT_EQ(control<myIconCanvas>("AntPostIcon")->icon.image(), NamedPictures::_x_anterior_icon_bp().image());
}

} // namespace
