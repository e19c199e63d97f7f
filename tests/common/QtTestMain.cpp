#include "TestFolders.h"

#include "platform/DesignFonts.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test executable gets a QApplication on the offscreen platform, so
// fonts, pictures and widgets work without a display, with the program's
// face as its font, as the program has it; and a configuration
// folder of its own for the spell-checking library, so words a test adds to
// the personal word list never reach the user's. The folders tests write
// pictures into for looking at go once their test has passed.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir enchantFolder;
    if (enchantFolder.isValid())
        qputenv("ENCHANT_CONFIG_DIR", QFile::encodeName(enchantFolder.path()));
    QApplication app(argc, argv);
    DesignFonts::applyToApplication();
    ::testing::InitGoogleTest(&argc, argv);
    TestFolders::removeKeptFoldersOfPassingTests();
    return RUN_ALL_TESTS();
}
