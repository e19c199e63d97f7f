#pragma once

#include "windows/PageSurface.h"
#include "windows/Printer.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

// The rules of a printout, free of windows: which pages a job prints, which
// view is the other surface of the same ear, and how the frequency legend and
// the text sections are laid out on the page surface. Positions are in the
// page's points; y is the running position from the top of the page on which
// the text part begins, kept as a whole number.
namespace PrintLayout {

// Heading colour of the text part (RGB 34, 119, 34).
inline const QColor HeadingColour = QColor(34, 119, 34);

// The view that shows the other surface of the same ear (0 <-> 2, 1 <-> 3),
// when the item has a picture for it.
std::optional<qint64> otherSurface(qint64 view, const std::array<qint64, 4> &pictureIDs);

// What one job prints, from the chosen range.
struct PagePlan
{
    bool currentView = false; // page 1: the view on screen
    bool otherView = false;   // page 2: the other surface
    bool text = false;        // the legend and the sections
    bool textOnNewPage = false;
    bool operator==(const PagePlan &) const = default;
};
// Picture pages print only when the range starts at page 1 (the second one
// when it goes beyond page 1); the text part prints for `everything` when the
// range goes beyond page 1, and never over a picture: after picture pages it
// starts a sheet of its own.
PagePlan planPages(PageRange range, bool hasOtherSurface, bool everything);

// The legend's title: the translation with every "<BR>" (any letter case) a blank.
QString legendTitle(const QString &translated);

// Draws the legend title and the picture at half size at the top of the
// current page; returns the y below it where the sections start.
qint64 printLegend(PageSurface &g, const Picture &legend, const QString &title, qint64 x);

// A section text as it goes on paper: every "<br>" ("<br/>", "<br />", any
// letter case) is a line break; any other markup prints as it stands.
QString printableText(const QString &text);

// Prints one heading ("<h2>" first level, "<h3>" second level, or neither)
// and its text below y, starting a new page first when the section does not
// fit on a page where y > 0; text longer than the rest of the page continues
// on the next pages. Returns the y for the next section.
qint64 printSection(const QString &heading, const QString &text, PageSurface &g, qint64 y, qint64 x);
// The same for a text that is plain already (the user's own text as the page
// shows it): it prints exactly as it stands, line breaks included.
qint64 printPlainSection(const QString &heading, const QString &text, PageSurface &g, qint64 y, qint64 x);

} // namespace PrintLayout
