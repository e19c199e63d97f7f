/*
 * Keeps the editor's points in two lists, those still on offer and those in the protocol, and
 * moves shared item pointers between them as the user adds and removes. The library is filled with
 * copies of the incoming items, each move ends by sorting both point lists by name, and the row
 * functions then flatten the lists for display. Protocols stay on offer after their points are
 * added.
 */
#include "editors/ProtocolLibrary.h"

#include "content/ListItemSort.h"

#include <algorithm>

namespace {

void removeObject(ListItemList &list, const ListItemPtr &item)
{
    // This compares pointers, not contents: an equal item held in another object is not found, and
    // the list then stays as it is.
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end())
        list.erase(found);
}

} // namespace

void ProtocolLibrary::clear()
{
    LibraryPoints.clear();
    LibraryProtocols.clear();
    ProtocolPoints.clear();
}

void ProtocolLibrary::populateLibrary(const ListItemList &items)
{
    // Only the library lists are refilled; points already in ProtocolPoints stay there until
    // clear() is called.
    LibraryPoints.clear();
    LibraryProtocols.clear();
    for (const ListItemPtr &item : items) {
        if (!item)
            continue;
        const ListItem::Kind kind = item->kind();
        if (kind == ListItem::Kind::Point)
            LibraryPoints.push_back(std::make_shared<ListItem>(*item));
        else if (kind == ListItem::Kind::Protocol)
            LibraryProtocols.push_back(std::make_shared<ListItem>(*item));
    }
    LibraryPoints = ListItemSort::quickSortListItemsByName(LibraryPoints, QStringLiteral("asc"));
    LibraryProtocols = ListItemSort::quickSortListItemsByName(LibraryProtocols, QStringLiteral("asc"));
}

void ProtocolLibrary::RemoveListItemFromLibrary(const ListItemPtr &item)
{
    removeObject(LibraryPoints, item);
    removeObject(LibraryProtocols, item);
}

void ProtocolLibrary::removeItemFromProtocol(const ListItemPtr &item)
{
    removeObject(ProtocolPoints, item);
}

void ProtocolLibrary::removePointFromLibrary(const ListItem &item)
{
    // Matches by name, type and custom flag because a protocol's points are different objects from
    // the library's copies, so a pointer search would miss them. Every match is erased.
    std::erase_if(LibraryPoints, [&](const ListItemPtr &point) {
        return point->Name.compare(item.Name, Qt::CaseInsensitive) == 0 &&
               point->ItemType.compare(item.ItemType, Qt::CaseInsensitive) == 0 && point->isCustom == item.isCustom;
    });
}

bool ProtocolLibrary::includes(const ListItem &point) const
{
    return std::any_of(ProtocolPoints.begin(), ProtocolPoints.end(),
                       [&](const ListItemPtr &included) { return samePoint(*included, point); });
}

void ProtocolLibrary::addLibraryPoint(const ListItemPtr &point)
{
    // A point that is already included is not added twice, but it still leaves the library below.
    if (!includes(*point))
        ProtocolPoints.push_back(point);
    RemoveListItemFromLibrary(point);
    sortAfterMove();
}

void ProtocolLibrary::addProtocolPoints(const ListItemList &points)
{
    for (const ListItemPtr &point : points) {
        // The check sees points pushed earlier in this loop, so a point repeated within the list
        // is added once.
        if (!point || includes(*point))
            continue;
        ProtocolPoints.push_back(point);
        removePointFromLibrary(*point);
    }
    sortAfterMove();
}

void ProtocolLibrary::removeIncludedPoint(const ListItemPtr &point)
{
    // The item is copied into the library before the removal; if the caller passed an element of
    // ProtocolPoints itself, erasing first would leave the reference on another element.
    LibraryPoints.push_back(point);
    removeItemFromProtocol(point);
    sortAfterMove();
}

void ProtocolLibrary::sortAfterMove()
{
    ProtocolPoints = ListItemSort::quickSortListItemsByName(ProtocolPoints, QStringLiteral("asc"));
    LibraryPoints = ListItemSort::quickSortListItemsByName(LibraryPoints, QStringLiteral("asc"));
}

std::vector<ProtocolLibrary::Row> ProtocolLibrary::libraryRows(const QString &pointsHeading,
                                                               const QString &protocolsHeading) const
{
    std::vector<Row> rows;
    // The 2 extra rows are the headings: with 3 points they are rows 0 and 4, and the protocols
    // start at row 5.
    rows.reserve(LibraryPoints.size() + LibraryProtocols.size() + 2);
    // A null item marks a heading, which is how callers tell it from a row that can be clicked.
    rows.push_back({pointsHeading, nullptr});
    for (const ListItemPtr &point : LibraryPoints)
        rows.push_back({point->Name, point});
    rows.push_back({protocolsHeading, nullptr});
    for (const ListItemPtr &protocol : LibraryProtocols)
        rows.push_back({protocol->Name, protocol});
    return rows;
}

std::vector<ProtocolLibrary::Row> ProtocolLibrary::includedRows() const
{
    std::vector<Row> rows;
    rows.reserve(ProtocolPoints.size());
    for (const ListItemPtr &point : ProtocolPoints)
        rows.push_back({point->Name, point});
    return rows;
}
