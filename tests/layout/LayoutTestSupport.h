#pragma once

#include "app/App.h"
#include "i18n/Strings.h"
#include "layout/PointMapper.h"

#include <gtest/gtest.h>

#include <vector>

// An application object with the label font the tests measure with and a
// small translation table ("WORD_OR" in English and German).
class LayoutTest : public ::testing::Test
{
protected:
    LayoutTest()
    {
        application.fontToUse = QStringLiteral("Liberation Sans Narrow");
        Strings::setTables({{QStringLiteral("English"), {{QStringLiteral("WORD_OR"), QStringLiteral("or")}}},
                            {QStringLiteral("Deutsch"), {{QStringLiteral("WORD_OR"), QStringLiteral("oder")}}}});
    }
    ~LayoutTest() override { Strings::setTables({}); }

    App application;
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
