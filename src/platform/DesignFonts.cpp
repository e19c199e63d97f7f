#include "DesignFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <vector>

namespace DesignFonts {

namespace {

// The design names the program's windows, pictures and pages use, and the
// faces they draw in; keys lower-case. Any other name draws in Liberation Sans.
const QHash<QString, QString> &knownNames()
{
    static const QHash<QString, QString> faces = [] {
        QHash<QString, QString> map;
        const auto add = [&map](std::initializer_list<const char *> names, const char *face) {
            for (const char *name : names)
                map.insert(QString::fromLatin1(name), QString::fromLatin1(face));
        };
        add({"helvetica", "helvetica neue", "arial", "system", "smallsystem", "lucida grande", "sans-serif",
             "sans serif", "sanserif", "liberation sans"},
            Sans);
        add({"arial narrow", "helvetica narrow", "ubuntu condensed", "liberation sans narrow"}, SansNarrow);
        add({"times", "times new roman", "serif", "liberation serif"}, Serif);
        add({"courier", "courier new", "monospace", "liberation mono"}, Mono);
        add({"verdana", "dejavu sans"}, Wide);
        return map;
    }();
    return faces;
}

const QStringList &installedFaces()
{
    static const QStringList faces = {QString::fromLatin1(Sans), QString::fromLatin1(SansNarrow),
                                      QString::fromLatin1(Serif), QString::fromLatin1(Mono), QString::fromLatin1(Wide)};
    return faces;
}

// A family as a format holds it: a list, or the single family of older formats.
QStringList familiesOf(const QTextCharFormat &format)
{
    QStringList families = format.fontFamilies().toStringList();
    if (families.isEmpty() && format.hasProperty(QTextFormat::FontFamily))
        families.append(format.stringProperty(QTextFormat::FontFamily));
    return families;
}

} // namespace

QString family(const QString &designName)
{
    QString name = designName.trimmed();
    if (name.size() >= 2 && (name.front() == QLatin1Char('"') || name.front() == QLatin1Char('\'')) &&
        name.back() == name.front())
        name = name.mid(1, name.size() - 2).trimmed();
    return knownNames().value(name.toLower(), QString::fromLatin1(Sans));
}

namespace {

// Whether a text whose family list starts with `name` draws in another face
// than `name` resolves to. Once install() is in force only a design name that
// is the name of a face installed on the machine does. Asked once a name.
bool drawsElsewhere(const QString &name)
{
    thread_local QHash<QString, bool> known;
    if (const auto found = known.constFind(name); found != known.constEnd())
        return found.value();
    const bool elsewhere = QFontInfo(QFont(name)).family() != family(name);
    known.insert(name, elsewhere);
    return elsewhere;
}

} // namespace

QFont font(const QString &designName, int pixelSize, bool bold, bool italic)
{
    QFont f(family(designName));
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

bool isInstalledFace(const QString &name)
{
    return installedFaces().contains(name);
}

void resolve(QTextDocument &document)
{
    // What to change is read first: changing a format merges and splits the
    // fragments being read.
    struct Change
    {
        int position;
        int length; // 0: the block's own format
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    // The format of that index drawing in its resolved face, when it draws
    // in another; worked out once for each format of the document.
    QHash<int, std::optional<QTextCharFormat>> resolvedByIndex;
    const auto resolved = [&](int index, const auto &formatOf) -> std::optional<QTextCharFormat> {
        if (const auto known = resolvedByIndex.constFind(index); known != resolvedByIndex.constEnd())
            return known.value();
        std::optional<QTextCharFormat> result;
        QTextCharFormat format = formatOf();
        const QStringList families = familiesOf(format);
        if (!families.isEmpty() && drawsElsewhere(families.first())) {
            format.clearProperty(QTextFormat::FontFamily);
            format.setFontFamilies(QStringList{family(families.first())});
            result = format;
        }
        resolvedByIndex.insert(index, result);
        return result;
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The block's own format sizes an empty line and draws a list's number.
        if (auto format = resolved(block.charFormatIndex(), [&] { return block.charFormat(); }))
            changes.push_back({block.position(), 0, std::move(*format)});
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (auto format = resolved(fragment.charFormatIndex(), [&] { return fragment.charFormat(); }))
                changes.push_back({fragment.position(), fragment.length(), std::move(*format)});
        }
    }
    if (changes.empty())
        return;
    // One change for the whole document: it is laid out again once.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Change &change : changes) {
        cursor.setPosition(change.position);
        if (change.length == 0) {
            cursor.setBlockCharFormat(change.format);
        } else {
            cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(change.format);
        }
    }
    cursor.endEditBlock();
}

void install()
{
    for (auto it = knownNames().cbegin(); it != knownNames().cend(); ++it) {
        if (it.key() != it.value().toLower())
            QFont::insertSubstitution(it.key(), it.value());
    }
    QFont system = QApplication::font();
    if (system.families() == QStringList{QString::fromLatin1(Sans)})
        return;
    system.setFamilies({QString::fromLatin1(Sans)});
    QApplication::setFont(system);
}

} // namespace DesignFonts
