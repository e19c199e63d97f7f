#include "SingleInstance.h"

#include "Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

const QByteArray ShowRequest = QByteArrayLiteral("show\n");

} // namespace

SingleInstance::SingleInstance(QString folder, QObject *parent) : QObject(parent), folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath() const
{
    return folder_ + QStringLiteral("/instance.lock");
}

QString SingleInstance::socketPath() const
{
    return folder_ + QStringLiteral("/instance.socket");
}

SingleInstance::Claim SingleInstance::claim(QString *error)
{
    const auto unguarded = [error](const QString &why) {
        if (error)
            *error = why;
        return Claim::Unguarded;
    };
    if (!QFileInfo(folder_).isDir()) {
        if (!QDir().mkpath(folder_))
            return unguarded(QStringLiteral("Cannot create the folder %1").arg(folder_));
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    lock_ = std::make_unique<QLockFile>(lockFilePath());
    // Only a lock of a process that has ended counts as left over, however old.
    lock_->setStaleLockTime(0);
    // The lock records the program's name, and a lock whose process runs
    // under another name counts as left over (its process number was reused).
    // The name it compares with is the executable's: that is the name recorded.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const bool locked = lock_->tryLock(0);
    QCoreApplication::setApplicationName(name);
    if (!locked) {
        const QLockFile::LockError why = lock_->error();
        lock_.reset();
        if (why == QLockFile::LockFailedError)
            return Claim::RunningElsewhere;
        return unguarded(QStringLiteral("Cannot take the lock %1").arg(lockFilePath()));
    }

    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a run that was killed is ours to replace: we hold the lock.
    QLocalServer::removeServer(socketPath());
    if (!server_->listen(socketPath())) {
        Log::debug(QStringLiteral("A second start cannot reach this one: ") + server_->errorString());
        return Claim::Claimed;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
    return Claim::Claimed;
}

void SingleInstance::acceptRequests()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        auto received = std::make_shared<QByteArray>();
        auto read = [this, socket, received] {
            if (received->size() >= ShowRequest.size())
                return;
            *received += socket->read(ShowRequest.size() - received->size());
            if (*received == ShowRequest)
                emit showRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        read();
    }
}

SingleInstance::Claim SingleInstance::claimWhenFree(int timeoutMs, QString *error)
{
    QElapsedTimer clock;
    clock.start();
    Claim result = claim(error);
    while (result == Claim::RunningElsewhere && clock.elapsed() < timeoutMs) {
        QThread::msleep(100);
        result = claim(error);
    }
    return result;
}

void SingleInstance::stopListening()
{
    if (server_)
        server_->close();
}

bool SingleInstance::askRunningToShow(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        const int left = std::max(1, timeoutMs - int(clock.elapsed()));
        if (socket.waitForConnected(left)) {
            socket.write(ShowRequest);
            const bool sent = socket.waitForBytesWritten(std::max(1, timeoutMs - int(clock.elapsed())));
            socket.disconnectFromServer();
            return sent;
        }
        // The running program may not be listening yet: it has only just started.
        QThread::msleep(50);
    } while (clock.elapsed() < timeoutMs);
    return false;
}
