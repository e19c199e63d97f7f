#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

// Whether a list shows its selected row: once the list has handled its
// events, as the user sees it, the row's rectangle lies in the viewport.
inline ::testing::AssertionResult selectedRowInView(const QAbstractItemView &list)
{
    QCoreApplication::processEvents();
    const QModelIndexList selected =
        list.selectionModel() ? list.selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return ::testing::AssertionFailure() << "no row selected";
    const QRect shown = list.visualRect(selected.first());
    if (!list.viewport()->rect().intersects(shown))
        return ::testing::AssertionFailure() << "row " << selected.first().row() << " lies at " << shown.top()
                                             << ", the list shows 0 to " << list.viewport()->height();
    return ::testing::AssertionSuccess();
}
