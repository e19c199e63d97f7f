#pragma once

#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "editors/EditorHost.h"

#include "app/App.h"
#include "content/ListItem.h"
#include "platform/Log.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

// The main window as an editor sees it, recording what it is asked.
class RecordingHost : public EditorHost
{
public:
    void reloadList() override { ++reloads; }
    void selectPoint(const PointDescriptor &point) override { selectedPoints.push_back(point); }
    void selectProtocol(qint64 id, const QString &name) override { selectedProtocols.emplace_back(id, name); }
    Composer::CompositionContext compositionContext() override { return {overlayFreqZones}; }
    void recordZoom(qint64 zoom) override { recordedZooms.push_back(zoom); }

    int reloads = 0;
    std::vector<PointDescriptor> selectedPoints;
    std::vector<std::pair<qint64, QString>> selectedProtocols;
    bool overlayFreqZones = false;
    std::vector<qint64> recordedZooms;
};

// A small library in fixture databases, the sample content's named pictures
// and language file, an application object and message boxes recorded.
//
// Ear backgrounds are 400 x 500: "Ant" light green with a red 20 x 20 block at
// (10, 10), "Post" light blue. In the main window's wide picture the ear starts
// at column 66 (`Margin`).
// Library points: 1 Alpha (100, 200) circle and 2 Beta (300, 100) triangle on
// the anterior surface, 3 Gamma (200, 300) square on the posterior surface.
// Pixel rows: a 21 x 21 square around Alpha and around Gamma.
// Maps: 1 "Anterior Ear" (Alpha, Beta), 2 "Posterior Ear" (Gamma).
// Protocols: 10 "Library Protocol" (Alpha, Gamma, Alpha again).
// The user's "custom.db" is encrypted and empty.
class EditorFixture : public ::testing::Test
{
protected:
    static constexpr int BackgroundWidth = 400;
    static constexpr int BackgroundHeight = 500;
    static constexpr int Margin = 66;

    EditorFixture();
    ~EditorFixture() override;

    // Puts app().ListItems together: the five headers, the two maps, the
    // protocol, the three points (views as the list loader gives them).
    void loadList();
    // Sets the interface language (one of the five names).
    void setLanguage(const QString &language);
    // An item of the list by kind, id and custom flag; fails when missing.
    ListItemPtr listed(ListItem::Kind kind, qint64 id, bool custom = false) const;
    // Adds an item to app().ListItems as the list loader makes it: the name
    // indented, the kind's translated heading as its type, the views' pictures.
    static ListItemPtr addListItem(const char *kindKey, qint64 id, const QString &name,
                                   std::array<qint64, 4> pictures = {}, qint64 view = -1, bool custom = false);
    // Adds a custom point row (trimmed name) and returns its id.
    qint64 addCustomPoint(const QString &name, int x, int y, int type, bool posterior);
    // The same with the coordinates stored as the texts given, as a damaged
    // file may hold them.
    qint64 addCustomPoint(const QString &name, const QString &x, const QString &y, int type, bool posterior);

    QString customFile() const { return contentDir.filePath(QStringLiteral("custom.db")); }
    Database &custom() { return app().customDataDB; }

    QTemporaryDir contentDir;
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<App> application;
    std::unique_ptr<RecordedDialogs> dialogs;
    RecordingHost host;
    Log::Sink previousSink;
};

// The password the fixture's "custom.db" is encrypted with.
inline const QString CustomPassword = QStringLiteral("editor fixture key");

// A fresh user's "custom.db" at `file` with its tables, encrypted with
// `password`; a failed expectation when it cannot be made.
Database createdCustomDatabase(const QString &file, const QString &password);
// Every column of the first row as text; empty when the select failed or found nothing.
QStringList firstRowTexts(const std::optional<RecordSet> &rows);
// The "n" of a count; -1 when the select failed.
qint64 countOf(const std::optional<RecordSet> &rows);
