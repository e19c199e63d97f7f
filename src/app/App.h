#pragma once

#include "MyMutex.h"

#include "layout/PointDescriptor.h"
#include "platform/CriticalSection.h"
#include "platform/Database.h"
#include "platform/Picture.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class ListItem;

// The application object: owns the state shared by the whole program (open
// databases, the item list, the picture on the main canvas, caches, language,
// folders) for the life of the process. Exactly one exists at a time; `app()`
// returns it. Tests create their own.
class App
{
public:
    App();
    ~App();
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    // ---- operations ----
    // (Start-up, App.Event_Open and the migrations, is in startup/StartUp.h;
    // the developer's point nudging in startup/PointNudging.h.)
    QString getResourcesFolder() const;
    void debugLog(const QString &text) const;
    Picture getImageByName(const QString &name);
    Picture getImageByID(const QString &id);
    Picture getImage(const QString &nameOrId);
    // The same look-up as getImage, for a caller that keeps a smaller form of
    // the picture itself: a picture found decoded in imageCache comes from
    // there, a newly decoded one is not kept (a row that does not decode is
    // remembered all the same).
    Picture readImage(const QString &nameOrId);
    QString getVersionNumber() const;
    // Ends the event loop with exit status 0.
    void shutdown();

    // ---- databases ----
    Database txtDB;          // text of the current language ("tu*.dat")
    Database imgDB;          // "hinh.dat"
    Database imgDBLocalized; // "hinh-<lang>.dat"
    Database imgLocDB;       // "imgloc.dat"
    Database pixelDB;        // "pixels.dat"
    Database customDataDB;   // the user's "custom.db"
    Database notesDB;        // the user's "notes.db"
    Database prefsDB;        // "reg.dat", opened for each use by the preference store

    // ---- item list ----
    std::vector<std::shared_ptr<ListItem>> ListItems;
    qint64 chartsRowIndex = 0;
    qint64 protocolsRowIndex = 0;
    qint64 pointsRowIndex = 0;
    QString searchText;

    // ---- picture state of the main window ----
    Picture currImage;
    bool imageIsFlipped = false;
    std::vector<PointDescriptor> currImagePointDescriptors;
    std::vector<qint64> currPointIDs;
    qint64 currImageDrawX = 0;
    qint64 currImageDrawY = 0;
    qint64 currImageDrawWidth = 0;
    qint64 currImageDrawHeight = 0;
    QString currMessage;

    // ---- picture caches ----
    Picture AnteriorBGImage;
    Picture PosteriorBGImage;
    Picture overlayImage;
    QHash<QString, Picture> imageCache; // decoded content pictures by image id
    qint64 earBackgroundLeftEdge = 0;   // where the ear background starts in a wide picture

    // ---- window layout, language, font ----
    bool ShowText = true;
    QString currLang = QStringLiteral("English");
    QString fontToUse;

    // ---- folders, names, identity ----
    QString resourcesFolder;
    QString myAppName = QStringLiteral("Vintoral 3D");
    QString installationID;
    std::unique_ptr<MyMutex> mMutex;

    // ---- online services ----
    std::unique_ptr<CriticalSection> connectionCheckCriticalSection;
    std::unique_ptr<CriticalSection> LatestVersionCheckCriticalSection;
    bool updateRequested = false;
    bool isShuttingDownToInstallUpgrade = false;

    static App *instance();

private:
    static App *current_;
    Picture imageByName(const QString &name, bool keep);
    Picture imageByID(const QString &id, bool keep);
};

// The application object.
App &app();
