#pragma once

#include "content/ListItem.h"

#include <QString>

class Database;

// The content search behind the item list: finds the charts, protocols and
// points whose texts hold a search text at a breadth, the protocols that hold
// a point found (breadth 3), and the items of every section whose note holds
// the text, and marks them for listing.
namespace ItemListSearch {

// The databases searched: the texts of the current language, the user's
// custom data (own points, own protocols, their notes) and the notes of the
// built-in items. A database that is not open, or a statement it cannot run,
// finds nothing.
struct Sources
{
    Database &txtDB;
    Database &customDataDB;
    Database &notesDB;
};

// Sets `IsVisible` in every item found by `searchText` (in the form
// ItemListSearchRules::searchTextFor gives) at `breadth` (0 focused .. 3 broad);
// never clears it. A returned row marks the items of its section with its id
// and origin (built-in or the user's own); a note marks the item whose kind
// was titled with the note's item_type in any of the five languages.
void markFound(const ListItemList &items, const QString &searchText, int breadth, const Sources &sources);

} // namespace ItemListSearch
