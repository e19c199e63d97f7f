#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The MD5 digest of a file, computed on a worker of the global thread pool so
// that hashing a large installer never holds up the interface. The worker
// only reads the file; the answer comes back on the GUI thread from the event
// loop. Destroying the object drops the answer and stops the reading at its
// next piece.
class FileDigest : public QObject
{
    Q_OBJECT

public:
    // Reads `path` and gives its digest in hexadecimal; no value when it
    // cannot be read or once `stop` is set.
    using Function = std::function<std::optional<QString>(const QString &path, const std::atomic_bool &stop)>;
    using Done = std::function<void(const std::optional<QString> &digest)>;

    // Starts at once. `done` runs once, from the event loop, unless this
    // object was destroyed first; the object then deletes itself. `function`
    // defaults to the MD5 digest.
    FileDigest(const QString &path, Done done, Function function = {}, QObject *parent = nullptr);
    ~FileDigest() override;

    static std::optional<QString> md5(const QString &path, const std::atomic_bool &stop);

private:
    std::shared_ptr<std::atomic_bool> stop_;
};
