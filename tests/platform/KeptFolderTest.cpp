// The folders tests write pictures into for a person to look at: gone after a
// passing test, there after a failing one or when the environment asks.

#include "TestFiles.h"
#include "TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Carries the wanted outcome from the parent test to the helper process. In an ordinary run it is
// unset, and Helper skips itself.
const QString HelperVariable = QStringLiteral("VINTORAL_KEPT_FOLDER_HELPER");

// Runs this same executable again for each case, filtered down to Helper, and inspects what that
// run left behind. The separate process lets a test fail on purpose without failing this run, and
// lets its clean-up finish before the folder is looked for.
TEST(KeptFolderTest, RemovedAfterAPassingTestKeptAfterAFailingOneOrWhenAsked)
{
    const struct
    {
        const char *outcome;
        const char *keepVariable; // empty: not set
        bool kept;
    } cases[] = {
        {"pass", "", false},
        {"fail", "", true},
        {"pass", "1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + ", VINTORAL_KEEP_TEST_FILES=" + c.keepVariable);
        QTemporaryDir temporary;
        ASSERT_TRUE(temporary.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each case has a temporary folder of its own, so the count below sees only what this
        // helper left.
        env.insert(QStringLiteral("TMPDIR"), temporary.path());
        env.insert(HelperVariable, QString::fromLatin1(c.outcome));
        // The inherited environment may hold this variable already, which would turn the case that
        // expects removal into a kept one.
        env.remove(QStringLiteral("VINTORAL_KEEP_TEST_FILES"));
        if (*c.keepVariable)
            env.insert(QStringLiteral("VINTORAL_KEEP_TEST_FILES"), QString::fromLatin1(c.keepVariable));
        QProcess helper;
        helper.setProcessEnvironment(env);
        helper.setProcessChannelMode(QProcess::MergedChannels);
        helper.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KeptFolderTest.Helper")});
        ASSERT_TRUE(helper.waitForFinished(60000)) << "the helper run hangs";
        const std::string output = helper.readAll().toStdString();
        // Googletest ends with 1 when a test failed and 0 otherwise, so the deliberate failure
        // must show up here as 1.
        ASSERT_EQ(helper.exitCode(), std::string(c.outcome) == "fail" ? 1 : 0) << output;

        const QStringList folders =
            QDir(temporary.path()).entryList({QStringLiteral("vintoral-kept-folder-helper-*")}, QDir::Dirs);
        // Has to stop the test on a mismatch, since front() below needs a folder in the list.
        ASSERT_EQ(folders.size(), c.kept ? 1 : 0) << output;
        if (c.kept) {
            EXPECT_EQ(TestFiles::readFile(temporary.filePath(folders.front() + QStringLiteral("/look.txt"))),
                      QByteArray("to look at"));
        }
    }
}

// Run by the test above in a process of its own, which tells it how to end.
TEST(KeptFolderTest, Helper)
{
    // An unset variable reads as an empty array, the same as an empty one.
    const QByteArray outcome = qgetenv(qPrintable(HelperVariable));
    if (outcome.isEmpty())
        GTEST_SKIP() << "run only by RemovedAfterAPassingTestKeptAfterAFailingOneOrWhenAsked";
    const QString folder = TestFolders::keptFolder(QStringLiteral("kept-folder-helper"));
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(TestFiles::writeFile(folder + QStringLiteral("/look.txt"), "to look at"));
    if (outcome == "fail")
        ADD_FAILURE() << "failing as asked";
}

} // namespace
