#pragma once

#include "online/WebServiceConfig.h"

#include <QString>

#include <functional>

// Window1.CheckForReadyInstaller: whether a verified installer of a newer
// version waits in the per-user folder ("latestMD5Sum.txt" names it and its
// digest); if so, asks whether to install it now and returns true, whatever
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

    bool operator()() const;
};
