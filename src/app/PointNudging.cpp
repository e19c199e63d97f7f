// Developer tool: moves the points last found under the mouse on the main ear
// canvas by a few pixels in the point-location table and shows the item again.

#include "App.h"
#include "MainWindowHost.h"

void App::moveCurrPointLocations(qint64 dx, qint64 dy)
{
    if (imageIsFlipped)
        dx = -dx; // the stored picture is the mirror image of the one shown
    for (size_t i = 0; i < currPointIDs.size(); ++i) {
        const qint64 id = currPointIDs[i];
        auto rs = imgLocDB.select("SELECT x_coord, y_coord FROM PointLoc WHERE id = ?", {id});
        if (!rs || rs->eof()) {
            debugLog(QStringLiteral("No location row for point %1").arg(id));
            continue;
        }
        const qint64 x = rs->field(QStringLiteral("x_coord")).integerValue();
        const qint64 y = rs->field(QStringLiteral("y_coord")).integerValue();
        if (!imgLocDB.execute("UPDATE PointLoc SET x_coord = ?, y_coord = ? WHERE id = ?", {x + dx, y + dy, id}))
            debugLog(QStringLiteral("Point %1 not moved: %2").arg(id).arg(imgLocDB.errorMessage()));
    }
    if (!imgLocDB.commit())
        debugLog(QStringLiteral("Point moves not saved: %1").arg(imgLocDB.errorMessage()));
    if (MainWindowAccess::hasFactory())
        MainWindowAccess::window1().loadCurrListItem();
}
