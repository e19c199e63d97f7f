/*
 * Runs the form and the ear preview that edit one custom point, held in `currCustomPoint_`.
 * Changes in the form reach the record through `UpdateCurrCustomPoint`, clicks on the ear through
 * `placePoint`, and the preview's callbacks read the record back to draw and to answer the hover.
 * `ResetValues` has to run before `loadListItem`, because a load sets some of the record's fields
 * and relies on the reset for the others. Save checks the record, writes a copy of it, and then
 * has the host reload its list and select the point before the window hides.
 */
#include "editors/ModifyPointWindow.h"

#include "editors/EarPreview.h"
#include "editors/EditorHost.h"
#include "editors/HoverQueries.h"
#include "editors/PointEditorRules.h"

#include "mainwindow/CanvasRules.h"
#include "mainwindow/controls/myIconCanvas.h"

#include "app/App.h"
#include "content/ListItem.h"
#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"
#include "resources/NamedPictures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The key of the message shown when the point cannot be written.
const char *const SaveFailedKey = "SORRY_THIS_POINT_COULD_NOT_BE_SAVED";

} // namespace

ModifyPointWindow::ModifyPointWindow(EditorHost &host) : EditorWindow("ModifyPointWindow", Width, Height), host_(host)
{
    CreateControls();
}

ModifyPointWindow::~ModifyPointWindow() = default;

