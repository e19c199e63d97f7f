#include "TestFolders.h"

#include "platform/DesignFonts.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test executable gets a QApplication on the offscreen platform, so
// fonts, pictures and widgets work without a display, with the program's
// face as the application's font, as the program has it; a configuration folder
// of its own for the spell-checking library, so words a test adds to the
// personal word list never reach the user's; and a runtime folder of its own
// (XDG_RUNTIME_DIR, private to the user), which goes with everything in it
// when the run ends: without one Qt makes "runtime-<user>" in the temporary
// folder and leaves it there, and with the user's own the program's private
// temporary folder of a test could meet the running program's. The folders
// tests write pictures into for looking at go once their test has passed.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir enchantFolder;
    if (enchantFolder.isValid())
        qputenv("ENCHANT_CONFIG_DIR", QFile::encodeName(enchantFolder.path()));
    QTemporaryDir runtimeFolder(QDir::tempPath() + QStringLiteral("/vintoral-test-runtime-XXXXXX")); // mode 0700
    if (runtimeFolder.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    QApplication app(argc, argv);
    DesignFonts::install();
    ::testing::InitGoogleTest(&argc, argv);
    TestFolders::removeKeptFoldersOfPassingTests();
    return RUN_ALL_TESTS();
}
