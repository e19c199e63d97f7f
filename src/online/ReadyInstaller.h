#pragma once

#include "online/FileDigest.h"
#include "online/WebServiceConfig.h"

#include <QString>

#include <functional>

class QObject;

// Window1.CheckForReadyInstaller: whether a verified installer of a newer
// version waits in the per-user folder ("latestMD5Sum.txt" names it and its
// digest); if so, asks whether to install it now and answers true, whatever
// the answer. "Install Now" hands the installer to the desktop's handler (the
// program never runs it itself), sets `isShuttingDownToInstallUpgrade` and
// quits the orderly way. An installer that is no longer newer or whose digest
// changed is deleted with its record; only the file the record names exactly
// is ever deleted. A record this program did not write, or one whose
// installer is gone, is removed and nothing else touched.
struct ReadyInstallerCheck
{
    QString folder;        // the per-user folder
    VersionNumber running; // the running program's version
    bool *isShuttingDownToInstallUpgrade = nullptr;
    std::function<void()> quit; // the orderly quit (the main window's close)
    // Whether the question may still be asked once the digest is known; empty: always.
    std::function<bool()> mayAsk;
    // Runs just before the question is asked.
    std::function<void()> beforeAsking;
    FileDigest::Function digest; // empty: the installer's MD5

    // The installer's digest is computed off the GUI thread; `done` then
    // follows from the event loop, after the question was answered. When
    // there is nothing to hash, `done` runs within the call. The work belongs
    // to `context`: once that is gone, nothing more happens.
    void operator()(QObject &context, std::function<void(bool asked)> done) const;
};
