// The generated sample content: every item composes in every view it has, in
// every language.

#include "SampleLanguageTables.h"
#include "TestFolders.h"
#include "app/App.h"
#include "app/Databases.h"
#include "composer/Composer.h"
#include "content/ItemListLoading.h"
#include "i18n/Strings.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test runs against the generated databases under resources. The members are filled in SetUp,
// and open() reads resources and password, so it works only after that.
class SampleCompositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = TestFolders::sampleResources();
        // A skip here returns from SetUp and keeps the test body from running, so an unbuilt
        // content target shows as skipped and not as failed.
        if (!QFile::exists(resources + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content in " << resources.toStdString()
                         << " (build the content target first)";
        password = Settings::load(resources, QString()).databasePassword();
        QString error;
        ASSERT_TRUE(useSampleLanguageTables(resources, &error)) << error.toStdString();
    }
    // The language tables are static state of Strings and would outlive this fixture, so they are
    // emptied for whichever test runs next.
    void TearDown() override { Strings::setTables({}); }

    // Uses EXPECT because ASSERT needs a function returning void. A failed connection is therefore
    // recorded as a failure, and the database is still handed back to the caller.
    Database open(const QString &file)
    {
        Database db(resources + QChar(u'/') + file, password);
        EXPECT_TRUE(db.connect()) << file.toStdString() << ": " << db.errorMessage().toStdString();
        return db;
    }

    QString resources;
    QString password;
    QTemporaryDir user;
};

