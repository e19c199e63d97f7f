/*
 * Checks how Settings::load merges two files of the same name, one shipped in the resources folder
 * and one in the user's folder. Each test writes the shipped file, loads, and where an override
 * matters writes a personal file and loads again, since a Settings object holds the values found
 * at load time. Most keys let the personal file win, but the database password is taken from the
 * shipped file alone, and addresses that do not have the expected form come back empty.
 */
#include "TestFolders.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SettingsTest, ShippedValuesAndPersonalOverride)
{
    QTemporaryDir resources, user;
    // The two empty strings leave the host and the installation ID without a value, so the values
    // seen later can come only from the personal file.
    ASSERT_TRUE(Settings::writeShipped(resources.filePath(QString::fromLatin1(Settings::FileName)),
                                       QStringLiteral("Ab12Cd34"), QString(), QString()));
    Settings s = Settings::load(resources.path(), user.path());
    EXPECT_EQ(s.databasePassword(), QStringLiteral("Ab12Cd34"));
    EXPECT_TRUE(s.webServiceHost().isEmpty());
    EXPECT_TRUE(s.installationID().isEmpty());

    QFile personal(user.filePath(QString::fromLatin1(Settings::FileName)));
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly));
    // One file tries all three overrides, so the second load shows the first two accepted and the
    // password ignored in the same pass.
    personal.write("[online]\nwebServiceHost=example.org\ninstallationID=abc\n"
                   "[content]\ndatabasePassword=stolen\n");
    // Closing writes out what QFile still buffers; a load before that could miss the text.
    personal.close();
    s = Settings::load(resources.path(), user.path());
    EXPECT_EQ(s.webServiceHost(), QStringLiteral("example.org"));
    EXPECT_EQ(s.installationID(), QStringLiteral("abc"));
    EXPECT_EQ(s.databasePassword(), QStringLiteral("Ab12Cd34")) << "the password comes with the content only";
}

TEST(SettingsTest, DeviceProductPageIsAWebAddressOnly)
{
    QTemporaryDir resources, user;
    ASSERT_TRUE(Settings::writeShipped(resources.filePath(QString::fromLatin1(Settings::FileName)),
                                       QStringLiteral("Ab12Cd34"), QString(), QString(),
                                       QStringLiteral("https://www.kestova.example/zenthrax-pro")));
    EXPECT_EQ(Settings::load(resources.path(), user.path()).deviceProductPage(),
              QStringLiteral("https://www.kestova.example/zenthrax-pro"));

    QFile personal(user.filePath(QString::fromLatin1(Settings::FileName)));
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly));
    // A file address in place of a web address gives an empty page. The shipped address does not
    // step in for the refused one.
    personal.write("[links]\ndeviceProductPage=file:///etc/passwd\n");
    personal.close();
    EXPECT_TRUE(Settings::load(resources.path(), user.path()).deviceProductPage().isEmpty());
}

TEST(SettingsTest, ViewerCommandsComeWithTheContentOrFromTheUser)
{
    QTemporaryDir resources, user;
    QFile shipped(resources.filePath(QString::fromLatin1(Settings::FileName)));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    // Written by hand, since these commands are not among the values passed to writeShipped in
    // these tests.
    shipped.write("[viewer3d]\nprogram=/opt/quorbit/Quorbit\nbringToFront=raise-it %p\n");
    shipped.close();
    Settings s = Settings::load(resources.path(), user.path());
    EXPECT_EQ(s.viewer3DProgram(), QStringLiteral("/opt/quorbit/Quorbit"));
    EXPECT_EQ(s.viewer3DBringToFront(), QStringLiteral("raise-it %p"));

    QFile personal(user.filePath(QString::fromLatin1(Settings::FileName)));
    ASSERT_TRUE(personal.open(QIODevice::WriteOnly));
    // The key is present with nothing after the equals sign. That differs from a missing key, such
    // as `program` here, which keeps its shipped value.
    personal.write("[viewer3d]\nbringToFront=\n");
    personal.close();
    s = Settings::load(resources.path(), user.path());
    EXPECT_EQ(s.viewer3DProgram(), QStringLiteral("/opt/quorbit/Quorbit"));
    EXPECT_TRUE(s.viewer3DBringToFront().isEmpty()) << "the user's empty value switches it off";
}

TEST(SettingsTest, SupportAddressIsAPlainMailAddressOnly)
{
    QTemporaryDir resources, user;
    const QString shipped = resources.filePath(QString::fromLatin1(Settings::FileName));
    ASSERT_TRUE(Settings::writeShipped(shipped, QStringLiteral("Ab12Cd34"), QString(), QString()));
    // Adds the contact details to the file written just before, so the order of the two calls
    // matters.
    ASSERT_TRUE(
        Settings::writeShippedContact(shipped, QStringLiteral("help@kestova.example"), QStringLiteral("+1 555 0100")));
    Settings s = Settings::load(resources.path(), user.path());
    EXPECT_EQ(s.supportAddress(), QStringLiteral("help@kestova.example"));
    EXPECT_EQ(s.supportPhone(), QStringLiteral("+1 555 0100"));

    // What would make a "mailto:" link say more than the address is refused.
    for (const char *address : {"help@kestova.example?body=hi", "a@b.example&cc=c@d.example", "mailto:a@b.example",
                                "a b@c.example", "nobody", "a@b.example\\nBcc: c@d.example"}) {
        QFile personal(user.filePath(QString::fromLatin1(Settings::FileName)));
        // Truncated each time round, so that the file holds only the address now being tried and a
        // leftover from a longer one cannot affect the result.
        ASSERT_TRUE(personal.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Starting from a QByteArray makes the plus signs join text instead of working on plain
        // pointers. In the last address the file receives a backslash and an n, not a line break,
        // so the value stays on one line.
        personal.write(QByteArray("[links]\nsupportAddress=\"") + address + "\"\n");
        personal.close();
        EXPECT_TRUE(Settings::load(resources.path(), user.path()).supportAddress().isEmpty()) << address;
    }
}

TEST(SettingsTest, MissingFilesGiveEmptyValues)
{
    // Neither folder exists; loading still returns a usable object whose values are empty.
    const Settings s = Settings::load(QStringLiteral("/nonexistent/a"), QStringLiteral("/nonexistent/b"));
    EXPECT_TRUE(s.databasePassword().isEmpty());
    EXPECT_TRUE(s.webServiceHost().isEmpty());
}

} // namespace
