/*
 * Builds a small working App for editor tests: content databases are created on disk, filled with
 * a few linked rows and moved into the app, next to an item list that a user interface would show.
 * The list is written by hand in loadList rather than read from the databases, so ids, names and
 * front or back placement must be kept in step in both places. Custom points added later go
 * through addCustomPoint, which updates database and list together. The free helpers at the end
 * create the custom database and read query results.
 */
#include "EditorFixture.h"

#include "SchemaFixtures.h"

#include "app/Databases.h"
#include "contentgen/ContentSchema.h"
#include "i18n/Strings.h"

#include <QPainter>

using namespace ContentSchema;
using namespace SchemaFixtures;

namespace {

// The temporary QPainter is destroyed at the end of its statement, so drawing has finished before
// the picture is returned. The mark covers pixels 10 to 29 on both axes.
Picture background(const QColor &colour, bool marked)
{
    Picture picture = filledPicture(400, 500, colour);
    if (marked)
        QPainter(&picture.image()).fillRect(10, 10, 20, 20, Qt::red);
    return picture;
}

} // namespace

// The two leading spaces belong to the stored name, so comparisons against Name must include them;
// headers have none. ItemType is translated at the time of the call, so the language tables must
// be loaded first.
ListItemPtr EditorFixture::addListItem(const char *kindKey, qint64 id, const QString &name,
                                       std::array<qint64, 4> pictures, qint64 view, bool custom)
{
    auto item = std::make_shared<ListItem>();
    item->Name = QStringLiteral("  ") + name;
    item->ItemType = Strings::translate(QString::fromLatin1(kindKey));
    item->ID = id;
    item->PictureIDs.assign(pictures[0], pictures[1], pictures[2], pictures[3]);
    item->CurrPicture = view;
    item->isCustom = custom;
    app().ListItems.push_back(item);
    return item;
}

namespace {

void addHeader(const char *key)
{
    auto header = std::make_shared<ListItem>();
    header->Name = Strings::translate(QString::fromLatin1(key));
    header->ItemType = ListItem::HeaderType;
    header->IsBold = true;
    app().ListItems.push_back(header);
}

} // namespace

EditorFixture::EditorFixture()
{
    // The old sink is kept so that the destructor can put it back.
    previousSink = Log::setSink([](const QString &) {});
    folders = std::make_unique<TestFolders>();
    application = std::make_unique<App>();
    dialogs = std::make_unique<RecordedDialogs>(DialogButton::Cancel);
    Strings::loadLangFilesFromDisk();
    application->currLang = QStringLiteral("English");

    const QString dir = contentDir.path() + QLatin1Char('/');
    Database txt = created(dir + "tu.dat", Kind::Text);
    // The text rows are held in one transaction until the commit that ends this block.
    txt.setAutoCommit(false);
    check(insertPoint(txt, {.id = 1, .name = "Alpha", .description = "Alpha text", .tcm = "Alpha tcm"}), txt);
    check(insertPoint(txt, {.id = 2, .name = "Beta", .description = "Beta text"}), txt);
    check(insertPoint(txt, {.id = 3, .name = "Gamma", .description = "Gamma text"}), txt);
    check(insertInteractiveMap(txt, {.id = 1, .name = "Anterior Ear", .description = "Front"}, {1, 2}), txt);
    check(insertInteractiveMap(txt, {.id = 2, .name = "Posterior Ear", .description = "Back", .anterior = false}, {3}),
          txt);
    check(insertProtocol(txt, {.id = 10, .name = "Library Protocol", .description = "Protocol text"}, {{1}, {3}, {1}}),
          txt);
    check(txt.commit(), txt);

    Database loc = created(dir + "imgloc.dat", Kind::PointLocations);
    // Location ids repeat the point ids above. Point 3 is posterior here, in map 2 and in its list
    // entry.
    check(insertPointLocation(loc, {.id = 1, .x = 100, .y = 200, .pointType = 1}), loc);
    check(insertPointLocation(loc, {.id = 2, .x = 300, .y = 100, .pointType = 2}), loc);
    check(insertPointLocation(loc, {.id = 3, .x = 200, .y = 300, .pointType = 3, .posterior = true}), loc);

    Database pixels = created(dir + "pixels.dat", Kind::Pixels);
    // Squares sit on the stored locations with x shifted by Margin: point 1 at x 100 is drawn at
    // 100 + Margin, y stays 200. Point 2 gets no pixels.
    check(insertPixels(pixels, 1, squarePixels(100 + Margin, 200, 10)), pixels);
    check(insertPixels(pixels, 3, squarePixels(200 + Margin, 300, 10)), pixels);

    Database common = created(dir + "hinh.dat", Kind::Pictures);
    check(insertPicture(common, PictureTable::Background, 1001, "Ant", background(QColor(200, 230, 200), true)),
          common);
    check(insertPicture(common, PictureTable::Background, 1002, "Post", background(QColor(200, 200, 240), false)),
          common);
    Database localized = created(dir + "hinh-en.dat", Kind::Pictures);

    Database user = createdCustomDatabase(customFile(), CustomPassword);

    App &a = app();
    a.txtDB = std::move(txt);
    a.imgLocDB = std::move(loc);
    a.pixelDB = std::move(pixels);
    a.imgDB = std::move(common);
    a.imgDBLocalized = std::move(localized);
    a.customDataDB = std::move(user);
    a.fontToUse = QStringLiteral("Liberation Sans Narrow");
    loadList();
}

