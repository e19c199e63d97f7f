// Writes the program's icon into an icon theme folder, in every size the
// program draws it: <folder>/hicolor/<N>x<N>/apps/vintoral-3d.png.
//
//   vintoral-appicons <folder>

#include "resources/AppIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this comes first; a
    // platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // QGuiApplication has already taken Qt's own options out of argc, so only the folder may
    // remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vintoral-appicons <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : AppIcon::Sizes) {
        // Both %2 take the size: 48 gives hicolor/48x48/apps.
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QLatin1Char('/') + QLatin1String(AppIcon::DesktopName) + QStringLiteral(".png");
        // The first failure ends the run; icons already written stay.
        if (!QDir().mkpath(folder) || !AppIcon::picture(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
