/*
 * Saves, deletes, loads and name-checks the user's protocols in a database file created for each
 * test, then reads the tables back with SQL of its own. The fixture builds the input descriptors
 * and turns stored rows into short texts that can be compared at a glance. A descriptor comes back
 * from a save with its ID, and that ID decides whether the next save updates a row or adds one.
 * Triggers that refuse a statement play the failing database where a rollback has to be seen.
 */
#include "editors/CustomProtocolStore.h"

#include "EditorFixture.h"
#include "SchemaFixtures.h"

#include "app/Databases.h"
#include "contentgen/ContentSchema.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only the number and the custom flag are set, because a stored link is compared by these two.
// They belong together: library point 152 and the user's own point 152 share a number and are
// different points.
ListItemPtr pointItem(qint64 id, bool custom)
{
    auto item = std::make_shared<ListItem>();
    item->ID = id;
    item->isCustom = custom;
    return item;
}

class CustomProtocolStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = createdCustomDatabase(dir.filePath(QStringLiteral("custom.db")), QStringLiteral("store key"));
        // A fatal failure inside the helper leaves only the helper. Failing here as well keeps the
        // test body from running without its database.
        ASSERT_FALSE(HasFailure());
    }

    // Leaves the ID at 0, the mark of a protocol not stored yet, and flags the anterior surface
    // alone. A test that needs the posterior one sets it afterwards.
    static CustomProtocolDescriptor protocol(const QString &name, std::vector<ListItemPtr> points)
    {
        CustomProtocolDescriptor p;
        p.Name = name;
        p.Points = std::move(points);
        p.hasAnteriorPoints = true;
        return p;
    }

    // The protocol's row, each column with its stored type.
    QStringList row(qint64 id)
    {
        // Joining typeof to the value separates the number 1 from the text 1, which read alike
        // otherwise: a set background gives "integer|1", an unset one "text|". The two backgrounds
        // come last of the seven columns, and the surface test relies on that when it takes
        // mid(5).
        return firstRowTexts(db.select(
            "SELECT typeof(name) || '|' || name AS a, description AS b, causes AS c, treatment AS d, "
            "complications AS e, typeof(ant_background_id) || '|' || ant_background_id AS f, "
            "typeof(post_background_id) || '|' || post_background_id AS g FROM ProtocolInfoCustom WHERE id = ?",
            {id}));
    }
    // The point rows of a protocol in stored order: "point_id/isCustom/isSecondary".
    QStringList links(qint64 id)
    {
        // Sorted by the link row's own id, so the list shows the order of insertion. Sorting by
        // point would hide a lost order.
        std::optional<RecordSet> rs =
            db.select("SELECT point_id || '/' || isCustom || '/' || isSecondary AS link FROM ProtocolToPointCustom "
                      "WHERE protocol_id = ? ORDER BY id",
                      {id});
        QStringList values;
        for (; rs && !rs->eof(); rs->moveNext())
            values << rs->field(QStringLiteral("link")).stringValue();
        return values;
    }
    qint64 count(const Sql &sql)
    {
        std::optional<RecordSet> rs = db.select(sql);
        // No count can be -1, so a failed query does not pass for an empty table.
        return rs ? rs->idxField(0).integerValue() : -1;
    }

    // Declared before the database and so destroyed after it: the folder is removed once the
    // database object that uses its file is gone.
    QTemporaryDir dir;
    Database db;
};

TEST_F(CustomProtocolStoreTest, ANewProtocolIsOneRowAndItsPointsInOrder)
{
    // Point 152 appears twice on purpose, once from the library and once as the user's own. Both
    // must be kept, in the places given here.
    CustomProtocolDescriptor p =
        protocol(QStringLiteral("  Sleep 'well' "), {pointItem(152, false), pointItem(3, true), pointItem(152, true)});
    p.Description = QStringLiteral(" First line\nsecond line ");
    ASSERT_TRUE(CustomProtocolStore::save(db, p));
    EXPECT_EQ(p.ID, 1);
    // Outer spaces are trimmed from name and description while the inner line break and the
    // apostrophes stay. Fields left unset are stored as empty text, not as NULL.
    EXPECT_EQ(row(1), (QStringList{"text|Sleep 'well'", "First line\nsecond line", "", "", "", "integer|1", "text|"}));
    EXPECT_EQ(links(1), (QStringList{"152/0/0", "3/1/0", "152/1/0"}));

    // Saved again with fewer points: only those remain, under the same id.
    p.Points = {pointItem(3, true)};
    ASSERT_TRUE(CustomProtocolStore::save(db, p));
    EXPECT_EQ(p.ID, 1);
    EXPECT_EQ(links(1), QStringList{"3/1/0"});
    EXPECT_EQ(count("SELECT count(*) FROM ProtocolInfoCustom"), 1);
}

