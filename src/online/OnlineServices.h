#pragma once

#include "online/ConnectionCheck.h"
#include "online/WebServiceConfig.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class App;
class UsageStats;
class WebServiceClient;
struct Window1Links;

// What the online services need of the program, as values and small
// functions, so that tests can run them without the application object.
struct OnlineEnvironment
{
    WebServiceConfig config;
    VersionNumber version;    // the running program's
    QString applicationData;  // the platform's per-user data folder (the statistics' folder is below it)
    QString databasePassword; // the shared database password
    QString installationID;   // empty: no statistics
    ConnectionChecker::Section connectionSection; // App.connectionCheckCriticalSection
    ConnectionChecker::Ticks ticks;               // empty: the system's tick counter
    std::function<qint64()> posixNow;             // empty: the system clock
    int closeWaitMs = 5000;                       // how long closing the main window waits for the statistics' upload
};

// The program's online services: the web-service client, the connectivity
// check and the usage statistics. One instance per run, made by
// connectOnlineServices; everything runs on the GUI thread.
class OnlineServices : public QObject
{
    Q_OBJECT

public:
    explicit OnlineServices(OnlineEnvironment environment, QObject *parent = nullptr);
    ~OnlineServices() override;

    const OnlineEnvironment &environment() const { return environment_; }
    WebServiceClient &client() { return *client_; }
    ConnectionChecker &connection() { return *connection_; }
    UsageStats &usageStats() { return *usageStats_; }

    // ---- the main window's entries ----
    // Both do nothing while the installation has no identifier.
    void startUsageStats(const QString &appName);
    void finishUsageStats(const QString &installationID);

    // Fills the main window's entries for the online services.
    void connectTo(Window1Links &links);

private:
    OnlineEnvironment environment_;
    WebServiceClient *client_ = nullptr;
    ConnectionChecker *connection_ = nullptr;
    UsageStats *usageStats_ = nullptr;
};

// Start-up: sets App.installationID from the settings (the per-user settings
// file overrides the one in the resources folder), makes the online services
// from the settings (or from `config` when given) and fills the main window's
// entries. The services live as long as the returned object; keep it until
// the event loop has ended.
std::unique_ptr<OnlineServices> connectOnlineServices(App &application, Window1Links &links,
                                                      const WebServiceConfig *config = nullptr);
