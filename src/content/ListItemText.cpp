// The descriptions of a list item: the page beside the ear picture and the
// sections for the printer.
#include "ListItem.h"

#include "DescriptionPage.h"
#include "PrintableSections.h"

// The information page is tested first because it is returned as stored, passing by both body and
// wrap.
QString ListItem::GetText(bool showTitle, const DescriptionContext &context) const
{
    if (isInformationPage())
        return DescriptionPage::informationPage();
    return DescriptionPage::wrap(DescriptionPage::body(*this, showTitle, context));
}

QString ListItem::GetTextBody(bool showTitle, const DescriptionContext &context) const
{
    if (isInformationPage())
        return DescriptionPage::informationPage();
    return DescriptionPage::body(*this, showTitle, context);
}

// This and getSectionContents each build the sections anew from the databases. Headings and texts
// therefore pair up by index only while the item's data stays the same between the two calls.
QStringList ListItem::getHeadings() const
{
    QStringList headings;
    for (const PrintableSections::Section &section : PrintableSections::sectionsOf(*this))
        headings << section.heading;
    return headings;
}

QStringList ListItem::getSectionContents() const
{
    QStringList texts;
    // Cleaning happens here, per section, as sectionsOf leaves stored markup in place.
    for (const PrintableSections::Section &section : PrintableSections::sectionsOf(*this))
        texts << PrintableSections::printedText(section);
    return texts;
}
