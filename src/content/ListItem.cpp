/*
 * Copies list items and tells their kind by comparing the stored type with section titles
 * translated at the moment of the call.
 */
#include "ListItem.h"

#include "i18n/Strings.h"

// Written by hand for the trimming of Name, so a new field must be added to this list or copies
// will silently hold its default.
ListItem::ListItem(const ListItem &other)
    : Name(other.Name.trimmed()), IsBold(other.IsBold), ItemType(other.ItemType), ID(other.ID),
      PictureIDs(other.PictureIDs), CurrPicture(other.CurrPicture), IsVisible(other.IsVisible),
      IsNameMatch(other.IsNameMatch), isCustom(other.isCustom)
{}

// An item whose type was stored in another language than the current one matches no differing
// title and ends as Other.
ListItem::Kind ListItem::kind() const
{
    if (ItemType == HeaderType)
        return Kind::Header;
    if (ItemType == Strings::translate(QStringLiteral("CHARTS")))
        return Kind::Chart;
    if (ItemType == Strings::translate(QStringLiteral("PROTOCOLS")))
        return Kind::Protocol;
    if (ItemType == Strings::translate(QStringLiteral("POINTS")))
        return Kind::Point;
    if (ItemType == Strings::translate(QStringLiteral("INTERACTIVE")))
        return Kind::Interactive;
    return Kind::Other;
}

bool ListItem::isInformationPage() const
{
    // Only the header row: a point that happens to carry the title's name is
    // still a point.
    return ItemType == HeaderType && Name == Strings::translate(QStringLiteral("INFORMATION"));
}