TEST_F(SampleCompositionTest, EveryItemComposesInEveryViewInEveryLanguage)
{
    // The list loader and the composer are never handed this object, yet they fill and read it, so
    // it has to exist before either is called.
    App application;
    application.fontToUse = QStringLiteral("Liberation Sans Narrow");
    application.imgLocDB = open(QStringLiteral("imgloc.dat"));
    application.imgDB = open(QStringLiteral("hinh.dat"));
    application.customDataDB = Database(user.filePath(QStringLiteral("custom.db")));
    ASSERT_TRUE(application.customDataDB.createDatabaseFile());
    for (const char *statement : Databases::CustomTableStatements)
        ASSERT_TRUE(application.customDataDB.execute(Sql::trusted(statement)));

    QStringList failures;
    // Compositions report trouble through the log, so matching lines are gathered across all
    // languages and reported together at the end. The match rests on the wording "not composed".
    Log::setSink([&failures](const QString &line) {
        if (line.contains(QStringLiteral("not composed")))
            failures << line;
    });
    for (const QString &language : Strings::languageNames()) {
        SCOPED_TRACE(language.toStdString());
        const Databases::LanguageFiles files = Databases::filesForLanguage(language);
        application.currLang = language;
        // Only the text and the localized pictures change with the language. The locations and the
        // shared pictures opened above serve every pass.
        application.txtDB = open(files.text);
        application.imgDBLocalized = open(files.pictures);
        // Pictures cached in the previous pass came from another language's database and must not
        // stand in for this one's.
        application.imageCache.clear();
        ItemListLoading::loadAllSections();
        ASSERT_FALSE(application.ListItems.empty());

        int composed = 0;
        for (const ListItemPtr &item : application.ListItems) {
            const std::string name = item->Name.trimmed().toStdString();
            // Among bold items only information pages have a picture. The others must give a null
            // one, and neither kind enters the view loop.
            if (item->IsBold) {
                const Picture picture = Composer::GetPicture(*item, true, true, true);
                EXPECT_EQ(picture.isNull(), !item->isInformationPage()) << name;
                continue;
            }
            for (qint64 view = 0; view < 4; ++view) {
                if (item->PictureIDs[view] == 0)
                    continue;
                // GetPicture has no view parameter, so the view to draw is chosen on the item
                // beforehand.
                item->CurrPicture = view;
                for (bool overlay : {false, true}) {
                    const Picture picture = Composer::GetPicture(*item, true, true, true, {overlay});
                    ASSERT_FALSE(picture.isNull()) << name << " view " << view;
                    ++composed;
                    // The boxes are those published by the latest GetPicture, so they are checked
                    // before the next call. Edges may touch: in a picture 500 wide, a box at x 480
                    // with width 20 ends at 500 and passes, while one at 481 fails.
                    for (const PointDescriptor &d : application.currImagePointDescriptors) {
                        EXPECT_TRUE(d.x >= 0 && d.y >= 0 && d.x + d.width <= picture.width() &&
                                    d.y + d.height <= picture.height())
                            << name << " view " << view << ": box of point " << d.id << " outside the picture";
                    }
                }
            }
        }
        // Guards against a pass that proves nothing because no item had a view.
        EXPECT_GT(composed, 0);
    }
    Log::setSink({});
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

// What a composition gives: the picture and the state it publishes. The
// flip and the left edge are set to values no composition writes first, so
// that one left alone shows.
struct Composed
{
    QImage picture;
    std::vector<PointDescriptor> boxes;
    bool flipped = false;
    qint64 leftEdge = 0;
    // Compares member by member. QImage compares its contents, so two separately drawn pictures
    // are equal when their pixels are.
    bool operator==(const Composed &) const = default;
};

// Overwrites the published state, composes, then copies out what the composition left, so two
// results can be compared after later calls have replaced that state.
Composed composeOnce(App &application, const ListItem &item, bool forCanvas, bool overlay)
{
    application.imageIsFlipped = true;
    application.earBackgroundLeftEdge = -7;
    application.currImagePointDescriptors = {PointDescriptor{}};
    const Picture picture = Composer::GetPicture(item, forCanvas, forCanvas, true, {overlay});
    return {picture.image(), application.currImagePointDescriptors, application.imageIsFlipped,
            application.earBackgroundLeftEdge};
}

// Draws each variant with reuse off as the reference, then again with reuse on, and expects the
// same picture, boxes, flip and left edge.
TEST_F(SampleCompositionTest, ReusedPartsDrawEveryViewTheSame)
{
    App application;
    application.fontToUse = QStringLiteral("Liberation Sans Narrow");
    application.imgLocDB = open(QStringLiteral("imgloc.dat"));
    application.imgDB = open(QStringLiteral("hinh.dat"));
    application.txtDB = open(QStringLiteral("tu.dat"));
    application.imgDBLocalized = open(QStringLiteral("hinh-en.dat"));
    application.customDataDB = Database(user.filePath(QStringLiteral("custom.db")));
    ASSERT_TRUE(application.customDataDB.createDatabaseFile());
    for (const char *statement : Databases::CustomTableStatements)
        ASSERT_TRUE(application.customDataDB.execute(Sql::trusted(statement)));
    ItemListLoading::loadAllSections();

    int compared = 0;
    for (const ListItemPtr &item : application.ListItems) {
        std::vector<qint64> views;
        for (qint64 view = 0; view < 4; ++view) {
            if (item->PictureIDs[view] != 0)
                views.push_back(view);
        }
        // An information page is drawn once, with the view it already has, whatever its picture
        // ids say.
        if (item->isInformationPage())
            views = {item->CurrPicture};
        for (qint64 view : views) {
            item->CurrPicture = view;
            // The canvas's compositions with the overlay off and, where it
            // shows, on (the second drawn from what the first kept); the
            // editors' narrow one.
            struct Variant
            {
                bool forCanvas;
                bool overlay;
            };
            std::vector<Variant> variants = {{true, false}, {false, false}};
            // Views 0 and 1 get three variants, views 2 and 3 only two. The overlay comes last, so
            // the plain canvas has been composed with reuse on before it.
            if (view != 2 && view != 3)
                variants.push_back({true, true});
            for (const Variant &v : variants) {
                SCOPED_TRACE(item->Name.trimmed().toStdString() + " view " + std::to_string(view) +
                             (v.forCanvas ? " canvas" : " editor") + (v.overlay ? " overlay" : ""));
                Composer::setReuse(false);
                const Composed drawnWhole = composeOnce(application, *item, v.forCanvas, v.overlay);
                Composer::setReuse(true);
                EXPECT_TRUE(composeOnce(application, *item, v.forCanvas, v.overlay) == drawnWhole);
                // The first composition with reuse on may still have to draw its parts. Repeating
                // it tests the result when they have just been kept.
                if (v.forCanvas) {
                    EXPECT_TRUE(composeOnce(application, *item, v.forCanvas, v.overlay) == drawnWhole);
                }
                if (!drawnWhole.picture.isNull())
                    ++compared;
            }
        }
    }
    // What the composer keeps is not held by this test's application, so it is dropped before that
    // object goes away.
    Composer::forgetKeptParts();
    // Null pictures are compared too but not counted, so this floor shows that enough real
    // pictures took part.
    EXPECT_GT(compared, 400);
}

} // namespace
