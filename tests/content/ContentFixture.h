#pragma once

#include "app/App.h"
#include "content/ListItem.h"
#include "platform/Database.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The user's databases with the tables the program creates in them
// ("custom.db": custom points, custom protocols, their links, notes of custom
// items; "notes.db": notes of built-in items), and rows for them. The content
// schema library covers only the shipped databases.
namespace UserTables {
bool createCustomData(Database &db);
bool createNotes(Database &db);
bool insertCustomPoint(Database &db, qint64 id, const QString &name, const QString &description,
                       const QString &isPosterior);
// ant/post are stored as given: a QString ("" or digits) or an integer.
bool insertCustomProtocol(Database &db, qint64 id, const QString &name, const QString &description,
                          const QString &treatment, const QVariant &ant, const QVariant &post);
bool insertCustomLink(Database &db, qint64 protocolID, qint64 pointID, bool customPoint);
bool insertNote(Database &db, const QString &itemType, qint64 itemID, const QString &value);
} // namespace UserTables

// English and German translations of the keys the content model uses.
void installTestTranslations();

// A small library in unencrypted fixture databases, opened into a fresh
// application object:
//   points    152 Shen Men (anterior, all four texts), 34 Cortex (anterior,
//             image 17), 55 Upper Back (posterior), 71 Lonely Point (no
//             location, no texts), 72 Odd Surface (is_posterior 2),
//             12 Allergy (anterior)
//   charts    5 Allergy Chart (no description; 152, 34, 71),
//             6 Zones Chart (a description; picture 101 on view 0 only)
//   protocols 3 Insomnia (152, 34, 71), 4 Empty Protocol, 12 Allergy Protocol (12)
//   maps      1 Anterior Map, 2 Posterior Map (no description)
//   pages     "Disclaimer" twice (the second is the page)
//   custom    points 12 My Allergy (anterior), 20 Shen Men (posterior);
//             protocol 12 Custom Mix: Cortex, custom 21 (deleted), custom 12,
//             library 12
//   notes     notes.db: Points/152 (several line endings), Points/12,
//             Protokolle/4 (German title); custom.db: Points/12
class ContentFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An item as the list loader would make it (name indented by two spaces).
    static ListItemPtr makeItem(const char *kindKey, qint64 id, const QString &name, bool custom = false);

    QString path(const char *file) const { return dir.filePath(QString::fromLatin1(file)); }

    QTemporaryDir dir;
    App application;
};
