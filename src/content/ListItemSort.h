#pragma once

#include "content/ListItem.h"

#include <QString>

// The one ordering of list items: by `Name`. The main window's
// quickSortListItemsByName forwards here.
namespace ListItemSort {

// The sort key of a name: every "Œ" written "OE", then reduced to ASCII
// (accents dropped, "œ" "oe", "æ" "ae", "ß" "ss", anything else without an
// ASCII form "?"). Keys compare without regard to letter case.
QString sortKey(const QString &name);
// Compares two keys: negative, 0 or positive.
int compareKeys(const QString &a, const QString &b);

// The same item objects ordered by name: ascending (items with equal keys keep
// their order) for any order text but "desc", which gives exactly the
// ascending order reversed. The given list is not changed.
ListItemList quickSortListItemsByName(const ListItemList &items, const QString &order = QStringLiteral("asc"));

} // namespace ListItemSort
