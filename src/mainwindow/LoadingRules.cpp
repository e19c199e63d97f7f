/*
 * Carries a list selection over a reload in another language and words the message about
 * unreadable files. save records the item's id, flag and translated section title, or a header's
 * place; findRow compares that record with the new rows as it stands. The new language must
 * therefore already be current when save runs, or the titles will not match.
 */
#include "LoadingRules.h"

#include "i18n/Strings.h"

#include <QDir>
#include <QFileInfo>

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
            // The header is recognised by address, so `item` must be the object held in `items`; a
            // copy leaves headerIndex at -1. With headers at rows 0, 5 and 9, the one at row 5
            // gets index 1.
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
        // With fewer headers than before nothing is selected; id and type are not tried for a
        // header.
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

QString unreadableFilesMessage(const QStringList &files, const QString &userFolder)
{
    QStringList lines;
    for (const QString &file : files) {
        const QFileInfo info(file);
        // Both folders are made absolute and cleaned, so a trailing slash makes no difference. A
        // file in a subfolder does not count as in the user's folder. Both values go into one arg
        // call, so a "%2" within a file name is not replaced.
        const QString line =
            QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QFileInfo(userFolder).absoluteFilePath())
                ? Strings::translate(QStringLiteral("FILE_IN_FOLDER"))
                      .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()))
                : Strings::translate(QStringLiteral("PROGRAM_FILE_RESTORED_BY_REINSTALLING")).arg(info.fileName());
        lines << QStringLiteral("\u2022 ") + line;
    }
    return Strings::translate(QStringLiteral("SORRY_SOME_ITEMS_COULD_NOT_BE_READ")).arg(lines.join(QLatin1Char('\n')));
}

} // namespace LoadingRules