void ModifyPointWindow::CreateControls()
{
    EarPreview::Frames frames;
    frames.canvas = QRect(18, 37, 377, 520);
    frames.zoomOut = QPoint(18, 10);
    frames.slider = QRect(48, 11, 137, 23);
    frames.zoomIn = QPoint(189, 10);
    frames.flipButton = QPoint(86, 568);
    frames.antPostButton = QPoint(300, 568);
    preview_ = new EarPreview(*this, frames);
    preview_->hoverNeedsAllPoints = true;
    preview_->drawMarkers = [this](Graphics &g) { drawMarker(g); };
    preview_->clicked = [this](const EarPreview::Pixel &shown) { placePoint(shown.x, shown.y); };
    // Turning the ear over takes the edited point along: it keeps its x and y but now belongs to
    // the surface shown.
    preview_->surfaceChanged = [this] {
        currCustomPoint_.IsPosterior = preview_->showingPosterior() ? QStringLiteral("1") : QStringLiteral("0");
    };
    // Three sources are asked in turn: the boxes of the surface, the library's pixel table, and
    // last the point being edited, whose name replaces whatever title the others left.
    preview_->hoverTest = [this](const EarPreview::Pixel &at) -> std::optional<EarPreview::HoverHit> {
        App &a = app();
        EarPreview::HoverHit hit;
        const std::vector<PointDescriptor> &boxes = preview_->backgrounds().mapBoxes(preview_->surface());
        for (const PointDescriptor &box : boxes) {
            if (CanvasRules::insideBox(box, {at.x, at.y})) {
                hit.title = box.name;
                hit.found = true;
            }
        }
        // The pixel table counts columns in the main window's wide picture, so the margin for the
        // shown width is added to x; rows need no such shift.
        const qint64 column = at.x + EarCanvasRules::pixelTableMargin(preview_->shownWidth());
        for (qint64 id :
             HoverQueries::pointsOnSurfaceAt(a.pixelDB, a.imgLocDB, column, at.y, preview_->showingPosterior())) {
            if (const std::optional<QString> name = HoverQueries::libraryPointName(a.txtDB, id))
                hit.title = EarCanvasRules::pixelTableTitle(hit.title, *name, preview_->hoveringTitle());
            // A name from the pixel table can set the title, but by itself it is no hit: the id
            // must also have a box on this surface, unless something was found before.
            hit.found = hit.found || CanvasRules::firstLibraryBox(boxes, id).has_value();
        }
        const CustomPointDescriptor &c = currCustomPoint_;
        if (EarCanvasRules::insideEditedPoint(c.x, c.y, c.width, c.height, at.x, at.y)) {
            hit.title = c.name;
            hit.found = true;
        }
        return hit;
    };

    struct Caption
    {
        // A reference to the member pointer, so the loop below stores each new label straight into
        // its member.
        QLabel *&label;
        const char *name;
        QRect frame;
        const char *key;
    };
    const Caption captions[] = {
        {InstructionsLabel, "InstructionsLabel", {407, 37, 372, 44}, "ADD_EDIT_POINT_INSTRUCTIONS"},
        {PointNameLabel, "PointNameLabel", {408, 93, 372, 20}, "POINT_NAME"},
        {PointDescriptionLabel, "PointDescriptionLabel", {408, 197, 372, 20}, "POINT_DESCRIPTION"},
        {TCMLabel, "TCMLabel", {408, 290, 372, 20}, "POINT_TCM"},
        {PointAKALabel, "PointAKALabel", {408, 383, 372, 20}, "POINT_AKA"},
        {PointEmotionsLabel, "PointEmotionsLabel", {408, 477, 372, 20}, "POINT_EMOTIONS"},
        {PointTypelabel, "PointTypelabel", {408, 143, 372, 20}, "POINT_TYPE"},
    };
    // The texts come with the first translation (every opening starts with one).
    for (const Caption &caption : captions) {
        // The comparison is true for the first entry alone, so the instructions wrap over their 44
        // pixels and the other captions stay on one line.
        caption.label = label(caption.name, caption.frame, QString(), 12, &caption == &captions[0]);
        captionKeys_.push_back({caption.label, caption.key});
    }

    PointNameInputField = textField("PointNameInputField", {408, 115, 371, 22});
    const auto edited = [this] { UpdateCurrCustomPoint(); };
    PointDescriptionField = textArea("PointDescriptionField", {408, 219, 371, 57}, edited);
    PointTCMField = textArea("PointTCMField", {407, 314, 371, 57}, edited);
    PointAKAField = textArea("PointAKAField", {408, 405, 371, 57}, edited);
    PointEmotionsField = textArea("PointEmotionsField", {407, 499, 371, 57}, edited);
    // `textChanged` fires for `setText` from code as well, so loading a point also runs the
    // handler. The handler reads the type menu and every text area, so nothing may change the name
    // before all of them exist.
    connect(PointNameInputField, &QLineEdit::textChanged, this,
            [this] { guarded("Editing a point's name", [this] { UpdateCurrCustomPoint(); }); });

    PointTypePopupMenu = new QComboBox(this);
    PointTypePopupMenu->setObjectName(QStringLiteral("PointTypePopupMenu"));
    PointTypePopupMenu->setGeometry(407, 166, 371, 20);
    connect(PointTypePopupMenu, &QComboBox::currentIndexChanged, this,
            [this] { guarded("Choosing a point type", [this] { PointTypePopupMenu_Change(); }); });

    createSaveCancelButtons({685, 568, 95, 55}, {578, 568, 95, 55},
                            [this](qint64 x, qint64 y) { return SaveIcon_MouseDown(x, y); });
    HideShowAllIcon = iconButton("HideShowAllIcon", {193, 568, 95, 55}, NamedPictures::_x_edit_show_all(),
                                 [this](qint64 x, qint64 y) { return HideShowAllIcon_MouseDown(x, y); });
    setUpIconButton(*HideShowAllIcon, NamedPictures::_x_edit_show_all(), NamedPictures::_x_edit_show_all_over());

    // By default Tab follows the order of creation, in which the type menu comes after the text
    // areas. These pairs move it to its place in the layout, between name and description.
    setTabOrder(PointNameInputField, PointTypePopupMenu);
    setTabOrder(PointTypePopupMenu, PointDescriptionField);
    setTabOrder(PointDescriptionField, PointTCMField);
    setTabOrder(PointTCMField, PointAKAField);
    setTabOrder(PointAKAField, PointEmotionsField);
    setTabOrder(PointEmotionsField, preview_->zoomSlider());
}

// ---- captions and pictures ----

void ModifyPointWindow::TranslateUI()
{
    for (const auto &[label, key] : captionKeys_)
        label->setText(Strings::langText(key));

    {
        // The rows are written anew in the language; the chosen type stays, so
        // nothing on the canvas changes.
        const QSignalBlocker quiet(PointTypePopupMenu);
        // Taken before `clear()`, which loses the current row.
        const int row = PointTypePopupMenu->currentIndex();
        PointTypePopupMenu->clear();
        for (const char *key : PointEditorRules::PointTypeKeys)
            PointTypePopupMenu->addItem(Strings::langText(key));
        // A chosen row 2 comes back as row 2 while the menu has more than two rows; -1, as before
        // the first filling, or a row past the end becomes 0.
        PointTypePopupMenu->setCurrentIndex(row > 0 && row < PointTypePopupMenu->count() ? row : 0);
    }
    // The menu was filled with its signals blocked, so the record is brought up to date here.
    UpdateCurrCustomPoint();
    applyButtonPictures();
}

void ModifyPointWindow::applyButtonPictures()
{
    applySaveCancelPictures();
    applyShowAllPictures();
    preview_->applyLanguage(app().currLang);
}

