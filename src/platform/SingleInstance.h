#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running program per user. The first start takes a lock file and listens
// on a local socket, both in a folder of the user's own; a later start finds
// the lock taken, asks the running program to come to the front and ends,
// having opened no database and written no file. A lock left by a run that
// was killed belongs to no living process and does not block the next start.
// A run that is ending stops listening and keeps its lock until its end; a
// later start that finds no one to ask waits for the lock, then starts.
// Created by main() before anything else of the program.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `folder` holds the lock file and the socket; it is created when missing.
    explicit SingleInstance(QString folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        Claimed,          // this is the one running program
        RunningElsewhere, // another run holds the lock
        Unguarded,        // the lock cannot be taken at all (the reason is in `error`): run without it
    };
    // Takes the lock and starts listening.
    Claim claim(QString *error = nullptr);
    // Asks the running program to show its window; true when the request
    // reached it within `timeoutMs` (it may still be starting and not yet
    // listening, so the request is tried again until then).
    bool askRunningToShow(int timeoutMs = 3000);
    // Takes the lock once it comes free, trying until `timeoutMs` has passed
    // (RunningElsewhere then); otherwise as claim().
    Claim claimWhenFree(int timeoutMs, QString *error = nullptr);
    // This run is ending: later starts are no longer answered, and wait for
    // its lock instead.
    void stopListening();

    QString lockFilePath() const;
    QString socketPath() const;

signals:
    // A later start asked this one to bring its window to the front.
    void showRequested();

private:
    void acceptRequests();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
};
