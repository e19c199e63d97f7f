// The generator as the build runs it: deterministic output, the password rule,
// the --scale option.

#include "platform/Database.h"
#include "platform/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the exit code, or -1 when the program does not start, crashes or runs past two minutes.
// A check for 0 therefore fails in all these cases too.
int runGenerator(const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    // The arguments go over as a list without a shell, so a password with a space arrives as one
    // argument.
    process.start(QStringLiteral(CONTENTGEN_EXECUTABLE), arguments);
    if (!process.waitForFinished(120000))
        return -1;
    // Standard output comes first and standard error after it, so the text does not show how the
    // two were interleaved.
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Every row of every table, as text, for comparing two databases whatever their encryption.
QStringList dump(const QString &file, const QString &password)
{
    // A database that does not open gives a single row holding its path. Two such results from
    // different folders differ, so a pair of failures cannot pass as equal content.
    Database db(file, password);
    if (!db.connect())
        return {QStringLiteral("cannot open ") + file};
    QStringList rows;
    // Sorting the tables by name and the rows by rowid fixes the order, so two lists can be
    // compared element by element.
    auto tables = db.select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (; tables && !tables->eof(); tables->moveNext()) {
        const std::string table = tables->field(QStringLiteral("name")).stringValue().toStdString();
        auto rs = db.select(Sql::trusted("SELECT * FROM " + table + " ORDER BY rowid"));
        for (; rs && !rs->eof(); rs->moveNext()) {
            QString row = QString::fromStdString(table);
            // Each field becomes 32 hex digits, so blobs and texts containing the separator cannot
            // blur the columns. A row of two columns is the table name followed by twice 33
            // characters.
            for (int c = 0; c < rs->fieldCount(); ++c)
                row += QLatin1Char('|') +
                       QString::fromLatin1(
                           QCryptographicHash::hash(rs->idxField(c).blobValue(), QCryptographicHash::Md5).toHex());
            rows << row;
        }
    }
    return rows;
}

// An unreadable file gives an empty array, while a file without content still gives a 20-byte
// hash.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

TEST(GeneratorRunTest, OutputIsTheSameOnEveryRunApartFromTheEncryption)
{
    QTemporaryDir first, second;
    const QString password = QStringLiteral("Test2024");
    ASSERT_EQ(runGenerator({QStringLiteral("--out"), first.path(), QStringLiteral("--password"), password}), 0);
    ASSERT_EQ(runGenerator({QStringLiteral("--out"), second.path(), QStringLiteral("--password"), password}), 0);

    int files = 0;
    QDirIterator it(first.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below the first folder is looked up in the second, so first/a/b.dat is compared
        // with second/a/b.dat.
        const QString relative = QDir(first.path()).relativeFilePath(path);
        const QString other = second.filePath(relative);
        ASSERT_TRUE(QFile::exists(other)) << relative.toStdString();
        ++files;
        // Encrypted databases must differ as bytes yet agree row by row. The language file is the
        // one .dat file compared byte for byte, like everything else.
        if (relative.endsWith(QStringLiteral(".dat")) && relative != QStringLiteral("lang.dat")) {
            EXPECT_NE(fileHash(path), fileHash(other)) << relative.toStdString() << ": each file has its own salt";
            EXPECT_EQ(dump(path, password), dump(other, password)) << relative.toStdString();
        } else {
            EXPECT_EQ(fileHash(path), fileHash(other)) << relative.toStdString();
        }
    }
    // The loop passes if it finds nothing, so this floor makes an empty or much shortened output
    // fail.
    EXPECT_GT(files, 270);
}

TEST(GeneratorRunTest, KeepsThePasswordOfAnEarlierRunAndRefusesABadOne)
{
    QTemporaryDir dir;
    // Without the option the generator picks a password itself and leaves it in the settings of
    // the output folder, where the second run finds it.
    ASSERT_EQ(runGenerator({QStringLiteral("--out"), dir.path()}), 0);
    const QString made = Settings::load(dir.path(), QString()).databasePassword();
    ASSERT_EQ(made.size(), 8);
    ASSERT_EQ(runGenerator({QStringLiteral("--out"), dir.path()}), 0);
    EXPECT_EQ(Settings::load(dir.path(), QString()).databasePassword(), made);
    Database db(dir.filePath(QStringLiteral("tu.dat")), made);
    EXPECT_TRUE(db.connect()) << "the files of the second run use the kept password";

    QTemporaryDir other;
    // The entries have 5, 9, 10 and 11 characters, and two of them also hold characters other than
    // plain letters and digits.
    for (const char *bad : {"short", "has space", "toolong123", "wïth-äccent"}) {
        QString output;
        EXPECT_NE(
            runGenerator({QStringLiteral("--out"), other.path(), QStringLiteral("--password"), QString::fromUtf8(bad)},
                         &output),
            0)
            << bad;
        EXPECT_TRUE(output.contains(QStringLiteral("8 letters and digits"))) << output.toStdString();
    }
    EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("tu.dat")))) << "nothing is written";
}

TEST(GeneratorRunTest, ScaleMultipliesTheLibraryWithDistinctNames)
{
    QTemporaryDir dir;
    const QString password = QStringLiteral("Scale123");
    ASSERT_EQ(runGenerator({QStringLiteral("--out"), dir.path(), QStringLiteral("--password"), password,
                            QStringLiteral("--scale"), QStringLiteral("3")}),
              0);
    Database db(dir.filePath(QStringLiteral("tu.dat")), password);
    ASSERT_TRUE(db.connect());
    // A failed query or an empty result counts as -1, which fails both the multiple-of-three check
    // and the minimum below.
    auto count = [&](const Sql &sql) {
        auto rs = db.select(sql);
        return rs && !rs->eof() ? rs->idxField(0).integerValue() : -1;
    };
    const qint64 points = count("SELECT count(*) FROM PointInfo");
    EXPECT_EQ(points % 3, 0);
    // With a scale of 3 this asks for at least 120 points in the unscaled library, and the 24
    // charts below for at least 8.
    EXPECT_GE(points, 360);
    EXPECT_EQ(count("SELECT count(DISTINCT name) FROM PointInfo"), points);
    EXPECT_EQ(count("SELECT count(DISTINCT name) FROM ProtocolInfo"), count("SELECT count(*) FROM ProtocolInfo"));
    EXPECT_GE(count("SELECT count(*) FROM chartInfo"), 24);
    // The left join keeps links whose point does not exist and gives them a null id, so the count
    // is the number of dangling links.
    EXPECT_EQ(count("SELECT count(*) FROM ProtocolToPoint ptp LEFT JOIN PointInfo p ON p.id = ptp.point_id WHERE "
                    "p.id IS NULL"),
              0)
        << "copies link their own copies of the points";

    for (const char *bad : {"0", "-2", "x", "1000"})
        EXPECT_NE(
            runGenerator({QStringLiteral("--out"), dir.path(), QStringLiteral("--scale"), QString::fromLatin1(bad)}), 0)
            << bad;
}

} // namespace
