#include "LoadingRules.h"

#include "i18n/Strings.h"

namespace LoadingRules {

QString normaliseItemType(const QString &type)
{
    static const char *const keys[] = {"PROTOCOLS", "POINTS", "CHARTS", "INTERACTIVE", "INFORMATION"};
    for (const char *key : keys) {
        const QString k = QString::fromLatin1(key);
        for (const QString &language : Strings::languageNames()) {
            const QString title = Strings::getLocalizedValue(k, language);
            if (title != Strings::WRONG_DICTIONARY && title == type)
                return Strings::translate(k);
        }
    }
    return type;
}

SavedSelection save(qint64 row, const ListItem &item, const ListItemList &items)
{
    SavedSelection saved;
    saved.row = row;
    saved.id = item.ID;
    saved.type = normaliseItemType(item.ItemType);
    saved.custom = item.isCustom;
    if (item.ItemType == ListItem::HeaderType) {
        int header = 0;
        for (const ListItemPtr &candidate : items) {
            if (candidate.get() == &item) {
                saved.headerIndex = header;
                break;
            }
            if (candidate && candidate->ItemType == ListItem::HeaderType)
                ++header;
        }
    }
    return saved;
}

qint64 findRow(const SavedSelection &saved, qint64 rowCount, const std::function<const ListItem *(qint64)> &itemAtRow)
{
    if (saved.headerIndex >= 0) {
        int header = 0;
        for (qint64 row = 0; row < rowCount; ++row) {
            const ListItem *item = itemAtRow(row);
            if (!item || item->ItemType != ListItem::HeaderType)
                continue;
            if (header == saved.headerIndex)
                return row;
            ++header;
        }
        return -1;
    }
    qint64 found = -1;
    for (qint64 row = 0; row < rowCount; ++row) {
        const ListItem *item = itemAtRow(row);
        if (item && item->ID == saved.id && item->ItemType == saved.type && item->isCustom == saved.custom)
            found = row;
    }
    return found;
}

} // namespace LoadingRules
