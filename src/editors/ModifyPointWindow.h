#pragma once

#include "editors/CustomPointStore.h"
#include "editors/EditorWindow.h"

#include <utility>
#include <vector>

class EarPreview;
class EditorHost;
class ListItem;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class myIconCanvas;

// The custom point editor: a modal window of 800 x 643 in which the user
// places a point of their own by clicking on the ear, names it, picks its type,
// describes it and saves it into the user's "custom.db"; after a save the main
// window reloads its list and selects the point. On the left the ear canvas
// with its zoom row and its mirror, show/hide-all and surface buttons; on the
// right the instructions, the name, type and four text inputs, Cancel and Save.
//
// One window per run, created on first use and hidden, not destroyed, by Save
// and Cancel; every opening starts with `ResetValues` (and, to edit a point,
// `loadListItem`). The point's position is kept in the frame it is stored in
// (the ear background as shipped): the mirror button changes only the view.
class ModifyPointWindow : public EditorWindow
{
    Q_OBJECT

public:
    static constexpr int Width = 800;
    static constexpr int Height = 643;

    explicit ModifyPointWindow(EditorHost &host);
    ~ModifyPointWindow() override;

    // Clears the editor for a new point: the anterior ear, unmirrored, without
    // the map's points, at zoom 5, the name "NEW_POINT" and empty texts; the
    // backgrounds composed anew.
    void ResetValues();
    // Loads a point of the item list after the reset: the user's own point to
    // be saved in place, or a library point as a new copy named with
    // "MODIFIED" appended. Only `ID` and `isCustom` of the item are read.
    // False (logged, nothing shown) when the user's point cannot be read.
    bool loadListItem(const ListItem &item);
    // Copies the form into the point being edited.
    void UpdateCurrCustomPoint();
    // The captions, the type rows and the button pictures in the current
    // language; the chosen type stays and the canvas is not redrawn.
    void TranslateUI();
    // The surface button's pictures for the surface shown, the point's surface
    // and a redraw.
    void UpdateAntPostButton();

    const CustomPointDescriptor &currCustomPoint() const { return currCustomPoint_; }
    EarPreview &preview() { return *preview_; }

protected:
    void Event_Activate() override;

private:
    void CreateControls();
    void drawMarker(Graphics &g) const;
    void placePoint(qint64 shownX, qint64 y);
    bool SaveIcon_MouseDown(qint64 x, qint64 y);
    bool HideShowAllIcon_MouseDown(qint64 x, qint64 y);
    void PointTypePopupMenu_Change();
    void applyButtonPictures();
    // The show/hide-all button offers the state not in force.
    void applyShowAllPictures();
    bool loadCustomPoint(qint64 id);
    void loadLibraryPoint(qint64 id);
    void selectPointType(qint64 pointType);

    EditorHost &host_;
    CustomPointDescriptor currCustomPoint_;
    // The point has a place on the ear: a click put it there, or it was
    // loaded with one. A new point has none until the user clicks.
    bool placed_ = false;
    EarPreview *preview_ = nullptr;
    // Each caption with its language key.
    std::vector<std::pair<QLabel *, const char *>> captionKeys_;

    QLabel *InstructionsLabel = nullptr;
    QLabel *PointNameLabel = nullptr;
    QLineEdit *PointNameInputField = nullptr;
    QLabel *PointDescriptionLabel = nullptr;
    QPlainTextEdit *PointDescriptionField = nullptr;
    QLabel *TCMLabel = nullptr;
    QPlainTextEdit *PointTCMField = nullptr;
    QLabel *PointAKALabel = nullptr;
    QPlainTextEdit *PointAKAField = nullptr;
    QLabel *PointEmotionsLabel = nullptr;
    QPlainTextEdit *PointEmotionsField = nullptr;
    QLabel *PointTypelabel = nullptr;
    QComboBox *PointTypePopupMenu = nullptr;
    myIconCanvas *HideShowAllIcon = nullptr;
};
