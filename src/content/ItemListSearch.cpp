#include "content/ItemListSearch.h"

#include "content/ItemListSearchRules.h"
#include "content/ItemNotes.h"
#include "i18n/Strings.h"
#include "platform/Database.h"
#include "platform/Log.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ItemListSearch {

namespace {

using ItemListSearchRules::SearchQuery;
using ItemListSearchRules::SearchTable;

// The items by (kind, id, origin), so that each returned row finds its items
// at once instead of visiting the whole list.
class ItemLookup
{
public:
    explicit ItemLookup(const ListItemList &items)
    {
        for (const ListItemPtr &item : items) {
            if (!item)
                continue;
            byKey_[{item->ItemType, item->isCustom}][item->ID].push_back(item.get());
            if (!titleOwners_.contains(item->ItemType)) {
                for (const QString &title : ItemNotes::titlesOfKind(item->ItemType)) {
                    QStringList &owners = noteTitleOwners_[title];
                    if (!owners.contains(item->ItemType))
                        owners << item->ItemType;
                }
                titleOwners_.insert(item->ItemType);
            }
        }
    }

    // The items of that kind, id and origin (none: an empty list).
    const std::vector<ListItem *> &find(const QString &itemType, qint64 id, bool custom) const
    {
        static const std::vector<ListItem *> none;
        const auto kind = byKey_.find({itemType, custom});
        if (kind == byKey_.end())
            return none;
        const auto entry = kind->second.constFind(id);
        return entry == kind->second.constEnd() ? none : entry.value();
    }

    void mark(const QString &itemType, qint64 id, bool custom) const
    {
        for (ListItem *item : find(itemType, id, custom))
            item->IsVisible = true;
    }

    // A note is stored under its item's kind as titled in the language of the
    // day: it marks the items of every kind that has been titled so.
    void markNoted(const QString &noteItemType, qint64 id, bool custom) const
    {
        const auto owners = noteTitleOwners_.constFind(noteItemType);
        if (owners == noteTitleOwners_.constEnd())
            return;
        for (const QString &itemType : owners.value())
            mark(itemType, id, custom);
    }

private:
    std::map<std::pair<QString, bool>, QHash<qint64, std::vector<ListItem *>>> byKey_;
    QSet<QString> titleOwners_;
    QHash<QString, QStringList> noteTitleOwners_;
};

// The rows of one pass; none when the database is not open or cannot run
// the statement (the pass then finds nothing).
std::optional<RecordSet> run(Database &db, const SearchQuery &query)
{
    if (!db.isOpen())
        return std::nullopt;
    std::optional<RecordSet> rs = db.select(query.sql, query.params);
    if (!rs)
        Log::debug(
            QStringLiteral("Search: a pass found nothing because its statement failed: %1").arg(db.errorMessage()));
    return rs;
}

void markIds(Database &db, const SearchQuery &query, const ItemLookup &lookup, const QString &itemType, bool custom)
{
    std::optional<RecordSet> rs = run(db, query);
    if (!rs)
        return;
    const QString id = QStringLiteral("id");
    for (; !rs->eof(); rs->moveNext())
        lookup.mark(itemType, rs->field(id).integerValue(), custom);
}

// The protocols holding a listed point whose name or description holds the
// text. A point found only by its other texts brings no protocol in.
void markProtocolsOfPoints(Database &db, bool custom, const QString &searchText, const ItemLookup &lookup,
                           const QString &pointsType, const QString &protocolsType)
{
    std::optional<RecordSet> rs = run(db, ItemListSearchRules::protocolStepQuery(custom, searchText));
    if (!rs)
        return;
    const QString protocolID = QStringLiteral("protocol_id");
    const QString pointID = QStringLiteral("point_id");
    for (; !rs->eof(); rs->moveNext()) {
        if (lookup.find(pointsType, rs->field(pointID).integerValue(), custom).empty())
            continue;
        lookup.mark(protocolsType, rs->field(protocolID).integerValue(), custom);
    }
}

void markNoted(Database &db, const QString &searchText, const ItemLookup &lookup, bool custom)
{
    std::optional<RecordSet> rs = run(db, ItemListSearchRules::notesQuery(searchText));
    if (!rs)
        return;
    const QString itemType = QStringLiteral("item_type");
    const QString itemID = QStringLiteral("item_id");
    for (; !rs->eof(); rs->moveNext())
        lookup.markNoted(rs->field(itemType).stringValue(), rs->field(itemID).integerValue(), custom);
}

} // namespace

void markFound(const ListItemList &items, const QString &searchText, int breadth, const Sources &sources)
{
    const int b = ItemListSearchRules::clampedBreadth(breadth);
    const ItemLookup lookup(items);
    const QString charts = Strings::translate(QStringLiteral("CHARTS"));
    const QString protocols = Strings::translate(QStringLiteral("PROTOCOLS"));
    const QString points = Strings::translate(QStringLiteral("POINTS"));
    auto query = [&](SearchTable table) { return ItemListSearchRules::breadthQuery(table, b, searchText); };

    markIds(sources.txtDB, query(SearchTable::Charts), lookup, charts, false);
    markIds(sources.txtDB, query(SearchTable::Protocols), lookup, protocols, false);
    markIds(sources.customDataDB, query(SearchTable::CustomProtocols), lookup, protocols, true);
    markIds(sources.txtDB, query(SearchTable::Points), lookup, points, false);
    if (b == 3)
        markProtocolsOfPoints(sources.txtDB, false, searchText, lookup, points, protocols);
    markIds(sources.customDataDB, query(SearchTable::CustomPoints), lookup, points, true);
    if (b == 3)
        markProtocolsOfPoints(sources.customDataDB, true, searchText, lookup, points, protocols);
    markNoted(sources.notesDB, searchText, lookup, false);
    markNoted(sources.customDataDB, searchText, lookup, true);
}

} // namespace ItemListSearch
