#pragma once

#include "content/DescriptionContext.h"

#include <QString>

#include <optional>

class ListItem;

// The frame and the blocks of the HTML description page shown beside the ear
// picture. ListItem::GetText builds the page of an item from them; the ear
// canvas's click joins the bodies of several points and frames them once.
namespace DescriptionPage {

// The 21 head lines (with the page's style sheet) joined by carriage returns,
// ending with the body tag.
const QString &head();
// "</body>", two carriage returns, "</html>".
const QString &closing();
// head() + body + closing().
QString wrap(const QString &body);

// The legend picture's file for an overlay type (0, 1, 2), or "" for another.
QString legendFileName(qint64 overlayType);
// The language key of the legend's heading for an overlay type (0, 1, 2), or
// "" for another.
QString legendTitleKey(qint64 overlayType);
// Where the legend picture of the context's overlay type is: in the context's
// legend folder, else in the private temporary folder. None when the type has
// no legend or that folder cannot be made safe.
std::optional<QString> legendPath(const DescriptionContext &context);
// The legend block the page starts with while the overlay is on and the item
// is shown on an anterior view (or none yet); "" otherwise.
QString legendBlock(qint64 currPicture, const DescriptionContext &context);

// The platform's tick counter: sixtieths of a second since the system started.
qint64 systemTicks();

// The body of an item's page (legend, note, the item's own section,
// highlighted with app().searchText); see ListItem::GetTextBody.
QString body(const ListItem &item, bool showTitle, const DescriptionContext &context);
// The stored information page ("" when there is none).
QString informationPage();

} // namespace DescriptionPage
