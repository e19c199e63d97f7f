#pragma once

#include "i18n/Strings.h"
#include "layout/PointMapper.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <vector>

// The label font the tests measure with (installed with the program's fonts).
inline const QString LabelFamily = QStringLiteral("Liberation Sans Narrow");

// A small translation table ("WORD_OR" in English and German) and the
// language the translations follow.
class LayoutTest : public ::testing::Test
{
protected:
    LayoutTest()
    {
        Strings::setLanguageSource([this] { return language; });
        Strings::setTables({{QStringLiteral("English"), {{QStringLiteral("WORD_OR"), QStringLiteral("or")}}},
                            {QStringLiteral("Deutsch"), {{QStringLiteral("WORD_OR"), QStringLiteral("oder")}}}});
    }
    ~LayoutTest() override
    {
        Strings::setTables({});
        Strings::setLanguageSource({});
    }

    QString language = QStringLiteral("English");
};

inline PointInfoRef point(qint64 x, qint64 y, qint64 id = 0, qint64 type = 1, const QString &label = QString())
{
    return makePointInfo(x, y, label, 0, type, id);
}

inline std::vector<qint64> idsOf(const PointInfoList &list)
{
    std::vector<qint64> ids;
    for (const PointInfoRef &p : list)
        ids.push_back(p->ID);
    return ids;
}

// The quadrant (1..4) whose list holds the point with the id; 0 when none does.
inline int quadrantHolding(const QuadrantLists &lists, qint64 id)
{
    for (int q = 1; q <= 4; ++q)
        for (const PointInfoRef &p : lists[q])
            if (p->ID == id)
                return q;
    return 0;
}

// A monospaced stand-in for a font: every character 10 pixels wide, lines 20
// pixels high (16 above the baseline), words wrapped greedily. It records the
// narrowest wrap width it was asked for.
struct FakeFont
{
    double narrowestWrap = 1e9;

    static QStringList wrap(const QString &text, double width)
    {
        QStringList lines;
        QString line;
        for (const QString &word : text.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && 10.0 * candidate.size() > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        return lines << line;
    }

    TextMeasure measure()
    {
        return TextMeasure{[](const QString &text) { return 10.0 * text.size(); },
                           [this](const QString &text, double width) {
                               narrowestWrap = std::min(narrowestWrap, width);
                               return 20.0 * wrap(text, width).size();
                           },
                           [](const QString &text, double width) { return wrap(text, width); }, 16};
    }
};