TEST_F(CustomProtocolStoreTest, TheSurfaceFlagsGiveTheBackgroundColumns)
{
    // Anterior is stored as background 1 and posterior as 2, each in its own column. A surface
    // that is off leaves empty text there, not the number 0.
    const struct
    {
        bool anterior, posterior;
        QStringList columns;
    } cases[] = {
        {true, false, {"integer|1", "text|"}},
        {false, true, {"text|", "integer|2"}},
        {true, true, {"integer|1", "integer|2"}},
        {false, false, {"text|", "text|"}},
    };
    for (const auto &c : cases) {
        CustomProtocolDescriptor p = protocol(QStringLiteral("Flags"), {pointItem(1, false)});
        p.hasAnteriorPoints = c.anterior;
        p.hasPosteriorPoints = c.posterior;
        ASSERT_TRUE(CustomProtocolStore::save(db, p));
        EXPECT_EQ(row(p.ID).mid(5), c.columns) << c.anterior << c.posterior;
    }
}

TEST_F(CustomProtocolStoreTest, AProtocolUpdatesItsOwnRowAndNeverOneOfTheSameName)
{
    CustomProtocolDescriptor first = protocol(QStringLiteral("First"), {pointItem(1, false)});
    CustomProtocolDescriptor second = protocol(QStringLiteral("Second"), {pointItem(2, false)});
    ASSERT_TRUE(CustomProtocolStore::save(db, first));
    ASSERT_TRUE(CustomProtocolStore::save(db, second));
    // Taken before the second protocol is renamed to the same name, so a save that looked its row
    // up by name would show as a change here.
    const QStringList firstRow = row(first.ID);
    second.Name = QStringLiteral("First");
    ASSERT_TRUE(CustomProtocolStore::save(db, second));
    EXPECT_EQ(second.ID, 2);
    EXPECT_EQ(row(first.ID), firstRow);
    EXPECT_EQ(links(first.ID), QStringList{"1/0/0"});
    EXPECT_EQ(row(second.ID).value(0), QStringLiteral("text|First"));

    CustomProtocolDescriptor third = protocol(QStringLiteral("First"), {pointItem(3, false)});
    ASSERT_TRUE(CustomProtocolStore::save(db, third));
    EXPECT_EQ(third.ID, 3) << "a new protocol is always a new row";
    EXPECT_EQ(links(first.ID), QStringList{"1/0/0"});
}

