/*
 * Runs the list loading, page building and printing code over the generated sample content instead
 * of a small fixture. Setup finds the content folder, reads the database password and installs the
 * language tables; without the content the tests are skipped. Each test then makes its own App,
 * opens the databases and loads all sections before it walks through the items. The checks are
 * structural: headers, counts, HTML nesting and line breaks, so they don't depend on particular
 * texts. One test also lays pages out and compares them as images.
 */
#include "ContentFixture.h"
#include "HtmlCheck.h"

#include "SampleLanguageTables.h"
#include "TestFolders.h"
#include "content/DescriptionPage.h"
#include "content/ItemListLoading.h"
#include "content/PrintableSections.h"
#include "i18n/Strings.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The whole generated content set, in every language: the list loads all five
// sections, and every item's page and printable sections are sound.
class SampleContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = TestFolders::sampleResources();
        // The skip returns from SetUp at once and the test body is not run, so nothing below is
        // attempted without the content.
        if (!QFile::exists(resources + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content in " << resources.toStdString();
        // Has to come before any call of open(), which uses both the folder and this password.
        password = Settings::load(resources, QString()).databasePassword();

        QString error;
        ASSERT_TRUE(useSampleLanguageTables(resources, &error)) << error.toStdString();
        // Asks for one translation up front, so that a missing Português table stops the test here
        // rather than showing up later as odd section headers.
        ASSERT_NE(Strings::getLocalizedValue(QStringLiteral("POINTS"), QStringLiteral("Português")),
                  Strings::WRONG_DICTIONARY);
    }
    void TearDown() override { Strings::setTables({}); }

    // Returns a value, so a failed connection can only be reported with EXPECT. The caller then
    // still gets the unconnected database and runs on.
    Database open(const QString &file)
    {
        Database db(resources + QChar(u'/') + file, password);
        EXPECT_TRUE(db.connect()) << db.errorMessage().toStdString();
        return db;
    }

    // The page as the description viewer lays it out.
    static QImage rendered(const QString &html)
    {
        QTextDocument document;
        document.setHtml(html);
        // The width must be set before the size is read, because the height follows from how the
        // lines wrap.
        document.setTextWidth(420);
        // The height is fractional and the cast cuts it off, so one row is added: 100.4 becomes
        // 101 and the last line is not clipped.
        QImage image(420, int(document.size().height()) + 1, QImage::Format_ARGB32);
        // A new QImage has undefined pixels. Without the fill, two renderings of the same page
        // could differ in their background.
        image.fill(Qt::white);
        QPainter painter(&image);
        document.drawContents(&painter);
        return image;
    }

    QString resources;
    QString password;
    QTemporaryDir user;
};

TEST_F(SampleContentTest, EverySectionLoadsAndEveryPageIsWellFormedInEveryLanguage)
{
    // The language names hold non-ASCII letters and are read as UTF-8 below; the file names are
    // plain ASCII.
    const std::pair<const char *, const char *> languages[] = {
        {"English", "tu.dat"},     {"Español", "tu-es.dat"},   {"Deutsch", "tu-de.dat"},
        {"Français", "tu-fr.dat"}, {"Português", "tu-bp.dat"},
    };
    // The App is local to the test, so its databases are gone before the fixture removes the
    // temporary folder that holds two of them.
    App application;
    application.imgLocDB = open(QStringLiteral("imgloc.dat"));
    application.customDataDB = Database(user.filePath(QStringLiteral("custom.db")));
    // The file has to exist before its tables can be created. Both user databases get tables but
    // no rows, so the counts below come from the sample content.
    ASSERT_TRUE(application.customDataDB.createDatabaseFile());
    ASSERT_TRUE(UserTables::createCustomData(application.customDataDB));
    application.notesDB = Database(user.filePath(QStringLiteral("notes.db")));
    ASSERT_TRUE(application.notesDB.createDatabaseFile());
    ASSERT_TRUE(UserTables::createNotes(application.notesDB));

    size_t firstLanguageCount = 0;
    for (const auto &[language, file] : languages) {
        SCOPED_TRACE(language);
        // The language and its text database must both be in place before the sections are loaded:
        // the headers are translated and the items are read from that file.
        application.currLang = QString::fromUtf8(language);
        application.txtDB = open(QString::fromLatin1(file));
        ItemListLoading::loadAllSections();

        QStringList headers;
        std::vector<int> sectionSizes;
        // Each header opens a new counter and the items after it add to the last one. Header,
        // header, item, item gives the sizes {0, 2}.
        for (const ListItemPtr &item : application.ListItems) {
            if (item->ItemType == ListItem::HeaderType) {
                headers << item->Name;
                sectionSizes.push_back(0);
            } else if (!sectionSizes.empty()) {
                ++sectionSizes.back();
            }
        }
        QStringList expectedHeaders;
        for (const QString &key : ItemListLoading::sectionKeys())
            expectedHeaders << Strings::translate(key);
        EXPECT_EQ(headers, expectedHeaders);
        // Must be fatal, since the checks below index five entries.
        ASSERT_EQ(sectionSizes.size(), 5u);
        EXPECT_EQ(sectionSizes[0], 0) << "the information section is its header alone";
        for (size_t s = 1; s < 5; ++s)
            EXPECT_GT(sectionSizes[s], 0) << "section " << s;
        // The first language sets the count, which the later ones then have to match.
        if (firstLanguageCount == 0)
            firstLanguageCount = application.ListItems.size();
        EXPECT_EQ(application.ListItems.size(), firstLanguageCount) << "the same ids in every language";

        // Turns the zone overlay on, with a space in the legend folder, so the pages are checked
        // with more than their default content.
        const DescriptionContext overlay{
            .overlayFreqZones = true, .currOverlayType = 1, .legendFolder = QStringLiteral("/tmp/x y"), .ticks = 7};
        for (const ListItemPtr &item : application.ListItems) {
            const QString page = item->GetText(true, overlay);
            const std::string name = item->Name.toStdString();
            // The information page is not put between the common head and closing, so it is only
            // required to have content.
            if (item->isInformationPage()) {
                EXPECT_FALSE(page.isEmpty());
            } else {
                EXPECT_TRUE(page.startsWith(DescriptionPage::head())) << name;
                EXPECT_TRUE(page.endsWith(DescriptionPage::closing())) << name;
                // A section header's page may consist of the frame alone. Other items must be
                // longer than the frame around an empty text.
                if (item->ItemType != ListItem::HeaderType) {
                    EXPECT_GT(page.size(), DescriptionPage::wrap(QString()).size()) << name << " has no text";
                }
            }
            // An empty string means no nesting error was found; otherwise the text itself appears
            // in the failure message.
            EXPECT_EQ(htmlNestingError(page), QString()) << name;
            EXPECT_EQ(item->getHeadings().size(), item->getSectionContents().size()) << name;
        }
    }
}

