/*
 * Checks the state of a newly made App, the form of its version number, the lookup of the
 * resources folder and the behaviour of MyMutex. Tests that need folders put a TestFolders object
 * in place, which redirects the lookup for as long as it lives.
 */
#include "TestFolders.h"

#include "app/App.h"
#include "app/Foldrix.h"
#include "app/MyMutex.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AppTest, FreshApplicationObjectHasItsDefaults)
{
    App application;
    // Making an App is enough for app() to return it; no start-up call is needed.
    EXPECT_EQ(&app(), &application);
    EXPECT_FALSE(application.txtDB.isOpen());
    EXPECT_FALSE(application.customDataDB.isOpen());
    EXPECT_TRUE(application.ListItems.empty());
    EXPECT_EQ(application.currLang, QStringLiteral("English"));
    EXPECT_TRUE(application.ShowText);
    EXPECT_TRUE(application.installationID.isEmpty());
    EXPECT_EQ(application.myAppName, QStringLiteral("Vintoral 3D"));
}

TEST(AppTest, VersionHasThreeNumbers)
{
    App application;
    const QString v = application.getVersionNumber();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(v).hasMatch()) << v.toStdString();
    EXPECT_EQ(v, QStringLiteral("3.1.0"));
}

TEST(AppTest, ResourcesFolderIsFoundBeforeStartUpAndAgainAfterItVanishes)
{
    App application;
    QTemporaryDir first;
    {
        TestFolders folders(first.path());
        EXPECT_TRUE(application.resourcesFolder.isEmpty());
        // The member is still empty here, so the folder has to be found by the call itself.
        EXPECT_EQ(application.getResourcesFolder(), first.path());
    }
    QTemporaryDir second;
    TestFolders folders(second.path());
    // The first redirection ended with its block, so an answer remembered from it would fail here.
    EXPECT_EQ(Foldrix::Resources(), second.path());
}

TEST(AppTest, MutexTakesNoLock)
{
    MyMutex m(QStringLiteral("x"));
    EXPECT_FALSE(m.Obtain());
    EXPECT_EQ(m.Handle(), 0);
    EXPECT_EQ(m.name(), QStringLiteral("x"));
}

} // namespace
