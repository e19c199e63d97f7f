#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Whole files read and written by tests.
namespace TestFiles {

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's bytes; false when it cannot be written whole.
inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Overwrites `count` bytes of the file from `offset` on with `byte`, as a
// damaged disk block would; false when the file cannot be written there.
inline bool overwriteBytes(const QString &path, qint64 offset, int count, char byte = char(0xAB))
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && offset + count <= file.size() && file.seek(offset) &&
           file.write(QByteArray(count, byte)) == count;
}

} // namespace TestFiles
