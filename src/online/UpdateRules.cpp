/*
 * Holds the update's rules as functions without state of their own: reading the service's reply,
 * naming the installer, writing and reading its record, hashing it and wording the progress. The
 * name and the record depend on each other: installerFileName puts the version in front, and
 * parseRecord takes it from there again, so a change to one format needs the other changed too.
 * Input that breaks a rule gives an empty optional or a fallback, not an exception.
 */
#include "UpdateRules.h"

#include "online/KestovaWS.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace UpdateRules {

using KestovaWS::sameText;

bool UpdateReply::isFree() const
{
    // value() gives an empty string when the field is absent, so a reply without fields is handled
    // too.
    return sameText(fields.value(6), QStringLiteral("FREE"));
}

UpdateReply parseUpdateReply(const QString &content)
{
    UpdateReply reply;
    if (sameText(content, QStringLiteral("N/A")) || sameText(content, KestovaWS::NoConnection)) {
        reply.kind = UpdateReply::Kind::NothingNewer;
        return reply;
    }
    if (!content.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return reply;
    reply.kind = UpdateReply::Kind::NewVersion;
    reply.fields = content.split(QLatin1Char('|'));
    // Any other number of fields still counts as a new version, but its contents are dropped for
    // seven placeholders, so that indices 0 to 6 stay usable.
    if (reply.fields.size() != 7) {
        reply.fields = QStringList(7, QString());
        reply.fields[1] = QStringLiteral("Unknown");
    }
    return reply;
}

bool isPlainFileName(const QString &name)
{
    // Slashes, backslashes and colons are outside the set, so a name stays within its folder and
    // cannot add a separator to the record. The length limit is 200 characters.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+ -]{0,199}$"));
    return pattern.match(name).hasMatch() && !name.contains(QLatin1String("..")) && !name.endsWith(QLatin1Char(' '));
}

bool isMD5Text(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return pattern.match(text).hasMatch();
}

std::optional<QString> installerFileName(const QString &newVersion, const QString &address)
{
    if (!VersionNumber::parse(newVersion) || !isWebAddress(address))
        return std::nullopt;
    // Decoded before the test, so that percent escapes are judged by the characters they stand
    // for.
    const QString piece = QUrl(address.trimmed()).fileName(QUrl::FullyDecoded);
    if (!isPlainFileName(piece))
        return std::nullopt;
    // Version 2.4.0 and an address ending in /setup.exe give "2.4.0.setup.exe".
    return newVersion + QLatin1Char('.') + piece;
}

QString recordText(const QString &fileName, const QString &md5)
{
    return fileName + QLatin1Char(':') + md5;
}

std::optional<InstallerRecord> parseRecord(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char(':'));
    if (pieces.size() != 2 || !isPlainFileName(pieces[0]) || !isMD5Text(pieces[1]))
        return std::nullopt;
    // From "2.4.0.setup.exe" this captures "2.4.0"; a plain name without three leading numbers is
    // no installer record.
    static const QRegularExpression installerName(QStringLiteral("^([0-9]{1,5}\\.[0-9]{1,5}\\.[0-9]{1,5})\\..+$"));
    const QRegularExpressionMatch match = installerName.match(pieces[0]);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<VersionNumber> version = VersionNumber::parse(match.captured(1));
    if (!version)
        return std::nullopt;
    return InstallerRecord{pieces[0], pieces[1], *version};
}

std::optional<QString> md5OfFile(const QString &path, const std::atomic_bool *stop)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash digest(QCryptographicHash::Md5);
    while (!file.atEnd()) {
        // Tested before each piece, so a stop request waits for one read of at most 1,000,000
        // bytes.
        if (stop && stop->load())
            return std::nullopt;
        const QByteArray piece = file.read(1000000);
        // An empty piece alone is no failure; only the file's error state tells a broken read,
        // which must not yield the digest of half a file.
        if (piece.isEmpty() && file.error() != QFileDevice::NoError)
            return std::nullopt;
        digest.addData(piece);
    }
    return QString::fromLatin1(digest.result().toHex());
}

QString percentText(double value)
{
    // Two fixed decimals guarantee a point, so the trimming never eats zeros of the whole part:
    // 45.50 becomes 45.5, and 100.00 becomes 100.
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString progressLine(qint64 total, qint64 received, double elapsedSeconds)
{
    const QString head = QStringLiteral("Downloading Update: ");
    // Without a believable total there is no percentage, so only the amount received is shown.
    if (total <= 0 || received < 0 || received > total) {
        const double megabytes = double(std::max<qint64>(received, 0)) / (1024.0 * 1024.0);
        return head + QString::number(megabytes, 'f', 1) + QStringLiteral(" MB received");
    }
    const double percent = double(received) / double(total) * 100.0;
    // Both values are divisors further on, directly or through the rate.
    if (received == 0 || !(elapsedSeconds > 0))
        return head + percentText(percent) + QLatin1Char('%');
    // For 2.5 of 10 MB after 5 s the rate is 512 KB/s; the remaining 7680 KB need 15 s, giving
    // "25%, Time Remaining: 0:15".
    const double rate = double(received) / elapsedSeconds / 1024.0;
    const double remaining = double(total - received) / 1024.0 / rate;
    const qint64 minutes = qint64(std::floor(remaining / 60.0));
    const qint64 seconds = qint64(remaining) % 60;
    return head + percentText(percent) + QStringLiteral("%, Time Remaining: ") + QString::number(minutes) +
           QLatin1Char(':') + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

} // namespace UpdateRules
