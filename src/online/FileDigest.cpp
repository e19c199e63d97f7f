/*
 * Hashes a file on a pool thread and delivers the answer through a future watcher on the object's
 * own thread.
 */
#include "FileDigest.h"

#include "online/UpdateRules.h"
#include "platform/Guarded.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

FileDigest::FileDigest(const QString &path, Done done, Function function, QObject *parent)
    : QObject(parent), stop_(std::make_shared<std::atomic_bool>(false))
{
    if (!function)
        function = &FileDigest::md5;
    auto *watcher = new QFutureWatcher<std::optional<QString>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done = std::move(done)] {
        const std::optional<QString> digest = watcher->result();
        const Done callback = done; // `done` may end this object's owner, and this object with it
        deleteLater();
        guarded("file digest", [&] { callback(digest); });
    });
    // Set after the connect, so that a quick finish is not missed. The worker holds copies and a
    // share of the stop flag, not `this`, so it may outlast the object.
    watcher->setFuture(
        QtConcurrent::run([path, function = std::move(function), stop = stop_] { return function(path, *stop); }));
}

FileDigest::~FileDigest()
{
    stop_->store(true);
}

std::optional<QString> FileDigest::md5(const QString &path, const std::atomic_bool &stop)
{
    return UpdateRules::md5OfFile(path, &stop);
}
