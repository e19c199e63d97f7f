#pragma once

// What the item display's two files (Window1Display.cpp, Window1Canvas.cpp)
// share; not for other concerns.

#include "mainwindow/DisplayRules.h"

#include "content/ListItem.h"
#include "platform/Log.h"

#include <exception>

namespace Window1Display {

// Runs an event handler's body: whatever it meets is logged, nothing leaves
// the handler.
template <typename Body> void guarded(const char *handler, Body &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        Log::debug(QStringLiteral("%1 failed: %2").arg(QLatin1String(handler), QString::fromUtf8(e.what())));
    } catch (...) {
        Log::debug(QStringLiteral("%1 failed").arg(QLatin1String(handler)));
    }
}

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
