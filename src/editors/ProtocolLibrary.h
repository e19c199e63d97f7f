#pragma once

#include "content/ListItem.h"

#include <QString>

#include <functional>
#include <vector>

// The protocol editor's three lists, free of widgets: the library of every
// point and protocol of the item list (the editor's own copies), and the
// points the protocol includes. Points move between the library and the
// protocol as the same objects; a point is the same point as another when
// their `ID` and `isCustom` are equal.
class ProtocolLibrary
{
public:
    ListItemList LibraryPoints;    // by name, ascending
    ListItemList LibraryProtocols; // by name, ascending
    ListItemList ProtocolPoints;   // as loaded, then by name after each move

    void clear();
    // Fills the library with copies (names trimmed) of every point and every
    // protocol of `items`, each list sorted by name.
    void populateLibrary(const ListItemList &items);

    // Takes that very object out of the library's lists.
    void RemoveListItemFromLibrary(const ListItemPtr &item);
    // Takes that very object out of the protocol.
    void removeItemFromProtocol(const ListItemPtr &item);
    // Takes every library point of the item's name (letter case ignored),
    // kind and custom flag out of the library.
    void removePointFromLibrary(const ListItem &item);

    // A click on a library point's add icon: it leaves the library, and joins
    // the protocol unless the protocol has that point already.
    void addLibraryPoint(const ListItemPtr &point);
    // A click on a library protocol's add icon, with that protocol's points:
    // each point the protocol does not have yet joins it and leaves the
    // library; the protocol stays in the library.
    void addProtocolPoints(const ListItemList &points);
    // A click on an included point's remove icon: it goes back to the library.
    void removeIncludedPoint(const ListItemPtr &point);

    // One row of a list box: its text and the item it shows (none for a heading).
    struct Row
    {
        QString text;
        ListItemPtr item;
    };
    // The library's rows: the points under the heading `pointsHeading`, then
    // the protocols under `protocolsHeading`; the headings stand also over
    // an empty list.
    std::vector<Row> libraryRows(const QString &pointsHeading, const QString &protocolsHeading) const;
    std::vector<Row> includedRows() const;

    static bool samePoint(const ListItem &a, const ListItem &b) { return a.ID == b.ID && a.isCustom == b.isCustom; }
    bool includes(const ListItem &point) const;

private:
    void sortAfterMove();
};
