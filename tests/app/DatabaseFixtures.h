#pragma once

#include "RecordedDialogs.h"
#include "TestFiles.h"

#include "platform/Database.h"
#include "platform/Dialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// Collects the messages shown through Dialogs for as long as it lives.
namespace Fixtures {

inline const QString Password = QStringLiteral("Tq7w2Zp9");

// Writes the shipped settings (the database password) into a resources folder
// and makes the program read them.
void installSettings(const QString &resourcesFolder, const QString &password = Password);

// Creates an encrypted database file and runs the statements in it.
bool createDatabase(const QString &path, const QStringList &statements, const QString &password = Password);

// The CREATE statements recorded in a database, by table name ("" when it cannot be read).
QString recordedStatement(const QString &path, const QString &table, const QString &password = Password);
QStringList tableNames(const QString &path, const QString &password = Password);

// A small PNG whose width tells it apart.
QByteArray png(int width);

using TestFiles::readFile;
using TestFiles::writeFile;

} // namespace Fixtures
