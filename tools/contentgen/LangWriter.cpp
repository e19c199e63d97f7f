/*
 * Turns the table of translated texts into an XML document and stores it Base64-encoded in a text
 * file. languageDocument() builds the whole document in memory, and writeLanguageFile() encodes
 * it, cuts it into short lines and writes them in one go. Both take their content from
 * Translations, so a new entry there reaches the file without a change here.
 */
#include "Writers.h"

#include "Translations.h"

#include <QFile>
#include <QXmlStreamWriter>

namespace Writers {

// Language names and entry keys become element names as they are. QXmlStreamWriter does not check
// them, so a key with a space or a leading digit would give a document that XML parsers reject.
// The texts themselves are escaped by the writer.
QByteArray languageDocument()
{
    using namespace Translations;
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Languages"));
    // The same number picks the element name and, cast to Language, the texts inside it.
    // languageNames() therefore has to be in the order of the enumerators, or texts would appear
    // under another language's name.
    for (int l = 0; l < LanguageCount; ++l) {
        w.writeStartElement(languageNames().at(l));
        for (const Entry &e : entries())
            w.writeTextElement(QString::fromLatin1(e.key), text(e.key, Language(l)));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Returns false if the file cannot be opened or takes fewer bytes than given, and then puts the
// path and the system's message in error. The old content is gone once the file is open, so a
// failed write does not leave the former file in place.
bool writeLanguageFile(const QString &path, QString *error)
{
    const QByteArray encoded = languageDocument().toBase64();
    QByteArray lines;
    // Room for the text plus two bytes for each line end. With 200 characters this is 200 + 2 * 2
    // + 2 = 206, exactly the three lines of 76, 76 and 48 characters with their line ends. At a
    // multiple of 76 it is two bytes more than needed.
    lines.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    // mid() stops at the end of the data, so the last line may be shorter and needs no case of its
    // own.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + "\r\n";
    QFile file(path);
    // Opened without the Text flag, because the line ends are already complete: on Windows that
    // flag would turn each "\r\n" into "\r\r\n". The write is tried only if opening succeeded, and
    // errorString() then tells of whichever step failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines) != lines.size()) {
        // A caller that does not need the message may pass null.
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace Writers
