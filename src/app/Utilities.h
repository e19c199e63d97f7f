#pragma once

#include "platform/Picture.h"

#include <QString>

// File and picture helpers without state.
namespace Utilities {

// Removes a file or a whole folder tree. An empty path or a path where
// nothing exists does nothing. Symbolic links are removed, never followed.
void recursiveDelete(const QString &path);

// Copies a file, or a folder with everything in it, into `destinationFolder`
// keeping its name. Failures of single entries are passed over.
void recursiveCopy(const QString &source, const QString &destinationFolder);

// A copy of `picture` scaled to fit maxWidth x maxHeight with its proportions
// kept (sizes truncated toward zero). A null picture, or a result smaller than
// one pixel or larger than the picture limit, gives a null picture.
Picture scaleImageProportionally(const Picture &picture, qint64 maxWidth, qint64 maxHeight);

// Removes the program's private temporary folder with its contents; a link in
// its place or a folder of another user is left alone.
void removePrivateTemporaryFolder();

// A trace hook; does nothing.
inline void DumpCurrentDLLPath(const QString &tag)
{
    Q_UNUSED(tag);
}

} // namespace Utilities
