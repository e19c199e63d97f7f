#pragma once

#include <QString>
#include <QtGlobal>

// A named lock object kept for the life of the process. Nothing obtains it:
// its operations take no lock.
class MyMutex
{
public:
    explicit MyMutex(QString name) : mName(std::move(name)) {}
    ~MyMutex()
    {
        Release();
        Close();
    }
    MyMutex(const MyMutex &) = delete;
    MyMutex &operator=(const MyMutex &) = delete;

    qint64 Handle() const { return mHandle; }
    QString name() const { return mName; }
    bool Obtain() { return false; }
    void Release() {}
    void Close() { mHandle = 0; }

private:
    qint64 mHandle = 0;
    QString mName;
};