TEST_F(SampleContentTest, SearchHighlightKeepsEveryPageWellFormed)
{
    App application;
    application.txtDB = open(QStringLiteral("tu.dat"));
    application.imgLocDB = open(QStringLiteral("imgloc.dat"));
    ItemListLoading::loadAllSections();
    // The terms are tag names, letters within them and markup characters. A highlight set inside a
    // tag, such as around the "BR" of a line break, would break the nesting.
    for (const char *search : {"BR", "LI", "OL", "H3", "B", "CENTER", "E", "&", "<"}) {
        application.searchText = QString::fromLatin1(search);
        for (const ListItemPtr &item : application.ListItems) {
            if (item->isInformationPage())
                continue;
            EXPECT_EQ(htmlNestingError(item->GetText(true)), QString()) << search << " " << item->Name.toStdString();
        }
    }
}

TEST_F(SampleContentTest, PrintedListsKeepOneItemPerLineAndPagesLookAsWithoutTheBreaks)
{
    App application;
    application.txtDB = open(QStringLiteral("tu.dat"));
    application.imgLocDB = open(QStringLiteral("imgloc.dat"));
    ItemListLoading::loadAllSections();
    // The lazy match ends at the nearest closing tag, so "<LI>a</LI><LI>b</LI>" gives "a" and "b"
    // separately. The dot doesn't match a newline, so an item spread over two lines is not found.
    static const QRegularExpression listItem(QStringLiteral("<LI>(.*?)</LI>"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    int lists = 0, pagesCompared = 0;
    for (const ListItemPtr &item : application.ListItems) {
        if (item->isInformationPage() || item->ItemType == ListItem::HeaderType)
            continue;
        // These sections still hold their list tags, while the printed texts have lost them. The
        // list items are found in the first and looked up in the second, by equal index.
        const std::vector<PrintableSections::Section> stored = PrintableSections::sectionsOf(*item);
        const QStringList printed = item->getSectionContents();
        ASSERT_EQ(printed.size(), qsizetype(stored.size()));
        bool hasList = false;
        for (size_t i = 0; i < stored.size(); ++i) {
            // A line may end with a break tag or a newline, so both are made newlines before
            // splitting. The lookup below needs a whole line equal to the item: "onetwo" would not
            // do for "one".
            const QStringList lines =
                QString(printed.at(qsizetype(i))).replace(lineBreak, QStringLiteral("\n")).split(u'\n');
            for (const QRegularExpressionMatch &match : listItem.globalMatch(stored[i].text)) {
                hasList = true;
                EXPECT_TRUE(lines.contains(match.captured(1)))
                    << item->Name.toStdString() << ": " << match.captured(1).toStdString() << " in\n"
                    << lines.join(u'|').toStdString();
            }
        }
        // Adds one per item that has a list, however many lists it holds.
        lists += hasList;
        // The line breaks between list items change nothing on screen.
        if (hasList && pagesCompared < 12) {
            ++pagesCompared;
            const QString page = item->GetText(true);
            // Without a newline in the page, the next comparison would set two identical pages
            // against each other and prove nothing.
            ASSERT_TRUE(page.contains(u'\n'));
            // HTML treats a newline between list items as plain whitespace, so removing the
            // newlines must leave every pixel as it was.
            EXPECT_EQ(rendered(page), rendered(QString(page).remove(u'\n'))) << item->Name.toStdString();
        }
    }
    // Makes sure that lists were really found. If the pattern matched nothing, the loop above
    // would pass without checking a single line.
    EXPECT_GT(lists, 20) << "the sample content has lists in points and protocols";
}

} // namespace
