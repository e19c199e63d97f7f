#pragma once

#include <QString>

// Moving the per-user folder of older versions to its present place.
namespace Migration {

// Copies every entry of `oldFolder` into `newFolder` (created when missing; a
// file in its place is removed) and then removes from the old folder exactly
// the entries whose copies were verified, and the old folder once empty.
// Nothing happens when both are the same folder or the old one is missing.
void moveFolderContents(const QString &oldFolder, const QString &newFolder);

// Fills a new `newFolder` from `oldFolder`, leaving the old one in place. An
// existing new folder is never touched; a file in its place is removed first.
void copyIntoNewFolder(const QString &oldFolder, const QString &newFolder);

// True when `copy` holds the same file or tree as `original` (names, sizes, bytes).
bool sameTree(const QString &original, const QString &copy);

} // namespace Migration
