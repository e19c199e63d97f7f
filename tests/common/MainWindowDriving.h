#pragma once

#include "EventLoopRun.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "startup/MainWindowHost.h"
#include "startup/MenuBars.h"
#include "startup/StartUp.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// What tests that drive the real main window do as main.cpp and the user do.
// For test executables that link mainwindow and startup.
namespace MainWindowDriving {

// Starts the program as main.cpp does and waits for its main window.
inline void startProgram(App &application)
{
    MenuBars::installDefaultMenuBar();
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    StartUp::Event_Open(application);
    ASSERT_EQ(EventLoopRun::runUntil([] { return window1Exists() && window1().isVisible(); }), EventLoopRun::Reached);
}

// Picks `language` from the language pop-up of `window` (the main window),
// as the user does; nothing when it is the language already.
inline void chooseLanguage(QWidget &window, const QString &language)
{
    if (app().currLang == language)
        return;
    auto *languages = window.findChild<QComboBox *>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(languages);
    const int index = languages->findText(language);
    ASSERT_GE(index, 0);
    languages->setCurrentIndex(index);
    emit languages->activated(index);
    ASSERT_EQ(app().currLang, language);
}

} // namespace MainWindowDriving
