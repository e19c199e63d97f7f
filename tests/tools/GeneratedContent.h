#pragma once

// Access to the content set the build generated (<build>/Resources), read the
// way the program reads it: the password from the shipped settings file,
// every database through Database, the language file decoded by hand.

#include "platform/Database.h"
#include "platform/Picture.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>

namespace GeneratedContent {

QString folder();
QString password();

// An open connection to a content file; fails the current test when it does not open.
Database open(const QString &file);

// Integers of the first column of a select (empty when it fails).
std::vector<qint64> integers(Database &db, const Sql &sql, const QVariantList &params = {});
std::set<qint64> integerSet(Database &db, const Sql &sql, const QVariantList &params = {});
qint64 single(Database &db, const Sql &sql, const QVariantList &params = {});

// Column name -> declared type of a table.
QHash<QString, QString> columns(Database &db, const QString &table);

// The picture of an id in a picture file (table `image` or `background`), decoded.
Picture picture(Database &db, qint64 id);

// lang.dat decoded: language name -> (key -> text); no value when it does not decode.
using Dictionaries = QHash<QString, QHash<QString, QString>>;
std::optional<Dictionaries> decodeLanguageFile(const QByteArray &fileContent, QString *error);
const Dictionaries &languageFile(); // of the generated set; empty on failure

const QStringList &languages();    // "English", "Español", ...
const QStringList &textFiles();    // "tu.dat", "tu-es.dat", ... in the same order
const QStringList &pictureFiles(); // "hinh-en.dat", "hinh-es.dat", ... in the same order

} // namespace GeneratedContent
