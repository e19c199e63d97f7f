#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the description page needs of the windows above this library: the main
// window's frequency-zone overlay state and where the legend pictures are.
struct DescriptionContext
{
    // Window1.overlayFreqZones: the frequency-zone overlay is switched on.
    bool overlayFreqZones = false;
    // Window1.currOverlayType: 0 electrical, 1 chromatic colours, 2 laser.
    qint64 currOverlayType = 0;
    // The folder holding the legend pictures; empty means the program's
    // private temporary folder, where the main window writes them (checked:
    // when it cannot be made safe, the page has no legend).
    QString legendFolder;
    // The tick (1/60 s since the system started) written after the legend
    // picture's address so the viewer reloads it; empty reads the clock.
    std::optional<qint64> ticks;
};