EditorFixture::~EditorFixture()
{
    // The app goes before the folders, and contentDir, being a member, outlives this body, so the
    // databases are destroyed first. The sink is restored last, which keeps teardown messages
    // silent.
    dialogs.reset();
    application.reset();
    Strings::setTables({});
    folders.reset();
    Log::setSink(previousSink);
}

// Clearing first makes repeated calls possible, but custom entries then leave the list while their
// database rows stay.
void EditorFixture::loadList()
{
    app().ListItems.clear();
    addHeader("INFORMATION");
    addHeader("INTERACTIVE");
    addListItem("INTERACTIVE", 1, QStringLiteral("Anterior Ear"), {1, 1, 0, 0});
    addListItem("INTERACTIVE", 2, QStringLiteral("Posterior Ear"), {0, 0, 1, 1});
    addHeader("CHARTS");
    addHeader("PROTOCOLS");
    addListItem("PROTOCOLS", 10, QStringLiteral("Library Protocol"), {1, 1, 1, 1});
    addHeader("POINTS");
    addListItem("POINTS", 1, QStringLiteral("Alpha"), {1, 1, 0, 0}, 1);
    addListItem("POINTS", 2, QStringLiteral("Beta"), {1, 1, 0, 0}, 1);
    addListItem("POINTS", 3, QStringLiteral("Gamma"), {0, 0, 1, 1}, 3);
}

// Entries already listed keep their old text, since names are translated when added.
void EditorFixture::setLanguage(const QString &language)
{
    application->currLang = language;
}

// The custom flag is part of the match because library and custom ids may coincide. A miss records
// a test failure and returns a blank, unlisted item, so callers can dereference the result.
ListItemPtr EditorFixture::listed(ListItem::Kind kind, qint64 id, bool custom) const
{
    for (const ListItemPtr &item : app().ListItems) {
        if (item->kind() == kind && item->ID == id && item->isCustom == custom)
            return item;
    }
    ADD_FAILURE() << "no listed item " << id;
    return std::make_shared<ListItem>();
}

Database createdCustomDatabase(const QString &file, const QString &password)
{
    Database db(file, password);
    EXPECT_TRUE(db.createDatabaseFile()) << db.errorMessage().toStdString();
    for (const char *statement : Databases::CustomTableStatements)
        EXPECT_TRUE(db.execute(Sql::trusted(statement))) << db.errorMessage().toStdString();
    return db;
}

// An absent result and one without rows both give an empty list.
QStringList firstRowTexts(const std::optional<RecordSet> &rows)
{
    QStringList values;
    if (rows && !rows->eof())
        for (int i = 0; i < rows->fieldCount(); ++i)
            values << rows->idxField(i).stringValue();
    return values;
}

// The query must name its count column n. A result of -1 means no row came back, which keeps it
// distinct from a count of 0.
qint64 countOf(const std::optional<RecordSet> &rows)
{
    return rows && !rows->eof() ? rows->field(QStringLiteral("n")).integerValue() : -1;
}

qint64 EditorFixture::addCustomPoint(const QString &name, int x, int y, int type, bool posterior)
{
    return addCustomPoint(name, QString::number(x), QString::number(y), type, posterior);
}

// Coordinates are taken as text, so a test can store values that no int expresses, such as an
// empty string.
qint64 EditorFixture::addCustomPoint(const QString &name, const QString &x, const QString &y, int type, bool posterior)
{
    Database &db = app().customDataDB;
    EXPECT_TRUE(db.execute("INSERT INTO PointInfoCustom (name, description, tcm, aka, emotions, point_type, "
                           "is_posterior, x_coord, y_coord) VALUES (?, 'own text', '', '', '', ?, ?, ?, ?)",
                           {name, QString::number(type), posterior ? QStringLiteral("1") : QStringLiteral("0"), x, y}))
        << db.errorMessage().toStdString();
    const qint64 id = db.lastRowID();
    // A posterior point gets {0, 0, 1, 1} and view 3, like Gamma; others get {1, 1, 0, 0} and view
    // 1, like Alpha.
    addListItem("POINTS", id, name, posterior ? std::array<qint64, 4>{0, 0, 1, 1} : std::array<qint64, 4>{1, 1, 0, 0},
                posterior ? 3 : 1, true);
    return id;
}
