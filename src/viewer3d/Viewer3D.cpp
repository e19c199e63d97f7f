/*
 * Fills the main window's three viewer callbacks with lambdas that hold one shared link, so
 * launching, raising and ending act on the same viewer.
 */
#include "viewer3d/Viewer3D.h"

#include "viewer3d/QuorbitLink.h"

#include "mainwindow/Window1.h"

#include "app/App.h"

#include <QCoreApplication>

#include <memory>

namespace Viewer3D {

void connect(Window1Links &links)
{
    auto link = std::make_shared<QuorbitLink>();
    // The window check comes first: when it fails, `&&` stops there and window1() is not called.
    links.launchQuorbit = [link] { return window1Exists() && link->launch(window1().selectedItem(), app().currLang); };
    links.bring3DForward = [link] { link->bringToFront(); };
    links.killQuorbit = [link] { link->end(); };
    // A quit that does not pass through the main window's close still ends the viewer.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        // The weak pointer keeps this connection from prolonging the link's life beyond the three
        // entries.
        QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                         [weak = std::weak_ptr<QuorbitLink>(link)] {
                             if (const auto alive = weak.lock())
                                 alive->end();
                         });
    }
}

} // namespace Viewer3D