TEST_F(CustomProtocolStoreTest, AFailingStatementRollsTheWholeSaveBack)
{
    CustomProtocolDescriptor stored =
        protocol(QStringLiteral("Stored"), {pointItem(1, false), pointItem(2, false), pointItem(3, false)});
    ASSERT_TRUE(CustomProtocolStore::save(db, stored));
    const QStringList rowBefore = row(stored.ID);
    // Point 999 cannot be written: the third statement of the next save fails.
    ASSERT_TRUE(db.execute("CREATE TRIGGER refuse BEFORE INSERT ON ProtocolToPointCustom WHEN NEW.point_id = 999 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    CustomProtocolDescriptor edited = stored;
    // Both the name and the points differ from the stored ones, and a good point comes before the
    // refused one. A save that kept only part of its work would show in the row or in the links.
    edited.Name = QStringLiteral("Edited");
    edited.Points = {pointItem(4, false), pointItem(999, false)};
    QString error;
    EXPECT_FALSE(CustomProtocolStore::save(db, edited, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_EQ(row(stored.ID), rowBefore);
    EXPECT_EQ(links(stored.ID), (QStringList{"1/0/0", "2/0/0", "3/0/0"}));

    CustomProtocolDescriptor fresh = protocol(QStringLiteral("Fresh"), {pointItem(999, false)});
    EXPECT_FALSE(CustomProtocolStore::save(db, fresh));
    // The ID has to stay 0: had the undone insert left its number behind, the next save would take
    // the protocol for a stored one and look for a row that does not exist.
    EXPECT_EQ(fresh.ID, 0);
    EXPECT_EQ(count("SELECT count(*) FROM ProtocolInfoCustom"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ProtocolToPointCustom"), 3);
}

TEST_F(CustomProtocolStoreTest, DeletingAProtocolTakesItsPointRowsInOneTransaction)
{
    CustomProtocolDescriptor gone = protocol(QStringLiteral("Gone"), {pointItem(1, false), pointItem(2, true)});
    CustomProtocolDescriptor kept = protocol(QStringLiteral("Kept"), {pointItem(1, false)});
    ASSERT_TRUE(CustomProtocolStore::save(db, gone));
    ASSERT_TRUE(CustomProtocolStore::save(db, kept));

    // Refuses the protocol's own row while its point rows could still be deleted, so only a shared
    // transaction brings both through.
    ASSERT_TRUE(db.execute("CREATE TRIGGER refuse BEFORE DELETE ON ProtocolInfoCustom "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(CustomProtocolStore::remove(db, gone.ID));
    EXPECT_EQ(links(gone.ID).size(), 2) << "the point rows stay with their protocol";
    ASSERT_TRUE(db.execute("DROP TRIGGER refuse"));

    ASSERT_TRUE(CustomProtocolStore::remove(db, gone.ID));
    EXPECT_TRUE(row(gone.ID).isEmpty());
    EXPECT_TRUE(links(gone.ID).isEmpty());
    // This protocol holds point 1 too, which shows that links are deleted by protocol and not by
    // point.
    EXPECT_EQ(links(kept.ID), QStringList{"1/0/0"});
}

TEST_F(CustomProtocolStoreTest, NamesInUseAndStoredProtocolsAsTheEditorLoadsThem)
{
    QTemporaryDir content;
    Database txt = SchemaFixtures::created(content.filePath(QStringLiteral("tu.dat")), ContentSchema::Kind::Text);
    ASSERT_TRUE(ContentSchema::insertProtocol(txt, {.id = 7, .name = "Insomnia", .causes = "stress"},
                                              {{152}, {34, true}, {152}}));
    CustomProtocolDescriptor mine = protocol(QStringLiteral("Mine"), {pointItem(5, true), pointItem(152, false)});
    ASSERT_TRUE(CustomProtocolStore::save(db, mine));

    EXPECT_EQ(CustomProtocolStore::nameInUse(txt, db, QStringLiteral(" Insomnia ")), std::optional<bool>(true));
    EXPECT_EQ(CustomProtocolStore::nameInUse(txt, db, QStringLiteral("Mine")), std::optional<bool>(true));
    // Names are compared after trimming but with their case, so "mine" is free beside "Mine". The
    // optional leaves room for a third answer, a check that could not be made.
    EXPECT_EQ(CustomProtocolStore::nameInUse(txt, db, QStringLiteral("mine")), std::optional<bool>(false));

    const std::optional<CustomProtocolStore::StoredProtocol> builtIn = CustomProtocolStore::load(txt, 7, false);
    ASSERT_TRUE(builtIn);
    EXPECT_TRUE(builtIn->found);
    EXPECT_EQ(builtIn->name, QStringLiteral("Insomnia"));
    EXPECT_EQ(builtIn->causes, QStringLiteral("stress"));
    // The second value of a link tells whether the point is the user's own, so it is false for all
    // three library points, also for 34, which was inserted with a flag set. The repeated 152
    // stays repeated and in place.
    EXPECT_EQ(builtIn->points, (std::vector<CustomProtocolStore::PointLink>{{152, false}, {34, false}, {152, false}}));

    const std::optional<CustomProtocolStore::StoredProtocol> custom = CustomProtocolStore::load(db, mine.ID, true);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->id, mine.ID);
    EXPECT_EQ(custom->points, (std::vector<CustomProtocolStore::PointLink>{{5, true}, {152, false}}));
    // An unknown id is a successful read that found nothing: the optional holds a value whose
    // found is false. An empty optional is kept for a read that failed, as after the dropped table
    // below.
    const std::optional<CustomProtocolStore::StoredProtocol> missing = CustomProtocolStore::load(db, 99, true);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->found);

    ASSERT_TRUE(db.execute("DROP TABLE ProtocolToPointCustom"));
    EXPECT_FALSE(CustomProtocolStore::load(db, mine.ID, true)) << "a failed read is not an empty protocol";
}

} // namespace
