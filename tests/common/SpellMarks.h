#pragma once

#include "EventLoopRun.h"

#include "mainwindow/controls/SpellCheck.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

// What the spell check shows in a text area, read from the formats its
// paragraphs are drawn with.
namespace SpellMarks {

struct Mark
{
    int position = 0; // in the document
    QString text;
    bool operator==(const Mark &) const = default;
};

inline void PrintTo(const Mark &mark, std::ostream *os)
{
    *os << mark.position << ":\"" << mark.text.toStdString() << '"';
}

// The stretches drawn with the red spell-check underline.
inline QList<Mark> marks(const QPlainTextEdit &area)
{
    QList<Mark> found;
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline &&
                range.format.underlineColor() == QColor(Qt::red))
                found.append({block.position() + range.start, block.text().mid(range.start, range.length)});
        }
    }
    return found;
}

inline QStringList markedWords(const QPlainTextEdit &area)
{
    QStringList words;
    for (const Mark &mark : marks(area))
        words.append(mark.text);
    return words;
}

// Types one character into `control` as its key would, letters outside
// ASCII too (QTest::keyClicks takes ASCII only).
inline void typeKey(QWidget *control, QChar key)
{
    QTest::sendKeyEvent(QTest::Click, control, Qt::Key(key.toUpper().unicode()), QString(key), Qt::NoModifier);
}

// Runs the event loop until the area's text has all been checked.
inline bool waitChecked(const QPlainTextEdit &area)
{
    return EventLoopRun::runUntil([&] { return !SpellCheck::checking(&area); }) == EventLoopRun::Reached;
}

} // namespace SpellMarks
