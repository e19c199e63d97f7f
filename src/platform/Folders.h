#pragma once

#include <QString>

#include <optional>

// The folders the program uses. Every root can be injected (tests do); by
// default they come from Qt's standard locations.
//  - resources: <bin>/Resources, else <prefix>/share/vintoral-3d/Resources
//  - application data: GenericDataLocation; the user's files live in its
//    folder "Vintoral 3D"
//  - preferences: GenericConfigLocation
//  - platform temporary folder: QDir::tempPath()
//  - private temporary folder: <runtime dir>/Vintoral 3D when a runtime dir is
//    known, else <temp>/Vintoral 3D-<uid>; created 0700 and refused when it is
//    a symlink or belongs to someone else.
struct FolderRoots
{
    QString resources;
    QString applicationData;
    QString preferences;
    QString temporary;
    QString runtime; // empty: no per-user runtime folder
};

namespace Folders {

inline constexpr const char *UserFolderName = "Vintoral 3D";

// Replaces the roots (empty members keep their defaults). Tests call this.
void setRoots(const FolderRoots &roots);
// The injected roots only (empty members: defaults).
FolderRoots overrides();
// The roots in effect.
FolderRoots roots();

QString resources();
QString applicationData();
// "<application data>/Vintoral 3D"
QString userFolder();
QString preferences();
QString temporary();

// "<preferences>/Vintoral 3D": the lock file and the socket by which a second
// start finds the running program (kept apart from the per-user folder, which
// the migration of older folders must find missing on a first start).
QString instanceFolder();

// Path of the private temporary folder (not created).
QString privateTemporaryPath();
// Creates (if needed) and checks the private temporary folder. Returns its
// path, or no value with the reason in `error`. Every reader and writer of the
// folder goes through this check (or privateTemporaryFile): a path that
// someone else could have planted is never read from or written to.
std::optional<QString> privateTemporary(QString *error = nullptr);
// The path of a file in the checked private temporary folder; no value, with
// the reason in `error`, when the folder cannot be made safe.
std::optional<QString> privateTemporaryFile(const QString &name, QString *error = nullptr);

// Creates a folder chain; true when it exists afterwards.
bool ensureFolder(const QString &path);

// Moves a file that holds nothing the program can read out of the way,
// keeping it as "<file>.damaged" (or "<file>.damaged-2", ... when that name
// is taken): it is never deleted. The name it was given; empty when it could
// not be moved.
QString setAsideDamaged(const QString &file);

} // namespace Folders
