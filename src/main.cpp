#include "app/App.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    QApplication::setApplicationVersion(QStringLiteral("3.1.0"));

    App application;
    QWidget window; // replaced by the start-up sequence
    window.setWindowTitle(QStringLiteral("Vintoral 3D"));
    window.resize(1024, 700);
    window.show();
    return qtApp.exec();
}
