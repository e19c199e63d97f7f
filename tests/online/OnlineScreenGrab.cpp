// A tool for looking at the online windows of the running program: starts
// the program as main.cpp does, its online services without a web service,
// waits for the main window and for the automatic check's moment to pass, then
//  1. puts a large verified installer of a newer version into the user's
//     folder and chooses File > Check For Updates: the update window while
//     the installer is hashed, then the installation question, answered
//     Install Later, and the screen after it;
//  2. shows a 10 x 10 advertisement picture in the advertisement window (the
//     whole screen, and the window's surroundings four times enlarged).
//
//   online-screen-grab <output folder>
//
// Run it under a virtual display with a throw-away home, for example
//   xvfb-run -a -s "-screen 0 1440x900x24" env HOME=/tmp/h XDG_RUNTIME_DIR=/tmp/h/run online-screen-grab out
// Prints one line per picture; exits 0 when every step found its window.

#include "ProgramScreenGrab.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "mainwindow/Window1Links.h"
#include "online/OnlineServices.h"
#include "online/UpdateRules.h"
#include "online/VemloWindow.h"
#include "platform/Folders.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

class Script
{
public:
    Script(QString folder, OnlineServices &online) : folder_(std::move(folder)), online_(online)
    {
        QDir().mkpath(folder_);
    }

    int run(Window1 &w)
    {
        w.raise();
        w.activateWindow();
        QTest::qWait(3000); // the automatic check's look for a waiting installer has passed

        if (!placeInstaller())
            return fail("the installer could not be written");
        if (QAction *action = w.menuBar()->findChild<QAction *>(QStringLiteral("FileCheckForUpdates")))
            action->trigger();
        else
            return fail("no File > Check For Updates");
        QTest::qWait(150);
        save("1-update-window-while-hashing");

        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            save("2-installation-question");
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == UpdateRules::InstallLaterCaption)
                    button->click();
            }
            answered = true;
        });
        poll.start(100);
        if (!QTest::qWaitFor([&] { return answered; }, 60000))
            return fail("no installation question");
        QTest::qWait(300);
        save("3-after-install-later");

        QImage tiny(10, 10, QImage::Format_RGB32);
        tiny.fill(QColor(200, 40, 40));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        tiny.save(&buffer, "PNG");
        VemloWindow &advert = online_.vemloWindow();
        advert.showDownloadedAd(png);
        QTest::qWait(300);
        if (!advert.isVisible())
            return fail("the advertisement was not shown");
        save("4-advertisement-10x10");
        saveEnlarged("5-advertisement-10x10-enlarged", advert.frameGeometry().adjusted(-16, -16, 16, 16));
        advert.hide();
        return failures_;
    }

private:
    // A sparse file of 1 GB of zeros as version 99.0.0, with its record.
    bool placeInstaller()
    {
        const QString name = QStringLiteral("99.0.0.Vintoral.dmg");
        QFile installer(Folders::userFolder() + QLatin1Char('/') + name);
        if (!installer.open(QIODevice::WriteOnly) || !installer.resize(qint64(1) << 30))
            return false;
        installer.close();
        const std::optional<QString> md5 = UpdateRules::md5OfFile(installer.fileName());
        QFile record(Folders::userFolder() + QLatin1Char('/') + UpdateRules::RecordFileName);
        return md5 && record.open(QIODevice::WriteOnly) &&
               record.write(UpdateRules::recordText(name, *md5).toUtf8()) > 0;
    }
    int fail(const char *what)
    {
        std::printf("FAILED: %s\n", what);
        return ++failures_;
    }
    void save(const char *name)
    {
        const QString file = folder_ + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        const bool ok = ProgramScreenGrab::saveScreen(file);
        std::printf("%s %s\n", ok ? "saved" : "NOT SAVED", qPrintable(file));
        failures_ += ok ? 0 : 1;
    }
    void saveEnlarged(const char *name, const QRect &area)
    {
        const QString file = folder_ + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        bool ok = ProgramScreenGrab::saveScreen(file, area);
        QImage picture(file);
        ok = ok && !picture.isNull() && picture.scaled(picture.size() * 4).save(file, "PNG");
        std::printf("%s %s\n", ok ? "saved" : "NOT SAVED", qPrintable(file));
        failures_ += ok ? 0 : 1;
    }

    QString folder_;
    OnlineServices &online_;
    int failures_ = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintoral 3D"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = qtApp.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: online-screen-grab <output folder>\n");
        return 2;
    }

    App application;
    const WebServiceConfig noService; // nothing goes out to the network
    const std::unique_ptr<OnlineServices> online = connectOnlineServices(application, Window1::links(), &noService);
    ProgramScreenGrab::start(application);

    Script script(args[1], *online);
    return ProgramScreenGrab::runOnMainWindow(qtApp, [&](Window1 &w) { return script.run(w); });
}
