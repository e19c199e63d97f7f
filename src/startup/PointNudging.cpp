/*
 * Shifts the stored coordinates of the currently selected points by one offset, then has the main
 * window show its item again. A point that can't be read or updated is logged and the rest still
 * move.
 */
#include "PointNudging.h"

#include "MainWindowHost.h"

#include "app/App.h"

namespace PointNudging {

void moveCurrPointLocations(App &application, qint64 dx, qint64 dy)
{
    Database &imgLocDB = application.imgLocDB;
    // With dx = 3 on a flipped picture, x changes by -3; dy is the same either way.
    if (application.imageIsFlipped)
        dx = -dx; // the stored picture is the mirror image of the one shown
    for (const qint64 id : application.currPointIDs) {
        auto rs = imgLocDB.select("SELECT x_coord, y_coord FROM PointLoc WHERE id = ?", {id});
        if (!rs || rs->eof()) {
            application.debugLog(QStringLiteral("No location row for point %1").arg(id));
            continue;
        }
        const qint64 x = rs->field(QStringLiteral("x_coord")).integerValue();
        const qint64 y = rs->field(QStringLiteral("y_coord")).integerValue();
        if (!imgLocDB.execute("UPDATE PointLoc SET x_coord = ?, y_coord = ? WHERE id = ?", {x + dx, y + dy, id}))
            application.debugLog(QStringLiteral("Point %1 not moved: %2").arg(id).arg(imgLocDB.errorMessage()));
    }
    // One commit covers the whole selection, and it comes before the item is shown again.
    if (!imgLocDB.commit())
        application.debugLog(QStringLiteral("Point moves not saved: %1").arg(imgLocDB.errorMessage()));
    // Without a registered factory there is no window to refresh, and window1() must not be
    // called.
    if (MainWindowAccess::hasFactory())
        MainWindowAccess::window1().loadCurrListItem();
}

} // namespace PointNudging
