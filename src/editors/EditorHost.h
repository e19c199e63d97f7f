#pragma once

#include "composer/Composer.h"
#include "layout/PointDescriptor.h"

#include <QString>
#include <QtGlobal>

// What an editor asks of the main window, which lives above nothing the
// editors need: after a save it reloads the item list and selects the saved
// item; at each opening it tells the frequency-zone overlay setting the
// editor's backgrounds are composed with.
class EditorHost
{
public:
    virtual ~EditorHost() = default;
    // Window1.loadListDataFromDisk.
    virtual void reloadList() = 0;
    // Window1.SelectPoint: the user's own point of that id and name.
    virtual void selectPoint(const PointDescriptor &point) = 0;
    // Window1.SelectProtocol: the user's own protocol of that id and name.
    virtual void selectProtocol(qint64 id, const QString &name) = 0;
    // What the main window's compositions read of it now (the overlay switch).
    virtual Composer::CompositionContext compositionContext() = 0;
    // Window1.lastSliderValue: the protocol preview's zoom, recorded at each change.
    virtual void recordZoom(qint64 zoom) = 0;
};