void ModifyPointWindow::applyShowAllPictures()
{
    const EarCanvasRules::ButtonPictures pictures = PointEditorRules::showAllPictures(preview_->showAllPoints());
    setButtonPictures(*HideShowAllIcon, localized(pictures.icon), localized(pictures.over));
    // Kept equal to the normal picture, so this has to follow the call that changes it.
    HideShowAllIcon->disabledIcon = HideShowAllIcon->icon;
}

void ModifyPointWindow::Event_Activate()
{
    // A re-activation (after a message box, for instance) keeps the chosen type.
    TranslateUI();
}

void ModifyPointWindow::UpdateAntPostButton()
{
    // The preview decides and the record follows. A caller that wants the record's own surface
    // shown must first hand it to the preview, or it is overwritten here.
    currCustomPoint_.IsPosterior = preview_->showingPosterior() ? QStringLiteral("1") : QStringLiteral("0");
    preview_->UpdateAntPostButton(app().currLang);
}

// ---- form to record ----

void ModifyPointWindow::UpdateCurrCustomPoint()
{
    // The id, the position and the size have no control in the form, so they keep their values
    // through every call.
    CustomPointDescriptor &point = currCustomPoint_;
    point.name = PointNameInputField->text();
    // A row that stands for no type leaves the record's type as it was.
    if (const std::optional<qint64> type = PointEditorRules::pointTypeOfRow(PointTypePopupMenu->currentIndex()))
        point.pointType = *type;
    point.description = PointDescriptionField->toPlainText();
    point.tcm = PointTCMField->toPlainText();
    point.aka = PointAKAField->toPlainText();
    point.emotions = PointEmotionsField->toPlainText();
    // Each edit thus overwrites the surface with the one shown, which is why the loaders set
    // `IsPosterior` after they have filled the fields.
    point.IsPosterior = preview_->showingPosterior() ? QStringLiteral("1") : QStringLiteral("0");
}

void ModifyPointWindow::PointTypePopupMenu_Change()
{
    // The record comes first, since the marker is drawn from its `pointType`.
    UpdateCurrCustomPoint();
    preview_->DrawMyself();
}

// ---- reset and load ----

void ModifyPointWindow::ResetValues()
{
    // The preview is reset before anything else because the record's surface is copied from it in
    // the calls below.
    preview_->reset(host_.compositionContext());
    // On the first opening this also fills the type menu, without which there would be no row 0 to
    // choose.
    TranslateUI();
    {
        // The drawing below shows the first type.
        const QSignalBlocker quiet(PointTypePopupMenu);
        PointTypePopupMenu->setCurrentIndex(0);
    }
    // A fresh record drops the id, position and size of the point edited before. `isCustom` is set
    // here and not by the loaders, so a copied library point counts as custom too.
    currCustomPoint_ = CustomPointDescriptor();
    currCustomPoint_.isCustom = true;
    placed_ = false;
    for (QPlainTextEdit *area : {PointAKAField, PointDescriptionField, PointEmotionsField, PointTCMField})
        area->setPlainText(QString());
    PointNameInputField->setText(Strings::langText("NEW_POINT"));
    preview_->DrawMyself();
    // Copied explicitly because not every field need have signalled: a `QLineEdit` stays silent
    // when it is given the text it already holds.
    UpdateCurrCustomPoint();
}

void ModifyPointWindow::selectPointType(qint64 pointType)
{
    // A type without a row leaves the menu alone. A row other than the current one fires
    // `PointTypePopupMenu_Change`, which updates the record and redraws.
    if (const std::optional<int> row = PointEditorRules::rowOfPointType(pointType))
        PointTypePopupMenu->setCurrentIndex(*row);
}

bool ModifyPointWindow::loadCustomPoint(qint64 id)
{
    const std::optional<CustomPointDescriptor> stored = CustomPointStore::load(app().customDataDB, id);
    if (!stored)
        return false;
    // The position goes in before the fields, because choosing the type may redraw the ear and the
    // marker is drawn at x and y.
    currCustomPoint_.id = stored->id;
    currCustomPoint_.x = stored->x;
    currCustomPoint_.y = stored->y;
    PointNameInputField->setText(stored->name);
    PointAKAField->setPlainText(stored->aka);
    PointDescriptionField->setPlainText(stored->description);
    PointEmotionsField->setPlainText(stored->emotions);
    PointTCMField->setPlainText(stored->tcm);
    selectPointType(stored->pointType);
    // Set after the fields, whose signals have just written the surface shown into the record.
    currCustomPoint_.IsPosterior = stored->IsPosterior;
    placed_ = true;
    return true;
}

