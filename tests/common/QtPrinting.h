#pragma once

#include <QString>

#include <ostream>

// GoogleTest shows a QString (and so a QStringList) as its text in UTF-8,
// not as a dump of its bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
