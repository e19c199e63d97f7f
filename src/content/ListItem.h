#pragma once

#include "content/DescriptionContext.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// The picture ids of an item's four views (0 anterior left, 1 anterior right,
// 2 posterior left, 3 posterior right); 0 means the item has no picture for
// that view. This is a handle: copies of it refer to the same four numbers, so
// an item and the copies made from it with the copy constructor see each
// other's changes.
class ViewPictureIDs
{
public:
    static constexpr qint64 Count = 4;

    ViewPictureIDs() : ids_(std::make_shared<std::array<qint64, Count>>()) { ids_->fill(0); }

    // The entry of a view. An index outside 0..3 throws std::out_of_range.
    qint64 &operator[](qint64 view) { return ids_->at(size_t(view)); }
    qint64 operator[](qint64 view) const { return ids_->at(size_t(view)); }
    // The entry of a view, or 0 for an index outside 0..3.
    qint64 value(qint64 view) const { return view >= 0 && view < Count ? (*ids_)[size_t(view)] : 0; }
    static constexpr qint64 size() { return Count; }

    void assign(qint64 antLeft, qint64 antRight, qint64 postLeft, qint64 postRight)
    {
        *ids_ = {antLeft, antRight, postLeft, postRight};
    }
    std::array<qint64, Count> values() const { return *ids_; }
    // Whether two handles refer to the same four numbers.
    bool sharesWith(const ViewPictureIDs &other) const { return ids_ == other.ids_; }

private:
    std::shared_ptr<std::array<qint64, Count>> ids_;
};

class ListItem;
using ListItemPtr = std::shared_ptr<ListItem>;
using ListItemList = std::vector<ListItemPtr>;

// One row of the main item list: a section header or an item of a section (an
// interactive map, a chart, a protocol or a point, built in or the user's own).
// Items are shared: `App::ListItems` holds them, and the editors keep pointers
// of their own. The item's kind is its `ItemType`, the section title in the
// language the list was loaded in ("Header" for the five headers).
//
// The ear picture of an item (`GetPicture`, `FlipHorizontal`) is composed by
// the composer library, which works on `ListItem&`.
class ListItem
{
public:
    // The kinds an item can be, as found by comparing `ItemType` with the
    // current translations of the section keys.
    enum class Kind { Header, Interactive, Chart, Protocol, Point, Other };

    inline static const QString HeaderType = QStringLiteral("Header");

    // A new empty item: no name, no kind, id 0, no views, view -1, visible.
    ListItem() = default;
    // A copy for the protocol editor: the same fields, `Name` without leading
    // and trailing white space, and the very same `PictureIDs` (shared).
    ListItem(const ListItem &other);
    ListItem &operator=(const ListItem &) = delete;
    ~ListItem() = default;

    QString Name;
    bool IsBold = false;
    QString ItemType;
    qint64 ID = 0;
    ViewPictureIDs PictureIDs;
    qint64 CurrPicture = -1;
    bool IsVisible = true;
    bool IsNameMatch = false;
    bool isCustom = false;

    // The views the item can be shown in (a non-zero picture id; negative counts).
    bool HasAntLeft() const { return PictureIDs[0] != 0; }
    bool HasAntRight() const { return PictureIDs[1] != 0; }
    bool HasPostLeft() const { return PictureIDs[2] != 0; }
    bool HasPostRight() const { return PictureIDs[3] != 0; }

    Kind kind() const;
    // The header of the information section, which is also the information page.
    bool isInformationPage() const;

    // The HTML description page of the item (the stored disclaimer page for the
    // information page). `showTitle` False heads a point's page with its name.
    // Reads app()'s databases and search text at the moment of the call.
    QString GetText(bool showTitle, const DescriptionContext &context = {}) const;
    // The body of the page alone (between the head and the closing text), for
    // callers that join several items into one page (DescriptionPage::wrap).
    // For the information page it is the stored page itself.
    QString GetTextBody(bool showTitle, const DescriptionContext &context = {}) const;

    // The printable sections: headings ("<h2>" or "<h3>" + text) and their
    // texts, two arrays of equal length.
    QStringList getHeadings() const;
    QStringList getSectionContents() const;

    // Makes this (freshly constructed) item the item of a library point
    // (`custom` False) or of a custom point, named from its table.
    void initPointWithID(qint64 id, bool custom);
    // For a protocol item, new point items for each of its points, unsorted;
    // no value for any other item.
    std::optional<ListItemList> getProtocolPoints() const;
};
