#pragma once

#include <QTimer>

// The main window's timer that shows the progress of an update download: each
// progress report stores its two numbers here and starts the timer once.
// amtToDownload -1 means the download was verified, -2 that its checksum failed.
class DownloadUpdateProgressTimer : public QTimer
{
public:
    using QTimer::QTimer;

    qint64 amtToDownload = 0;
    qint64 amtDownloaded = 0;
};
