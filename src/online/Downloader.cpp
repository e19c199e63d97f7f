/*
 * Downloads an offered installer, checks it and puts it in place with its record. Run validates
 * the offer, opens a temporary file and starts the transfer, whose readyRead signals append to
 * that file. Event_DownloadComplete writes the remainder and hands the closed file to a
 * FileDigest, and Event_DigestKnown renames it and writes the record. Failures on the way go
 * through finish, as success does, while drop ends a download without a report. The fields url,
 * fileAppendName and md5 must be set before Run.
 */
#include "Downloader.h"

#include "online/KestovaWS.h"
#include "online/UpdateRules.h"
#include "platform/Guarded.h"

#include "mainwindow/UpdaterInterface.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTemporaryFile>

DownloaderThread::DownloaderThread(WebServiceClient &client, QString folder, Clock clock, QObject *parent)
    : QObject(parent), client_(client), folder_(std::move(folder)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{}

DownloaderThread::~DownloaderThread()
{
    drop();
}

// Disconnecting comes before the abort because abort emits finished at once, which would report
// the dropped download as a failure.
void DownloaderThread::drop()
{
    if (sock) {
        sock->disconnect(this);
        sock->abort();
        sock->deleteLater();
    }
    sock = nullptr;
    delete verifying_; // its answer no longer matters
    partial_.reset();  // removes what arrived
}

void DownloaderThread::cancel()
{
    drop();
    target_.clear();
}

// Takes off one point at most: "2.5." gives "2.5", and a text without a final point stays as it
// is.
QString DownloaderThread::version() const
{
    QString version = fileAppendName;
    if (version.endsWith(QLatin1Char('.')))
        version.chop(1);
    return version;
}

void DownloaderThread::Run()
{
    drop();
    target_.clear();
    const QString version = this->version();
    // Only an offer that names a version, a web address with a plain file
    // name and a digest can be saved and verified.
    const std::optional<QString> name = UpdateRules::installerFileName(version, url);
    if (!name || !UpdateRules::isMD5Text(md5) || !client_.config().enabled()) {
        // Here and for an unwritable folder the end is reported from within Run, so `ended` must
        // be connected before Run is called.
        finish(false,
               QStringLiteral("the offer cannot be downloaded (version \"%1\", address \"%2\")").arg(version, url));
        return;
    }
    target_ = folder_ + QLatin1Char('/') + *name;
    // Kept apart from the public md5, which a caller may change while the transfer runs.
    expected_ = md5;
    // The temporary file lies in the target's own folder, so the later rename stays within one
    // file system. Nothing is created before open, which follows ensureFolder.
    partial_ = std::make_unique<QTemporaryFile>(folder_ + QStringLiteral("/.download-XXXXXX.part"));
    if (!Folders::ensureFolder(folder_) || !partial_->open()) {
        finish(false, QStringLiteral("no file can be written in ") + folder_);
        return;
    }

    QNetworkRequest request = client_.request(QUrl(url.trimmed()));
    // The installer may come from wherever the offer's address leads (never
    // from https down to http): its digest vouches for it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // This limits the time without any data, not the whole transfer, so a slow download that keeps
    // moving is not cut.
    request.setTransferTimeout(client_.config().downloadStallTimeoutMs);
    lastUpdateTime = clock_();
    // Goes straight to the network manager, because WebServiceClient::send would put its reply
    // size limit and overall deadline on the installer too.
    sock = client_.network().get(request);
    connect(sock, &QNetworkReply::readyRead, this, [this] {
        if (!sock || !partial_)
            return;
        const QByteArray data = sock->readAll();
        if (partial_->write(data) != data.size()) {
            // Logged before the abort: abort emits finished at once, and finish then destroys
            // partial_ together with its error text.
            Log::debug(QStringLiteral("Update download: writing failed: ") + partial_->errorString());
            sock->abort();
        }
    });
    connect(sock, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        guarded("update download", [&] { Event_ReceiveProgress(received, total); });
    });
    connect(sock, &QNetworkReply::finished, this,
            [this] { guarded("update download", [&] { Event_DownloadComplete(); }); });
}

// Qt gives a total of -1 when the length is unknown. Passed on as it is, updateData would take it
// for an end code and skip the throttle; (500, -1) becomes updateData(0, 500).
void DownloaderThread::Event_ReceiveProgress(qint64 received, qint64 total)
{
    // An unknown length is reported as 0, as the display expects.
    updateData(std::max<qint64>(total, 0), std::max<qint64>(received, 0));
}

void DownloaderThread::updateData(qint64 total, qint64 received)
{
    const QDateTime now = clock_();
    if (total < 0 || !lastUpdateTime.isValid() || lastUpdateTime.msecsTo(now) >= 1000) {
        if (myInterface)
            myInterface->updateDownloadProgress(total, received);
        lastUpdateTime = now;
    }
}

void DownloaderThread::Event_DownloadComplete()
{
    QNetworkReply *reply = sock;
    if (!reply)
        return;
    sock = nullptr;
    reply->deleteLater();
    reply->disconnect(this);
    // Refused, cut, stalled or an error page: nothing of it is kept.
    if (reply->error() != QNetworkReply::NoError) {
        finish(false, QStringLiteral("the transfer failed: ") + reply->errorString());
        return;
    }
    const QByteArray rest = reply->readAll();
    if (!partial_ || partial_->write(rest) != rest.size() || !partial_->flush()) {
        finish(false, QStringLiteral("writing the download failed"));
        return;
    }
    // The worker opens the file by name, so the buffered bytes must have been flushed to it first.
    partial_->close();
    verifying_ = new FileDigest(
        partial_->fileName(),
        [this](const std::optional<QString> &digest) {
            // The FileDigest deletes itself. Clearing the pointer first makes isRunning() false by
            // the time `ended` goes out.
            verifying_ = nullptr;
            Event_DigestKnown(digest);
        },
        digest, this);
}

void DownloaderThread::Event_DigestKnown(const std::optional<QString> &digest)
{
    if (!partial_)
        return;
    if (!digest || !KestovaWS::sameText(*digest, expected_)) {
        finish(false, QStringLiteral("the digest does not match"));
        return;
    }
    // The rename does not replace an existing file. Removing the earlier one only after the digest
    // matched keeps it through a bad download.
    if (QFile::exists(target_) && !QFile::remove(target_)) {
        finish(false, QStringLiteral("an earlier file of the same name cannot be replaced"));
        return;
    }
    // Must precede the rename and the reset, or the destructor would delete the finished
    // installer. From here on a failure has to remove the file by hand.
    partial_->setAutoRemove(false);
    if (!partial_->rename(target_)) {
        QFile::remove(partial_->fileName());
        finish(false, QStringLiteral("the verified download cannot be renamed"));
        return;
    }
    partial_.reset();
    QSaveFile record(folder_ + QLatin1Char('/') + UpdateRules::RecordFileName);
    const QString name = target_.mid(folder_.size() + 1);
    if (!record.open(QIODevice::WriteOnly) || record.write(UpdateRules::recordText(name, expected_).toUtf8()) < 0 ||
        !record.commit()) {
        QFile::remove(target_); // an installer without its record would never be offered
        finish(false, QStringLiteral("latestMD5Sum.txt cannot be written"));
        return;
    }
    finish(true, QString());
}

void DownloaderThread::finish(bool verified, const QString &why)
{
    partial_.reset();
    if (!verified)
        Log::debug(QStringLiteral("Update download failed: ") + why);
    updateData(verified ? -1 : -2, verified ? -1 : -2);
    emit ended(verified);
}
