/*
 * Builds the item list shown to the user, one section at a time, from the content databases and
 * the user's own data. loadAllSections empties the shared app().ListItems and appends the sections
 * through AddListItems, which gets each one from loadSection. There the title decides which add
 * functions run; they turn table rows into items and set the pictures and the starting view. The
 * rows are then sorted by name and the header is put in front. Reading goes through selectRows, so
 * a table that cannot be used costs its own rows but does not stop the load, and its file is
 * collected in one list passed down through the calls.
 */
#include "ItemListLoading.h"

#include "ListItemSort.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/Database.h"
#include "platform/Log.h"

#include <QHash>

#include <initializer_list>

namespace ItemListLoading {

namespace {

// The file of an open database whose table could not be read, noted once.
void noteUnreadable(const Database &db, QStringList *unreadable)
{
    // A database that is not open is not noted, so its absence does not count as a damaged file.
    // The list may be null when the caller does not want the names.
    if (unreadable && db.isOpen() && !unreadable->contains(db.databaseFile()))
        unreadable->append(db.databaseFile());
}

// Runs a select for the list. A failed statement, or a result without one of
// the columns the caller reads, is logged, its file noted in `unreadable`,
// and counts as no rows.
std::optional<RecordSet> selectRows(Database &db, const Sql &sql, const char *table,
                                    std::initializer_list<const char *> required, QStringList *unreadable)
{
    std::optional<RecordSet> rs = db.select(sql);
    if (!rs) {
        Log::debug(
            QStringLiteral("Item list: %1 could not be read: %2").arg(QString::fromLatin1(table), db.errorMessage()));
        noteUnreadable(db, unreadable);
        return std::nullopt;
    }
    // The columns are checked once here, even for a result with no rows, so the loops of the
    // callers can read them by name without testing. One missing column drops the whole result,
    // not just that field.
    for (const char *column : required) {
        if (!rs->hasField(QString::fromLatin1(column))) {
            Log::debug(QStringLiteral("Item list: %1 in %2 has no column %3; its rows are left out")
                           .arg(QString::fromLatin1(table), db.databaseFile(), QString::fromLatin1(column)));
            noteUnreadable(db, unreadable);
            return std::nullopt;
        }
    }
    return rs;
}

// Builds an item from the row the record set stands on, without moving it. The pictures and the
// current view are left as ListItem sets them; the caller fills them in.
ListItemPtr newItem(const RecordSet &rs, const QString &title, bool custom)
{
    auto item = std::make_shared<ListItem>();
    item->ID = rs.field(QStringLiteral("id")).integerValue();
    // Item names carry two leading spaces and the header does not, so "LI 4" is held as "  LI 4".
    // Code that compares Name with a database name must allow for them.
    item->Name = QStringLiteral("  ") + rs.field(QStringLiteral("name")).stringValue();
    item->ItemType = title;
    item->isCustom = custom;
    return item;
}

// is_posterior of every located point: the first row of each id counts.
QHash<qint64, qint64> pointSurfaces(Database &imgLocDB, QStringList *unreadable)
{
    QHash<qint64, qint64> surfaces;
    std::optional<RecordSet> rs =
        selectRows(imgLocDB, "SELECT id, is_posterior FROM PointLoc", "PointLoc", {"id", "is_posterior"}, unreadable);
    if (!rs)
        return surfaces;
    for (; !rs->eof(); rs->moveNext()) {
        const qint64 id = rs->field(QStringLiteral("id")).integerValue();
        // QHash::insert would replace the value already held, so without this test the last row of
        // a repeated id would count.
        if (!surfaces.contains(id))
            surfaces.insert(id, rs->field(QStringLiteral("is_posterior")).integerValue());
    }
    return surfaces;
}

void addInteractives(ListItemList &items, const QString &title, Database &txtDB, QStringList *unreadable)
{
    std::optional<RecordSet> rs = selectRows(txtDB, "select * from Interactives order by name asc", "Interactives",
                                             {"id", "name", "ant_background_id"}, unreadable);
    if (!rs)
        return;
    for (; !rs->eof(); rs->moveNext()) {
        ListItemPtr item = newItem(*rs, title, false);
        // Slots 0 and 1 of PictureIDs are the anterior views, 2 and 3 the posterior ones. A value
        // of 1 gives 1,1,0,0 and starts at view 1; other values give 0,0,2,2 and start at view 2.
        if (rs->field(QStringLiteral("ant_background_id")).integerValue() == 1) {
            item->PictureIDs.assign(1, 1, 0, 0);
            item->CurrPicture = 1;
        } else {
            item->PictureIDs.assign(0, 0, 2, 2);
            item->CurrPicture = 2;
        }
        items.push_back(std::move(item));
    }
}

// Charts and built-in protocols: each picture column the table has sets its
// view, whatever its value.
void addPictureItems(ListItemList &items, const QString &title, Database &txtDB, bool charts, QStringList *unreadable)
{
    std::optional<RecordSet> rs =
        charts ? selectRows(txtDB, "SELECT * FROM ChartInfo order by name asc", "ChartInfo", {"id", "name"}, unreadable)
               : selectRows(txtDB, "SELECT * FROM ProtocolInfo order by name asc", "ProtocolInfo", {"id", "name"},
                            unreadable);
    if (!rs)
        return;
    // The position in this array is both the slot in PictureIDs and the view number, so the order
    // must not change.
    const QString columns[4] = {QStringLiteral("ant_left_image_id"), QStringLiteral("ant_right_image_id"),
                                QStringLiteral("post_left_image_id"), QStringLiteral("post_right_image_id")};
    bool present[4];
    // These columns are not among the required ones: a table without some of them still gives its
    // items, with the slots concerned left as they were.
    for (int v = 0; v < 4; ++v)
        present[v] = rs->hasField(columns[v]);
    for (; !rs->eof(); rs->moveNext()) {
        ListItemPtr item = newItem(*rs, title, false);
        for (int v = 0; v < 4; ++v) {
            if (!present[v])
                continue;
            item->PictureIDs[v] = rs->field(columns[v]).integerValue();
            // An anterior column always takes over the view, a posterior one only while none is
            // set. With all four columns the view goes 0, then 1, and stays 1; with only the
            // posterior two, an item still at -1 gets 2 and keeps it.
            if (v < 2 || item->CurrPicture == -1)
                item->CurrPicture = v;
        }
        items.push_back(std::move(item));
    }
}

void addLibraryPoints(ListItemList &items, const QString &title, Database &txtDB, Database &imgLocDB,
                      QStringList *unreadable)
{
    std::optional<RecordSet> rs = selectRows(txtDB, "SELECT * FROM PointInfo order by name asc", "PointInfo",
                                             {"id", "name", "image_id"}, unreadable);
    if (!rs)
        return;
    // Read once before the loop, so each point needs only a hash lookup. If PointLoc cannot be
    // read the map is empty and the points are still listed, without pictures set here.
    const QHash<qint64, qint64> surfaces = pointSurfaces(imgLocDB, unreadable);
    for (; !rs->eof(); rs->moveNext()) {
        ListItemPtr item = newItem(*rs, title, false);
        const qint64 imageID = rs->field(QStringLiteral("image_id")).integerValue();
        // An image id of 0 or less falls back to 1. An anterior point with image_id 5 gets
        // 5,5,0,0; with 0 it gets 1,1,0,0.
        const qint64 v = imageID > 0 ? imageID : 1;
        const auto surface = surfaces.constFind(item->ID);
        // A point with no PointLoc row, or with a surface other than 0 or 1, is listed with its
        // pictures and view untouched.
        if (surface != surfaces.constEnd()) {
            if (surface.value() == 0) {
                item->PictureIDs.assign(v, v, 0, 0);
                item->CurrPicture = 1;
            } else if (surface.value() == 1) {
                item->PictureIDs.assign(0, 0, v, v);
                item->CurrPicture = 3;
            }
        }
        items.push_back(std::move(item));
    }
}

void addCustomPoints(ListItemList &items, const QString &title, Database &customDataDB, QStringList *unreadable)
{
    std::optional<RecordSet> rs = selectRows(customDataDB, "Select * from PointInfoCustom", "PointInfoCustom",
                                             {"id", "name", "is_posterior"}, unreadable);
    if (!rs)
        return;
    for (; !rs->eof(); rs->moveNext()) {
        ListItemPtr item = newItem(*rs, title, true);
        // Here every nonzero value counts as posterior, while library points need exactly 1.
        if (rs->field(QStringLiteral("is_posterior")).integerValue() != 0) {
            item->PictureIDs.assign(0, 0, 1, 1);
            item->CurrPicture = 3;
        } else {
            item->PictureIDs.assign(1, 1, 0, 0);
            item->CurrPicture = 1;
        }
        items.push_back(std::move(item));
    }
}

void addCustomProtocols(ListItemList &items, const QString &title, Database &customDataDB, QStringList *unreadable)
{
    std::optional<RecordSet> rs = selectRows(customDataDB, "Select * from ProtocolInfoCustom", "ProtocolInfoCustom",
                                             {"id", "name", "ant_background_id", "post_background_id"}, unreadable);
    if (!rs)
        return;
    for (; !rs->eof(); rs->moveNext()) {
        ListItemPtr item = newItem(*rs, title, true);
        // The editor stores 1 and 2 there, or the empty text.
        const FieldValue post = rs->field(QStringLiteral("post_background_id"));
        if (!post.stringValue().isEmpty() && post.integerValue() > 0) {
            item->PictureIDs[2] = 1;
            item->PictureIDs[3] = 1;
            item->CurrPicture = 3;
        }
        // Tested after the posterior side so that the anterior view wins when both are set: values
        // 1 and 2 fill all four slots with 1 and end at view 1, not 3.
        if (!rs->field(QStringLiteral("ant_background_id")).stringValue().isEmpty()) {
            item->PictureIDs[0] = 1;
            item->PictureIDs[1] = 1;
            item->CurrPicture = 1;
        }
        items.push_back(std::move(item));
    }
}

} // namespace

const QStringList &sectionKeys()
{
    static const QStringList keys = {QStringLiteral("INFORMATION"), QStringLiteral("INTERACTIVE"),
                                     QStringLiteral("CHARTS"), QStringLiteral("PROTOCOLS"), QStringLiteral("POINTS")};
    return keys;
}

ListItemList loadSection(const QString &title, const Sources &sources, QStringList *unreadable)
{
    auto header = std::make_shared<ListItem>();
    header->Name = title;
    header->ItemType = ListItem::HeaderType;
    header->IsBold = true;

    ListItemList items;
    // The title is compared with translated texts, so it must be in the language in use at the
    // time of the call. A title that matches none of them gives the header alone.
    if (title == Strings::langText("INTERACTIVE")) {
        addInteractives(items, title, sources.txtDB, unreadable);
    } else if (title == Strings::langText("CHARTS")) {
        addPictureItems(items, title, sources.txtDB, true, unreadable);
    } else if (title == Strings::langText("PROTOCOLS")) {
        addPictureItems(items, title, sources.txtDB, false, unreadable);
        addCustomProtocols(items, title, sources.customDataDB, unreadable);
    } else if (title == Strings::langText("POINTS")) {
        addLibraryPoints(items, title, sources.txtDB, sources.imgLocDB, unreadable);
        addCustomPoints(items, title, sources.customDataDB, unreadable);
    }

    // Custom items come after the built-in ones, so the stable sort lists a
    // custom item right after a built-in item of the same name.
    ListItemList section = ListItemSort::quickSortListItemsByName(items);
    // Added after sorting, since the header would otherwise be sorted among the items by its name.
    section.insert(section.begin(), std::move(header));
    return section;
}

void AddListItems(const QString &title, QStringList *unreadable)
{
    App &application = app();
    ListItemList section =
        loadSection(title, Sources{application.txtDB, application.imgLocDB, application.customDataDB}, unreadable);
    // Appends without looking for an earlier copy, so loading the same title twice lists its
    // section twice.
    application.ListItems.insert(application.ListItems.end(), section.begin(), section.end());
}

QStringList loadAllSections()
{
    QStringList unreadable;
    app().ListItems.clear();
    // All sections share one list of files, so a database that fails in several sections is still
    // named once.
    for (const QString &key : sectionKeys())
        AddListItems(Strings::translate(key), &unreadable);
    return unreadable;
}

} // namespace ItemListLoading
