// The point items that are not taken from the item list: the point under a
// click on the ear canvas and the points of a protocol for the protocol editor.
#include "ListItem.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/Database.h"

void ListItem::initPointWithID(qint64 id, bool custom)
{
    ID = id;
    ItemType = Strings::translate(QStringLiteral("POINTS"));
    isCustom = custom;
    std::optional<RecordSet> rs = custom
                                      ? app().customDataDB.select("select name from PointInfoCustom where id = ?", {id})
                                      : app().txtDB.select("select name from PointInfo where id = ?", {id});
    if (rs && !rs->eof())
        Name = rs->field(QStringLiteral("name")).stringValue();
}

std::optional<ListItemList> ListItem::getProtocolPoints() const
{
    if (ItemType != Strings::translate(QStringLiteral("PROTOCOLS")))
        return std::nullopt;
    ListItemList points;
    std::optional<RecordSet> rs =
        isCustom ? app().customDataDB.select(
                       "select point_id, isCustom from ProtocolToPointCustom where protocol_id = ?", {ID})
                 : app().txtDB.select("select point_id from ProtocolToPoint where protocol_id = ?", {ID});
    if (!rs)
        return points;
    for (; !rs->eof(); rs->moveNext()) {
        auto point = std::make_shared<ListItem>();
        const bool customPoint = isCustom && rs->field(QStringLiteral("isCustom")).integerValue() != 0;
        point->initPointWithID(rs->field(QStringLiteral("point_id")).integerValue(), customPoint);
        points.push_back(std::move(point));
    }
    return points;
}
