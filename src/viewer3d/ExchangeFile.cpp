/*
 * Turns a selected list item into the small text file that the 3D viewer reads and puts that file
 * on disk. The steps run in a fixed order: itemFor() decides whether the item can be shown and as
 * which kind, text() joins the fixed comment lines, the language code and the item line, and
 * write() replaces the file in the given folder. No state is kept between calls, and write() is
 * the step that touches the disk. It uses system calls directly for control over how the file is
 * created.
 */
#include "viewer3d/ExchangeFile.h"

#include "content/ListItem.h"
#include "i18n/Strings.h"
#include "resources/NamedPictures.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The viewer skips these; their wording is part of what it was built against.
constexpr std::array<const char *, 16> CommentLines = {
    "#  This file is used to exchange data from Vintoral 3D.  Any line that starts with a # should be considered a "
    "comment and ignored.",
    "#  The first non-comment line MUST be a 2 character language identifier, using one of the following language "
    "codes:",
    "#  EN (English)",
    "#  FR (French)",
    "#  DE (German)",
    "#  BP (Portuguese)",
    "#  ES (Spanish)",
    "#  Each non-comment line after the first contains a comma-separated list fields which describe a chart, "
    "protocol, or point.",
    "#  Field List:",
    "#    1) ItemType: This is the type of item the line represents - will be one of \"chart\", \"protocol\", or "
    "\"point\".",
    "#    2) ItemID: This is the database rowID of the item - each item type comes from a different database table.",
    "#    3) ItemName: This is the display name of the item.",
    "#    4) IsOptional: Only applies for points - indicates whether the point should be indicated as an optional "
    "point or not. 0 or 1,",
    "#        where 1 indicates optional",
    "#",
    "#",
};

constexpr char LineEnd = '\n';

QString oneLine(const QString &name)
{
    // Trimming comes first, so breaks at either end vanish instead of turning into spaces.
    QString line = name.trimmed();
    // A CR LF pair must go before the single characters below: "A\r\nB" becomes "A B" here, but
    // would get two spaces if each character were replaced on its own.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // Every character that a line-oriented reader may take for the end of a line.
    for (const QChar c :
         {QChar(u'\n'), QChar(u'\r'), QChar(u'\v'), QChar(u'\f'), QChar(u'\x85'), QChar(u'\x2028'), QChar(u'\x2029')})
        line.replace(c, QLatin1Char(' '));
    return line;
}

QString systemError(int code)
{
    // strerror() answers in the encoding of the locale, hence the local 8-bit conversion.
    return QString::fromLocal8Bit(std::strerror(code));
}

// Loops because write() may accept fewer bytes than offered: if 1000 of 1500 are taken, the next
// round offers the remaining 500. An interrupted call is repeated from the same position. On
// false, errno still holds the cause for the caller.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

namespace ExchangeFile {

QString languageCode(const QString &language)
{
    // The viewer is given the code of a name in any letter case.
    for (const QString &name : Strings::languageNames()) {
        // A match hands on the listed spelling instead of the caller's, so "english" and "English"
        // lead to the same lookup. A name that matches none is passed on unchanged below.
        if (language.compare(name, Qt::CaseInsensitive) == 0)
            return NamedPictures::languageCode(name);
    }
    return NamedPictures::languageCode(language);
}

std::optional<Item> itemFor(const ListItem &item, const QString &pointsTitle, const QString &protocolsTitle)
{
    // Headers are ruled out before the titles are compared. The comparison is with displayed
    // section titles, so the caller must pass them in the language the list was built in.
    if (item.ItemType == ListItem::HeaderType)
        return std::nullopt;
    if (item.ItemType.compare(pointsTitle, Qt::CaseInsensitive) == 0)
        return Item{ItemKind::Point, item.ID, item.Name};
    if (item.ItemType.compare(protocolsTitle, Qt::CaseInsensitive) == 0)
        return Item{ItemKind::Protocol, item.ID, item.Name};
    return std::nullopt;
}

QString itemLine(const Item &item)
{
    const QString kind = item.kind == ItemKind::Point ? QStringLiteral("point") : QStringLiteral("protocol");
    // A double quote inside the name is doubled, as CSV readers expect, so it cannot end the field.
    QString name = oneLine(item.name);
    // Must follow oneLine() and precede the quoting below: an item 12 named Big "A" is written as
    // "point","12","Big ""A""","0".
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // One arg() call with all three values fills the places in a single pass, so a "%1" inside a
    // name stays as text; chained calls would replace it.
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"0\"").arg(kind, QString::number(item.id), name);
}

QByteArray text(const Item &item, const QString &language)
{
    QByteArray bytes;
    // The 16 comment lines, the language line and the item line add up to the 18 of LineCount; a
    // change to the list must keep that constant in step.
    for (const char *line : CommentLines) {
        bytes += line;
        bytes += LineEnd;
    }
    bytes += languageCode(language).toUtf8();
    bytes += LineEnd;
    bytes += itemLine(item).toUtf8();
    bytes += LineEnd;
    return bytes;
}

std::optional<QString> write(const QString &folder, const QByteArray &bytes, QString *error)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(FileName);
    // The system calls take bytes, so the path is converted to the encoding the file system uses
    // for names.
    const QByteArray native = QFile::encodeName(path);
    // Gives every failure below the same exit: the reason is stored if the caller asked for one,
    // and no value is returned.
    auto fail = [&](const QString &why) -> std::optional<QString> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    // unlink removes a symbolic link itself, never what it points to.
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        return fail(QStringLiteral("Cannot remove the old exchange file %1: %2").arg(path, systemError(errno)));
    // O_EXCL makes this fail if something has taken the name since the unlink. Mode 0600 limits
    // the file to its owner, and O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(QStringLiteral("Cannot create the exchange file %1: %2").arg(path, systemError(errno)));
    const bool written = writeAll(fd, bytes);
    // Saved at once because close() may overwrite errno.
    const int writeError = errno;
    // The result counts as part of the write, since some file systems report a failed write only
    // on closing.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // A write error takes precedence; errno is used only when the close alone failed, and is
        // read before unlink() can change it.
        const int code = !written ? writeError : errno;
        ::unlink(native.constData());
        return fail(QStringLiteral("Cannot write the exchange file %1: %2").arg(path, systemError(code)));
    }
    return path;
}

} // namespace ExchangeFile
