/*
 * Registers the one application object that app() returns and lends its language to Strings while
 * it lives; the remaining methods pass folder, log and exit requests on.
 */
#include "App.h"

#include "Foldrix.h"
#include "Version.h"

#include "i18n/Strings.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QtGlobal>

App *App::current_ = nullptr;

App::App()
{
    Q_ASSERT_X(!current_, "App", "only one application object may exist");
    current_ = this;
    // The lambda captures this, so the destructor must clear it; currLang is read at each call.
    Strings::setLanguageSource([this] { return currLang; });
}

App::~App()
{
    if (current_ == this) {
        current_ = nullptr;
        Strings::setLanguageSource({});
    }
}

App *App::instance()
{
    return current_;
}

App &app()
{
    Q_ASSERT_X(App::instance(), "app()", "no application object");
    return *App::instance();
}

QString App::getResourcesFolder() const
{
    return Foldrix::Resources();
}

void App::debugLog(const QString &text) const
{
    Log::debug(text);
}

QString App::getVersionNumber() const
{
    return QStringLiteral("%1.%2.%3")
        .arg(VINTORAL_VERSION_MAJOR)
        .arg(VINTORAL_VERSION_MINOR)
        .arg(VINTORAL_VERSION_PATCH);
}

void App::shutdown()
{
    // Only asks the event loop to end; the caller's code still runs on.
    QCoreApplication::exit(0);
}
