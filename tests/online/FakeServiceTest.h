#pragma once

#include "FakeWebService.h"
#include "TestAuthority.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test against the fake web service: before each test the test authority is
// made and the service listens.
class FakeServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestAuthority::trusted().valid()) << TestAuthority::trusted().error.toStdString();
        ASSERT_TRUE(fake.listening());
    }

    FakeWebService fake;
};

// The same with the user's data folder ("Vintoral 3D" in a fresh folder)
// that downloads go into, and its files read back.
class DownloadFolderTest : public FakeServiceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FakeServiceTest::SetUp());
        folder = dir.filePath(QStringLiteral("Vintoral 3D"));
        QDir().mkpath(folder);
    }

    // The folder's files, hidden ones included, by name.
    QStringList folderEntries() const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A file of the folder; empty when it cannot be read.
    QByteArray read(const QString &name) const { return TestFiles::readFile(folder + QLatin1Char('/') + name); }
    // The MD5 digest in hexadecimal, in small or capital letters.
    static QString md5Of(const QByteArray &bytes, bool capitals = false)
    {
        const QString hex = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        return capitals ? hex.toUpper() : hex;
    }

    QTemporaryDir dir;
    QString folder;
};
