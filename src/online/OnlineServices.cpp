#include "OnlineServices.h"

#include "online/KestovaWS.h"
#include "online/Safely.h"
#include "online/UsageStats.h"

#include "app/App.h"
#include "mainwindow/Window1Links.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

OnlineServices::OnlineServices(OnlineEnvironment environment, QObject *parent)
    : QObject(parent), environment_(std::move(environment))
{
    client_ = new WebServiceClient(environment_.config, environment_.version.text(), this);
    connection_ = new ConnectionChecker(environment_.config, environment_.connectionSection, environment_.ticks, this);
    usageStats_ =
        new UsageStats(*client_, *connection_,
                       {environment_.applicationData, environment_.databasePassword, environment_.posixNow}, this);
}

OnlineServices::~OnlineServices() = default;

void OnlineServices::startUsageStats(const QString &appName)
{
    if (environment_.installationID.isEmpty())
        return;
    usageStats_->startUsageStats(appName);
}

void OnlineServices::finishUsageStats(const QString &installationID)
{
    if (environment_.installationID.isEmpty() || installationID.isEmpty())
        return;
    usageStats_->finishUsageStats(installationID, environment_.closeWaitMs);
}

void OnlineServices::connectTo(Window1Links &links)
{
    links.startUsageStats = [this](const QString &appName) {
        safely("usage statistics", [&] { startUsageStats(appName); });
    };
    links.finishUsageStats = [this](const QString &installationID) {
        safely("usage statistics", [&] { finishUsageStats(installationID); });
    };
}

std::unique_ptr<OnlineServices> connectOnlineServices(App &application, Window1Links &links,
                                                      const WebServiceConfig *config)
{
    const Settings &settings = Settings::current();
    application.installationID = settings.installationID().trimmed();

    OnlineEnvironment environment;
    environment.config = config ? *config : WebServiceConfig::fromSettings(settings);
    environment.version = VersionNumber::parse(application.getVersionNumber()).value_or(VersionNumber{});
    environment.applicationData = Folders::applicationData();
    environment.databasePassword = settings.databasePassword();
    environment.installationID = application.installationID;
    // The application object creates its critical sections at start-up, after this.
    App *owner = &application;
    environment.connectionSection = [owner] { return owner->connectionCheckCriticalSection.get(); };

    auto services = std::make_unique<OnlineServices>(std::move(environment));
    services->connectTo(links);
    return services;
}
