#pragma once

// What the item display's two files (Window1Display.cpp, Window1Canvas.cpp)
// share; not for other concerns.

#include "mainwindow/DisplayRules.h"

#include "content/ListItem.h"
#include "platform/Guarded.h"

namespace Window1Display {

using ::guarded;

// The kind of an item as the loader's rules know it.
inline DisplayRules::ItemKind kindOf(const ListItem &item)
{
    using DisplayRules::ItemKind;
    if (item.isInformationPage())
        return ItemKind::InformationPage;
    switch (item.kind()) {
    case ListItem::Kind::Header:
        return ItemKind::Header;
    case ListItem::Kind::Interactive:
        return ItemKind::Interactive;
    case ListItem::Kind::Chart:
        return ItemKind::Chart;
    case ListItem::Kind::Protocol:
        return ItemKind::Protocol;
    case ListItem::Kind::Point:
        return ItemKind::Point;
    case ListItem::Kind::Other:
        break;
    }
    return ItemKind::Other;
}

} // namespace Window1Display
