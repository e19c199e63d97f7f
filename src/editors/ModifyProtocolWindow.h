#pragma once

#include "editors/CustomPointStore.h"
#include "editors/CustomProtocolStore.h"
#include "editors/EditorWindow.h"
#include "editors/PreviewPoints.h"
#include "editors/ProtocolLibrary.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class EarPreview;
class EditorHost;
class Graphics;
class ListBox;
class ListItem;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class myIconCanvas;

// The custom protocol editor: a modal window of 1000 x 643 in which the user
// builds a treatment protocol of their own from the library of every point and
// protocol, sees its points on the ear preview, names and describes it and
// saves it into the user's "custom.db"; after a save the main window reloads
// its list and selects the protocol. On the left the included points above the
// library, with the legend of their icons; in the middle the ear preview with
// its zoom row and its mirror and surface buttons; on the right the name and
// the four texts, Cancel and Save.
//
// One window per run, created on first use and hidden, not destroyed, by Save
// and Cancel; every opening starts with `ResetValues` (and, to edit a
// protocol, `loadListItem`).
class ModifyProtocolWindow : public EditorWindow
{
    Q_OBJECT

public:
    static constexpr int Width = 1000;
    static constexpr int Height = 643;

    explicit ModifyProtocolWindow(EditorHost &host);
    ~ModifyProtocolWindow() override;

    // Clears the editor for a new protocol: the name "NEW_PROTOCOL", empty
    // texts, no points, the library refilled from the item list, the preview
    // anterior, unmirrored, at zoom 5 with no pan.
    void ResetValues();
    // Loads a protocol of the item list after the reset: the user's own to be
    // saved in place, a built-in one as a new copy named with "MODIFIED"
    // appended. False (logged, nothing shown) when it cannot be read.
    bool loadListItem(const ListItem &item);
    // Copies the form and the included points into the protocol being edited
    // (the surfaces its points lie on are found by the save).
    void updateCurrProtocol();
    // The captions and the button pictures in the current language.
    void TranslateUI();

    const CustomProtocolDescriptor &currProtocol() const { return currProtocol_; }
    const ProtocolLibrary &library() const { return library_; }
    // The points the last preview drawing drew, with their boxes (centres).
    const std::vector<CustomPointDescriptor> &currImagePointDescriptors() const { return drawnPoints_; }
    EarPreview &preview() { return *preview_; }

protected:
    void Event_Activate() override;

private:
    void CreateControls();
    void populateLibraryListbox();
    void populateIncludePointsListbox();
    void drawPoints(Graphics &g);
    const std::optional<PreviewPoints::PreviewPoint> &previewPoint(const ListItem &point);
    // Whether the included points lie on the anterior and on the posterior surface.
    void findSurfacesOfPoints();
    bool SaveIcon_MouseDown(qint64 x, qint64 y);
    // The lists' cells and clicks (ModifyProtocolWindowLists.cpp).
    void setUpLists();
    bool IncludedPointsListbox_CellBackgroundPaint(Graphics &g, qint64 row, qint64 column);
    bool IncludedPointsListbox_CellTextPaint(Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y);
    bool IncludedPointsListbox_CellClick(qint64 row, qint64 column, qint64 x, qint64 y);
    bool LibraryListbox_CellBackgroundPaint(Graphics &g, qint64 row, qint64 column);
    bool LibraryListbox_CellTextPaint(Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y);
    bool LibraryListbox_CellClick(qint64 row, qint64 column, qint64 x, qint64 y);
    bool eventFilter(QObject *watched, QEvent *event) override;

    EditorHost &host_;
    CustomProtocolDescriptor currProtocol_;
    ProtocolLibrary library_;
    // What each row of the two lists shows (none for a heading).
    std::vector<ListItemPtr> libraryRowItems_;
    std::vector<ListItemPtr> includedRowItems_;
    std::vector<CustomPointDescriptor> drawnPoints_;
    // The included points' rows as the preview read them, for this opening.
    std::map<std::pair<qint64, bool>, std::optional<PreviewPoints::PreviewPoint>> pointRows_;
    EarPreview *preview_ = nullptr;
    // Each caption's language key; the section captions end in ":".
    struct CaptionKey
    {
        QLabel *label;
        const char *key;
        bool colon;
    };
    std::vector<CaptionKey> captionKeys_;

    QLabel *ProtocolNameLabel = nullptr;
    QLineEdit *ProtocolNameInputField = nullptr;
    QLabel *LibraryLabel = nullptr;
    QLabel *IncludedPointsLabel = nullptr;
    ListBox *IncludedPointsListbox = nullptr;
    ListBox *LibraryListbox = nullptr;
    QLabel *ProtocolDescriptionLabel = nullptr;
    QPlainTextEdit *ProtocolDescriptionField = nullptr;
    QLabel *ProtocolCausesLabel = nullptr;
    QPlainTextEdit *ProtocolCausesField = nullptr;
    QLabel *ProtocolTreatmentLabel = nullptr;
    QPlainTextEdit *ProtocolTreatmentField = nullptr;
    QLabel *ProtocolComplicationsLabel = nullptr;
    QPlainTextEdit *ProtocolComplicationsField = nullptr;
    QLabel *AddLegendLabel = nullptr;
    QLabel *DeleteLegendLabel = nullptr;
};
