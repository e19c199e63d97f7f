// Qt's own translations follow the interface language; a language without a
// translation file leaves Qt's English texts.

#include "i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text Qt's text fields give their Paste entry.
QString pasteEntry()
{
    // Qt returns the source text itself when no installed translator knows it, so the result tells
    // which translation is in force, and "&Paste" means none.
    return QCoreApplication::translate("QLineEdit", "&Paste");
}

class QtTranslationsTest : public ::testing::Test
{
protected:
    // Translators belong to the whole application, so one left in force would change the texts
    // that later tests read.
    void TearDown() override { QtTranslations::follow(QStringLiteral("English")); }
};

TEST_F(QtTranslationsTest, EachLanguageHasItsLocale)
{
    const struct
    {
        const char *language;
        const char *locale;
    } cases[] = {
        {"English", ""},    {"Español", "es"},      {"Deutsch", "de"},
        {"Français", "fr"}, {"Português", "pt_BR"}, {"Klingon", ""},
    };
    // An empty locale stands both for English, which needs no translation, and for a name that is
    // not a known language.
    for (const auto &c : cases)
        EXPECT_EQ(QtTranslations::localeName(QString::fromUtf8(c.language)), QString::fromLatin1(c.locale))
            << c.language;
}

TEST_F(QtTranslationsTest, QtsTextsFollowTheLanguageAndGoBackToEnglish)
{
    const QString installed = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Without this check a missing Qt package would look like a failure of follow() itself.
    ASSERT_TRUE(QFile::exists(installed + QStringLiteral("/qtbase_fr.qm")))
        << "Qt's translations (qt6-translations-l10n) are not installed in " << installed.toStdString();
    const struct
    {
        const char *language;
        const char *paste;
        // What follow() returns: whether a translation is now loaded. English gives false although
        // the switch succeeds.
        bool inForce;
    } steps[] = {
        {"Français", "Co&ller", true}, {"Deutsch", "Einf&ügen", true}, {"Português", "C&olar", true},
        {"Español", "&Pegar", true},   {"English", "&Paste", false},   {"Français", "Co&ller", true},
    };
    // The order matters: the first steps replace one translation directly by another, English then
    // has to remove the last one, and the second French step shows that loading still works after
    // that.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.language);
        EXPECT_EQ(QtTranslations::follow(QString::fromUtf8(step.language)), step.inForce);
        EXPECT_EQ(pasteEntry(), QString::fromUtf8(step.paste));
    }
}

TEST_F(QtTranslationsTest, AMissingFileLeavesEnglishAndPortugueseFallsBackToPt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Puts a translation in force first; otherwise the "&Paste" check below would pass even if the
    // failed switch to German removed nothing.
    ASSERT_TRUE(QtTranslations::follow(QStringLiteral("Français")));
    EXPECT_FALSE(QtTranslations::follow(QStringLiteral("Deutsch"), folder.path())) << "no file: no error";
    EXPECT_EQ(pasteEntry(), QStringLiteral("&Paste")) << "the French translation is not kept";

    // Only a "qtbase_pt.qm": Brazilian Portuguese takes it.
    ASSERT_TRUE(QFile::copy(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm"),
                            folder.filePath(QStringLiteral("qtbase_pt.qm"))));
    // The locale is pt_BR, but the folder holds just the shorter name, so a Portuguese text here
    // proves the fallback.
    EXPECT_TRUE(QtTranslations::follow(QStringLiteral("Português"), folder.path()));
    EXPECT_EQ(pasteEntry(), QStringLiteral("C&olar"));

    // A damaged file is no translation either.
    QFile damaged(folder.filePath(QStringLiteral("qtbase_es.qm")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a translation");
    // Closing flushes the buffered bytes, so follow() reads them from the disk.
    damaged.close();
    // Portuguese is still in force at this point, so the failed load must also take that
    // translation away.
    EXPECT_FALSE(QtTranslations::follow(QStringLiteral("Español"), folder.path()));
    EXPECT_EQ(pasteEntry(), QStringLiteral("&Paste"));
}

} // namespace
