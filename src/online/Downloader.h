#pragma once

#include "online/FileDigest.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include <QNetworkReply>
class QTemporaryFile;
class UpdaterInterface;
class WebServiceClient;

// The update download: fetches the offered installer into the per-user
// folder, verifies its MD5 digest and records it in "latestMD5Sum.txt".
// Progress goes to `myInterface` at most once a second; the end goes there as
// (-1, -1) when the digest matched and (-2, -2) for every failure (refused
// connection, error page, cut transfer, wrong digest, unusable offer), once
// per download. The body is written to a private temporary name in the
// folder and gets the installer's name only after its digest matched, so a
// failed download leaves nothing behind. Named after the design's downloader
// thread; it runs on the GUI thread, driven by the transfer's signals.
class DownloaderThread : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // `folder` is the per-user folder; `clock` defaults to the system's.
    DownloaderThread(WebServiceClient &client, QString folder, Clock clock = {}, QObject *parent = nullptr);
    ~DownloaderThread() override;

    // ---- set before Run ----
    QString url;
    UpdaterInterface *myInterface = nullptr;
    QString fileAppendName; // the new version followed by "."
    QString md5;            // the expected digest in hexadecimal

    QDateTime lastUpdateTime;    // when progress was last handed on
    FileDigest::Function digest; // empty: the download's MD5, computed off the GUI thread

    // Starts the download (a download under way is dropped without a word);
    // returns at once.
    void Run();
    // Ends the download under way without a report; what arrived is removed.
    void cancel();
    // The throttle: progress at most once a second, end codes always.
    void updateData(qint64 total, qint64 received);

    // The transfer or the check of its digest is under way.
    bool isRunning() const { return sock != nullptr || verifying_ != nullptr; }
    // The version being fetched: `fileAppendName` without its point.
    QString version() const;
    // The installer's path once `ended(true)`; empty before the first download.
    QString installerPath() const { return target_; }

signals:
    void ended(bool verified);

private:
    void Event_ReceiveProgress(qint64 received, qint64 total);
    void Event_DownloadComplete();
    void Event_DigestKnown(const std::optional<QString> &digest);
    void finish(bool verified, const QString &why);
    void drop();

    WebServiceClient &client_;
    QString folder_;
    Clock clock_;
    QPointer<QNetworkReply> sock;
    QPointer<FileDigest> verifying_;
    std::unique_ptr<QTemporaryFile> partial_;
    QString target_;
    QString expected_;
};
