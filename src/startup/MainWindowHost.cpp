/*
 * Holds the registered factory and reaches the main window through it on each window1() call.
 */
#include "MainWindowHost.h"

#include <QtGlobal>

namespace {
std::function<MainWindowHost &()> &mainWindowFactory()
{
    static std::function<MainWindowHost &()> factory;
    return factory;
}
} // namespace

namespace MainWindowAccess {

void setFactory(std::function<MainWindowHost &()> factory)
{
    mainWindowFactory() = std::move(factory);
}

bool hasFactory()
{
    return bool(mainWindowFactory());
}

MainWindowHost &window1()
{
    // A factory must be set first: without asserts, calling an empty std::function throws
    // std::bad_function_call.
    Q_ASSERT_X(hasFactory(), "window1()", "no main window registered");
    return mainWindowFactory()();
}

} // namespace MainWindowAccess