void ModifyPointWindow::loadLibraryPoint(qint64 id)
{
    App &a = app();
    const CustomPointStore::LibraryPoint library = CustomPointStore::libraryPoint(a.txtDB, a.imgLocDB, id);
    // Texts and location are taken independently. A point with texts but no location opens with
    // its fields filled and `placed_` still false, which the save check is told.
    if (library.hasTexts) {
        PointNameInputField->setText(library.name + QLatin1Char(' ') + Strings::langText("MODIFIED"));
        PointDescriptionField->setPlainText(library.description);
        PointAKAField->setPlainText(library.aka);
        PointTCMField->setPlainText(library.tcm);
        PointEmotionsField->setPlainText(library.emotions);
    }
    if (library.hasLocation) {
        currCustomPoint_.x = library.x;
        currCustomPoint_.y = library.y;
        selectPointType(library.pointType);
        currCustomPoint_.IsPosterior = library.isPosterior;
        placed_ = true;
    }
    // The copy has no row of its own: saving it adds a new point.
    currCustomPoint_.id = 0;
}

bool ModifyPointWindow::loadListItem(const ListItem &item)
{
    if (!item.isCustom) {
        loadLibraryPoint(item.ID);
    } else if (!loadCustomPoint(item.ID)) {
        // Opened as a new point, its Save would add a second copy of it.
        Log::debug(QStringLiteral("The point \"%1\" could not be read; the editor does not open: %2")
                       .arg(item.Name.trimmed(), app().customDataDB.errorMessage()));
        return false;
    }
    // A loaded point is placed like a clicked one, so the hover knows it.
    currCustomPoint_.width = currCustomPoint_.height = 10;
    preview_->setFlipImage(false);
    // The preview must take over the record's surface before the two calls below copy it back. The
    // other way round, a posterior point opened on the anterior ear would turn anterior.
    preview_->setShowingPosterior(currCustomPoint_.IsPosterior == QLatin1String("1"));
    UpdateAntPostButton();
    UpdateCurrCustomPoint();
    return true;
}

// ---- the canvas ----

void ModifyPointWindow::drawMarker(Graphics &g) const
{
    const CustomPointDescriptor &p = currCustomPoint_;
    // Red whatever the type, and at the stored position: no mirroring is worked out here.
    EarPreview::drawMarker(g, p.pointType, p.x, p.y, QColor(255, 0, 0));
}

void ModifyPointWindow::placePoint(qint64 shownX, qint64 y)
{
    // The click counts in the picture as shown; the point keeps the stored
    // frame, the unmirrored one the pixel table counts in too.
    currCustomPoint_.x = CanvasRules::pixelTableColumn(shownX, preview_->shownWidth(), preview_->flipImage());
    // Mirroring swaps left and right only, so the row is kept as clicked.
    currCustomPoint_.y = y;
    // The hover test measures the edited point by this size; `loadListItem` gives loaded points
    // the same 10 by 10.
    currCustomPoint_.width = 10;
    currCustomPoint_.height = currCustomPoint_.width;
    placed_ = true;
}

bool ModifyPointWindow::HideShowAllIcon_MouseDown(qint64, qint64)
{
    // Switched first, since the button's pictures are picked from the new state.
    preview_->setShowAllPoints(!preview_->showAllPoints());
    applyShowAllPictures();
    preview_->DrawMyself();
    return false;
}

// ---- Save and Cancel ----

bool ModifyPointWindow::SaveIcon_MouseDown(qint64, qint64)
{
    UpdateCurrCustomPoint();
    App &a = app();
    // The name lookup is passed as a function, so the databases are asked only if `saveRefusal`
    // calls it.
    const QString refusal = PointEditorRules::saveRefusal(
        currCustomPoint_.name, currCustomPoint_.id,
        [&] { return CustomPointStore::nameInUse(a.txtDB, a.customDataDB, currCustomPoint_.name); }, placed_,
        QString::fromLatin1(SaveFailedKey));
    // Saved into a copy: a failed save leaves the record (and its id) as it was.
    CustomPointDescriptor saved = currCustomPoint_;
    // After a refusal or a failed write the window stays open with the form untouched, ready for
    // another try.
    if (!saveOrReport(refusal, SaveFailedKey, QStringLiteral("The custom point"),
                      [&](QString *error) { return CustomPointStore::save(a.customDataDB, saved, error); }))
        return false;
    currCustomPoint_ = saved;
    // The reload comes before the selection because a newly added point is not in the old list.
    host_.reloadList();
    host_.selectPoint(currCustomPoint_);
    hide();
    return false;
}
