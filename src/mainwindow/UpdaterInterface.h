#pragma once

#include <QtGlobal>

// What the update download reports its progress to: the total and received
// byte counts, or a total of -1 once the download was verified and -2 when its
// checksum did not match. The main window implements it.
class UpdaterInterface
{
public:
    virtual ~UpdaterInterface() = default;
    virtual void updateDownloadProgress(qint64 total, qint64 received) = 0;
};
