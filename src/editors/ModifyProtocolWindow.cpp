/*
 * Edits one protocol: a name, four texts and a list of points that are previewed on the ear.
 * `library_` holds the included points, and `updateCurrProtocol` copies them together with the
 * form into `currProtocol_`, the record that gets saved. What the databases say about a point is
 * kept by `previewPoint` until the next reset and serves both the drawing and the save. Each
 * drawing also rebuilds `drawnPoints_`, which the hover test reads. `ResetValues` has to come
 * before `loadListItem`, which adds points to `library_` without clearing it.
 */
#include "editors/ModifyProtocolWindow.h"

#include "editors/EarPreview.h"
#include "editors/EditorHost.h"
#include "editors/HoverQueries.h"
#include "editors/PreviewPoints.h"
#include "editors/ProtocolEditorRules.h"

#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "content/ListItem.h"
#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "resources/NamedPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The key of the message shown when the protocol cannot be written.
const char *const SaveFailedKey = "SORRY_THIS_PROTOCOL_COULD_NOT_BE_SAVED";

} // namespace

ModifyProtocolWindow::ModifyProtocolWindow(EditorHost &host)
    : EditorWindow("ModifyProtocolWindow", Width, Height), host_(host)
{
    CreateControls();
}

ModifyProtocolWindow::~ModifyProtocolWindow() = default;

