#pragma once

#include "online/WebServiceConfig.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// The rules of the update check, download and installation offer, as plain
// functions of values.
namespace UpdateRules {

inline const QString RecordFileName = QStringLiteral("latestMD5Sum.txt");
inline const QString DownloadFailedText = QStringLiteral("Downloading the latest update failed.  Please try again.");
inline const QString ReadyQuestion =
    QStringLiteral("An update to Vintoral is now ready to install.  Would you like to install now?");
inline const QString InstallNowCaption = QStringLiteral("Install Now");
inline const QString InstallLaterCaption = QStringLiteral("Install Later");
inline const QString OpenFailedText =
    QStringLiteral("The update could not be opened.  You will find it in the folder \"%1\".");

// The answer of the update-check request.
struct UpdateReply
{
    enum class Kind {
        NothingNewer, // "N/A" or "No Connection"
        NewVersion,   // begins with "http://": seven "|"-separated fields
        Unusable,     // anything else: the check ends without a word
    };
    Kind kind = Kind::Unusable;
    // Seven fields for a new version. A reply that does not split into
    // exactly seven has every field empty except field 1, "Unknown".
    QStringList fields;

    QString infoPage() const { return fields.value(0); }
    QString newVersion() const { return fields.value(1); }
    QString installerAddress() const { return fields.value(4); }
    QString expectedMD5() const { return fields.value(5); }
    bool isFree() const;
};
UpdateReply parseUpdateReply(const QString &content);

// A name that can only ever be a file in the per-user folder: letters,
// digits, ".", "_", "-", "+" and blanks, starting with a letter or digit, no
// "..", at most 200 characters.
bool isPlainFileName(const QString &name);
// 32 hexadecimal digits, either letter case.
bool isMD5Text(const QString &text);
// The installer's file name: the version, ".", and the last piece of the
// address's path ("3.1.0.Setup.dmg"). No value when the version is not three
// numbers joined by points, the address is not http(s), or its last piece is
// not a plain file name.
std::optional<QString> installerFileName(const QString &newVersion, const QString &address);

// "latestMD5Sum.txt": the installer's file name, ":" and its digest, no line end.
QString recordText(const QString &fileName, const QString &md5);
struct InstallerRecord
{
    QString fileName;
    QString md5;
    VersionNumber version;
};
// A record as written by recordText; no value for anything else.
std::optional<InstallerRecord> parseRecord(const QString &text);

// The MD5 digest of a file in hexadecimal (small letters), read in pieces of
// 1,000,000 bytes; no value when it cannot be read, or once `stop` is set.
std::optional<QString> md5OfFile(const QString &path, const std::atomic_bool *stop = nullptr);

// The status line during a download: "Downloading Update: 30%, Time
// Remaining: 0:28". Never a non-finite or negative figure: without a known
// total it tells the amount received, and before anything arrived only the
// percentage.
QString progressLine(qint64 total, qint64 received, double elapsedSeconds);
// A number with at most two decimals and no trailing zeros ("30", "33.33").
QString percentText(double value);

} // namespace UpdateRules
