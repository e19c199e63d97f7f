#pragma once

#include <QString>

// Description pages are written for a browser engine; the description pane is
// Qt's rich-text viewer, which lays an inline picture that directly follows a
// heading into the heading's block and gives every line of the heading the
// picture's height. This starts a paragraph there, which every engine renders
// the same way. The page itself (what is printed and tested) is unchanged.
namespace HtmlViewerText {

QString forViewer(const QString &page);

} // namespace HtmlViewerText