void ModifyProtocolWindow::CreateControls()
{
    EarPreview::Frames frames;
    frames.canvas = QRect(320, 36, 377, 520);
    frames.zoomOut = QPoint(321, 10);
    frames.slider = QRect(351, 10, 137, 23);
    frames.zoomIn = QPoint(492, 10);
    frames.flipButton = QPoint(409, 568);
    frames.antPostButton = QPoint(512, 568);
    preview_ = new EarPreview(*this, frames);
    preview_->drawMarkers = [this](Graphics &g) { drawPoints(g); };
    preview_->zoomChanged = [this](qint64 zoom) { host_.recordZoom(zoom); };
    preview_->hoverTest = [this](const EarPreview::Pixel &at) -> std::optional<EarPreview::HoverHit> {
        App &a = app();
        EarPreview::HoverHit hit;
        // Tests what the last drawing put in `drawnPoints_`, so points on the other surface do not
        // answer. The loop runs to its end: where boxes overlap, the point drawn last, whose
        // marker lies on top, gives the title.
        for (const CustomPointDescriptor &point : drawnPoints_) {
            if (EarCanvasRules::insideCentredBox(point.x, point.y, point.width, point.height, at.x, at.y)) {
                hit.title = point.name;
                hit.found = true;
            }
        }
        // With x = 100, the column looked up is 100 plus the margin that the wide picture has
        // beside the shown width.
        const qint64 column = at.x + EarCanvasRules::pixelTableMargin(preview_->shownWidth());
        for (qint64 id :
             HoverQueries::pointsOnSurfaceAt(a.pixelDB, a.imgLocDB, column, at.y, preview_->showingPosterior())) {
            // The pixel table knows library points only. A drawn point holds
            // its name as PointInfo gives it (empty without a row there).
            for (const CustomPointDescriptor &point : drawnPoints_) {
                // A custom point can carry the same number as a library point, as the two come
                // from different databases. Testing `isCustom` keeps it from answering for the
                // library point's area.
                if (point.id != id || point.isCustom || point.name.isEmpty())
                    continue;
                hit.title = EarCanvasRules::pixelTableTitle(hit.title, point.name, preview_->hoveringTitle());
                hit.found = true;
            }
        }
        return hit;
    };

    struct Caption
    {
        // Bound to the member itself, so the assignment in the loop fills the window's own
        // pointer.
        QLabel *&label;
        const char *name;
        QRect frame;
        const char *key;
        int size;
        // The four section captions end in ":".
        bool colon;
    };
    const Caption captions[] = {
        {ProtocolNameLabel, "ProtocolNameLabel", {709, 10, 271, 20}, "PROTOCOL_NAME", 12, false},
        {LibraryLabel, "LibraryLabel", {21, 207, 287, 20}, "LIBRARY", 12, false},
        {IncludedPointsLabel, "IncludedPointsLabel", {21, 15, 287, 20}, "INCLUDED_POINTS", 12, false},
        {ProtocolDescriptionLabel, "ProtocolDescriptionLabel", {710, 60, 270, 20}, "DESCRIPTION", 12, true},
        {ProtocolCausesLabel, "ProtocolCausesLabel", {710, 182, 270, 20}, "CAUSES", 12, true},
        {ProtocolTreatmentLabel, "ProtocolTreatmentLabel", {709, 308, 270, 20}, "TREATMENT", 12, true},
        {ProtocolComplicationsLabel, "ProtocolComplicationsLabel", {709, 434, 270, 20}, "COMPLICATIONS", 12, true},
        {AddLegendLabel, "AddLegendLabel", {41, 562, 356, 20}, "ADD_ITEM_TO_PROTOCOL", 10, false},
        {DeleteLegendLabel, "DeleteLegendLabel", {41, 590, 356, 20}, "REMOVE_ITEM_FROM_PROTOCOL", 10, false},
    };
    // The texts come with the first translation (every opening starts with one).
    for (const Caption &caption : captions) {
        caption.label = label(caption.name, caption.frame, QString(), caption.size);
        captionKeys_.push_back({caption.label, caption.key, caption.colon});
    }

    ProtocolNameInputField = textField("ProtocolNameInputField", {709, 32, 271, 22});
    // Connected before the text areas are created, which holds only as long as nothing sets the
    // name in between: the handler reads all four of them.
    connect(ProtocolNameInputField, &QLineEdit::textChanged, this,
            [this] { guarded("Editing a protocol's name", [this] { updateCurrProtocol(); }); });
    const auto edited = [this] { updateCurrProtocol(); };
    ProtocolDescriptionField = textArea("ProtocolDescriptionField", {710, 81, 269, 96}, edited);
    ProtocolCausesField = textArea("ProtocolCausesField", {709, 206, 269, 96}, edited);
    ProtocolTreatmentField = textArea("ProtocolTreatmentField", {710, 331, 269, 96}, edited);
    ProtocolComplicationsField = textArea("ProtocolComplicationsField", {709, 456, 269, 96}, edited);

    createSaveCancelButtons({885, 568, 95, 55}, {778, 568, 95, 55},
                            [this](qint64 x, qint64 y) { return SaveIcon_MouseDown(x, y); });

    pictureCanvas("addIconLegendCanvas", {21, 563, 16, 16}, &NamedPictures::_x_addsmall);
    pictureCanvas("deleteIconLegendCanvas", {21, 591, 16, 16}, &NamedPictures::_x_deletesmall);

    // Comes before the tab order, which names both list boxes.
    setUpLists();

    QWidget *order[] = {
        ProtocolNameInputField,     ProtocolDescriptionField, ProtocolCausesField,   ProtocolTreatmentField,
        ProtocolComplicationsField, preview_->zoomSlider(),   IncludedPointsListbox, LibraryListbox};
    // Each call links two neighbours, so the eight controls take seven calls; testing `i + 1`
    // keeps `order[i + 1]` inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// ---- captions and pictures ----

void ModifyProtocolWindow::TranslateUI()
{
    for (const CaptionKey &caption : captionKeys_)
        caption.label->setText(Strings::langText(caption.key) + (caption.colon ? QStringLiteral(":") : QString()));
    applySaveCancelPictures();
    preview_->applyLanguage(app().currLang);
}

void ModifyProtocolWindow::Event_Activate()
{
    // Touches captions and pictures but neither the fields nor the lists, so coming back from a
    // message box loses no input.
    TranslateUI();
}

// ---- the lists' rows ----

void ModifyProtocolWindow::populateLibraryListbox()
{
    const std::vector<ProtocolLibrary::Row> rows =
        library_.libraryRows(Strings::langText("POINTS"), Strings::langText("PROTOCOLS"));
    // Row n of the list box and element n of `libraryRowItems_` belong together, so both are
    // emptied and then filled in step. Adding a row to one alone would make a later row stand for
    // the wrong item.
    LibraryListbox->DeleteAllRows();
    libraryRowItems_.clear();
    for (const ProtocolLibrary::Row &row : rows) {
        LibraryListbox->AddRow(row.text);
        libraryRowItems_.push_back(row.item);
    }
}

void ModifyProtocolWindow::populateIncludePointsListbox()
{
    // Rebuilds the rows from `library_` with the same pairing of row and item as the library list.
    // It has to be called again after the included points change.
    const std::vector<ProtocolLibrary::Row> rows = library_.includedRows();
    IncludedPointsListbox->DeleteAllRows();
    includedRowItems_.clear();
    for (const ProtocolLibrary::Row &row : rows) {
        IncludedPointsListbox->AddRow(row.text);
        includedRowItems_.push_back(row.item);
    }
}

// ---- form to record ----

void ModifyProtocolWindow::updateCurrProtocol()
{
    CustomProtocolDescriptor &p = currProtocol_;
    // Trimmed, so a name of nothing but blanks reaches the save check as an empty one.
    p.Name = ProtocolNameInputField->text().trimmed();
    p.Description = ProtocolDescriptionField->toPlainText().trimmed();
    p.Causes = ProtocolCausesField->toPlainText().trimmed();
    p.Complications = ProtocolComplicationsField->toPlainText().trimmed();
    p.Treatment = ProtocolTreatmentField->toPlainText().trimmed();
    // The list is copied but its items are shared with `library_`. The record's ID and its two
    // surface flags are not touched here.
    p.Points = library_.ProtocolPoints;
}

void ModifyProtocolWindow::findSurfacesOfPoints()
{
    CustomProtocolDescriptor &p = currProtocol_;
    // Both flags start from false, so a surface whose last point was removed is not kept from an
    // earlier save attempt.
    p.hasAnteriorPoints = p.hasPosteriorPoints = false;
    for (const ListItemPtr &item : p.Points) {
        // Once both are set, no further point can change the result: with an anterior, a posterior
        // and another anterior point, the third is not looked at.
        if (p.hasAnteriorPoints && p.hasPosteriorPoints)
            break;
        // A point without a location lies on neither surface.
        if (const std::optional<PreviewPoints::PreviewPoint> &described = previewPoint(*item))
            (described->point.IsPosterior == QLatin1String("1") ? p.hasPosteriorPoints : p.hasAnteriorPoints) = true;
    }
}

// ---- reset and load ----

void ModifyProtocolWindow::ResetValues()
{
    preview_->reset(host_.compositionContext());
    TranslateUI();
    ProtocolNameInputField->setText(Strings::langText("NEW_PROTOCOL"));
    for (QPlainTextEdit *area :
         {ProtocolDescriptionField, ProtocolCausesField, ProtocolTreatmentField, ProtocolComplicationsField})
        area->setPlainText(QString());
    library_.clear();
    // Forgets what was read about points during the last opening, so a point edited since then is
    // read anew.
    pointRows_.clear();
    // Setting the fields above may already have run `updateCurrProtocol` while `library_` still
    // held the old points. Replacing the record at this place drops those along with the old ID.
    currProtocol_ = CustomProtocolDescriptor();
    library_.populateLibrary(app().ListItems);
    populateLibraryListbox();
    populateIncludePointsListbox();
    updateCurrProtocol();
    // Drawn after `library_` has been emptied, so the previous protocol's points leave both the
    // ear and the hover test.
    preview_->DrawMyself();
}

bool ModifyProtocolWindow::loadListItem(const ListItem &item)
{
    App &a = app();
    // The item's kind picks the database, since an ID means something only within its own one.
    const std::optional<CustomProtocolStore::StoredProtocol> stored =
        CustomProtocolStore::load(item.isCustom ? a.customDataDB : a.txtDB, item.ID, item.isCustom);
    // A custom protocol without its row would open as a new one and be saved a second time.
    if (!stored || (item.isCustom && !stored->found)) {
        Log::debug(QStringLiteral("The protocol \"%1\" could not be read; the editor does not open: %2")
                       .arg(item.Name.trimmed(), (item.isCustom ? a.customDataDB : a.txtDB).errorMessage()));
        return false;
    }
    // A built-in protocol without a row gets this far too: it keeps the texts of the reset, and
    // any linked points are still loaded.
    if (stored->found) {
        // The user's own protocol keeps its ID and is saved in place. A built-in one leaves the ID
        // as the reset left it, so its copy is not taken for the original.
        if (item.isCustom)
            currProtocol_.ID = stored->id;
        ProtocolNameInputField->setText(
            item.isCustom ? stored->name : stored->name + QLatin1Char(' ') + Strings::langText("MODIFIED"));
        ProtocolDescriptionField->setPlainText(stored->description);
        ProtocolCausesField->setPlainText(stored->causes);
        ProtocolTreatmentField->setPlainText(stored->treatment);
        ProtocolComplicationsField->setPlainText(stored->complications);
    }
    // The points keep the order of the links, and a link whose point is not in the application's
    // list is passed over. Links to 7, 9 and 7 give a custom protocol the points 7 and 9, but a
    // built-in one 7, 9 and 7.
    for (const CustomProtocolStore::PointLink &link : stored->points) {
        for (const ListItemPtr &listed : a.ListItems) {
            // The cheap tests first: the kind is worked out from the item's type text.
            if (!listed || listed->ID != link.pointID || listed->isCustom != link.custom ||
                listed->kind() != ListItem::Kind::Point)
                continue;
            // A separate item, so the protocol's entry and the application's list do not share one
            // object.
            auto copy = std::make_shared<ListItem>(*listed);
            // A custom protocol names each of its points once; a built-in
            // one is copied as it stands.
            if (!item.isCustom || !library_.includes(*copy))
                library_.ProtocolPoints.push_back(copy);
            // Left after the first match, whether it was added or was a repeat.
            break;
        }
    }
    populateIncludePointsListbox();
    updateCurrProtocol();
    // Also redraws the ear, now with the loaded points.
    preview_->UpdateAntPostButton(a.currLang);
    return true;
}

// ---- the preview ----

const std::optional<PreviewPoints::PreviewPoint> &ModifyProtocolWindow::previewPoint(const ListItem &point)
{
    // The ID alone would mix up a custom and a library point of the same number, so the flag is
    // part of the key.
    const std::pair<qint64, bool> key(point.ID, point.isCustom);
    auto found = pointRows_.find(key);
    if (found == pointRows_.end()) {
        App &a = app();
        // An empty answer is stored as well, so a point that cannot be described is not queried
        // again at every redraw.
        found =
            pointRows_
                .emplace(key, PreviewPoints::describe(a.customDataDB, a.imgLocDB, a.txtDB, point.ID, point.isCustom))
                .first;
    }
    // The reference points into `pointRows_` and is good until `ResetValues` clears it; callers
    // must not keep it longer.
    return found->second;
}

void ModifyProtocolWindow::drawPoints(Graphics &g)
{
    // Started afresh each time, so that what can be hovered is exactly what lies on the surface
    // now shown.
    drawnPoints_.clear();
    const QString surface = preview_->showingPosterior() ? QStringLiteral("1") : QStringLiteral("0");
    for (const ListItemPtr &item : library_.ProtocolPoints) {
        const std::optional<PreviewPoints::PreviewPoint> &described = previewPoint(*item);
        if (!described || described->point.IsPosterior != surface)
            continue;
        const CustomPointDescriptor &point = described->point;
        // Recorded before the kind of marker is decided, so a point for which nothing gets drawn
        // still answers the hover.
        drawnPoints_.push_back(point);
        if (const std::optional<QColor> fill = ProtocolEditorRules::markerFill(point.pointType)) {
            EarPreview::drawMarker(g, point.pointType, point.x, point.y, *fill);
        } else if (point.pointType == 4 && !point.isCustom) {
            // An area point: its own picture over the whole ear; none, nothing.
            const Picture area = app().getImageByID(described->areaPictureID);
            if (!area.isNull())
                g.drawPicture(area, 0, 0, g.width(), g.height(), 0, 0, area.width(), area.height());
        }
    }
}

// ---- Save and Cancel ----

bool ModifyProtocolWindow::SaveIcon_MouseDown(qint64, qint64)
{
    updateCurrProtocol();
    // Needs the points that `updateCurrProtocol` has just copied into the record, and must run
    // before the save so that the flags are written with it.
    findSurfacesOfPoints();
    App &a = app();
    const QString refusal = ProtocolEditorRules::saveRefusal(
        currProtocol_.Name, currProtocol_.ID,
        [&] { return CustomProtocolStore::nameInUse(a.txtDB, a.customDataDB, currProtocol_.Name); },
        library_.ProtocolPoints.size(), QString::fromLatin1(SaveFailedKey));
    // Saved into a copy: a failed save leaves the record (and its id) as it was.
    CustomProtocolDescriptor saved = currProtocol_;
    if (!saveOrReport(refusal, SaveFailedKey, QStringLiteral("The custom protocol"),
                      [&](QString *error) { return CustomProtocolStore::save(a.customDataDB, saved, error); }))
        return false;
    // Takes over what the save changed in the copy, so the selection below uses the ID under which
    // the protocol is now stored.
    currProtocol_ = saved;
    // Reloaded first, so that a protocol just added is in the list when it is selected.
    host_.reloadList();
    host_.selectProtocol(currProtocol_.ID, currProtocol_.Name);
    hide();
    return false;
}
