#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

class ListItem;

// The file through which the companion 3D viewer learns what to show:
// "3DExchange.csv", 16 comment lines, the two-letter language line and one
// line for the point or protocol, each line ending in a line feed, UTF-8
// without a byte-order mark. The viewer reads exactly this shape.
namespace ExchangeFile {

inline constexpr const char *FileName = "3DExchange.csv";
inline constexpr int LineCount = 18;

enum class ItemKind { Point, Protocol };

// What the item line says.
struct Item
{
    ItemKind kind = ItemKind::Point;
    qint64 id = 0;
    QString name;
};

// The viewer's code for an interface language: EN, FR, DE, BP or ES; EN for
// any name it does not know.
QString languageCode(const QString &language);

// The item line's entry for a list item: library and custom points and
// protocols are recognised by their section title in the current language
// (letter case ignored); headers, maps, charts and pages give no value.
std::optional<Item> itemFor(const ListItem &item, const QString &pointsTitle, const QString &protocolsTitle);

// The item line: four quoted fields, kind, id, name, 0. The name loses its
// surrounding white space, every line break inside it becomes a space, so the
// item stays on one line, and a double quote in it is doubled, as in CSV; a
// comma stays as it is between the field's quotes.
QString itemLine(const Item &item);

// The whole file, byte for byte.
QByteArray text(const Item &item, const QString &language);

// Replaces the exchange file in `folder` with `bytes`: an old file (or
// whatever stands under its name, a symbolic link included) is removed, then
// the file is created exclusively without following links, so nothing
// planted at that name is ever written through. Returns the file's path, or
// no value with the reason in `error`; a partly written file is removed.
std::optional<QString> write(const QString &folder, const QByteArray &bytes, QString *error = nullptr);

} // namespace ExchangeFile
