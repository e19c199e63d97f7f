#pragma once

#include <functional>

class QWidget;

// What start-up needs of the main window, which lives in a library above this
// one. The program registers a factory; the first call of window1() creates the
// main window (hidden, at its design size).
class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;
    virtual QWidget *widget() = 0;
    // The loading phase. False when it ended early (a content database could
    // not be opened, after its message).
    virtual bool setup(bool reload) = 0;
    // Shows the selected item again (after point locations moved).
    virtual void loadCurrListItem() = 0;
};

namespace MainWindowAccess {

void setFactory(std::function<MainWindowHost &()> factory);
bool hasFactory();
MainWindowHost &window1();

} // namespace MainWindowAccess
