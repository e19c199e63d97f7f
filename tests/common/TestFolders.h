#pragma once

#include "platform/Folders.h"

#include <QTemporaryDir>

// Points every folder root of the program into a fresh temporary folder for
// the lifetime of the object, and restores the previous roots afterwards.
// The resources root is the generated sample content unless one is given.
class TestFolders
{
public:
    explicit TestFolders(const QString &resources = QString());
    ~TestFolders();
    TestFolders(const TestFolders &) = delete;
    TestFolders &operator=(const TestFolders &) = delete;

    QString root() const { return dir_.path(); }
    const FolderRoots &roots() const { return roots_; }

    // The generated sample content of this build.
    static QString sampleResources();

    // A fresh folder below the system's temporary folder, named after `what`,
    // for pictures a person may want to look at; its path is printed. It is
    // removed when the test that made it passes, and kept when that test
    // fails or when VINTORAL_KEEP_TEST_FILES is set (to anything but 0).
    // Empty when it cannot be made.
    static QString keptFolder(const QString &what);
    // Has the folders of keptFolder removed after each passing test; the
    // test main calls it once, before the tests run.
    static void removeKeptFoldersOfPassingTests();

private:
    QTemporaryDir dir_;
    FolderRoots roots_;
    FolderRoots previous_;
};
