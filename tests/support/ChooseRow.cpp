/*
 * Scrolls the row into view and clicks the centre of its first visible cell, so hidden leading
 * columns are skipped and the click lands on screen.
 */
#include "support/ChooseRow.h"

#include "ui/EditGrid.h"

#include <QTableView>
#include <QTest>

void ChooseRow(EditGrid& grid, int row) {
    QTableView* view = grid.GetView();
    int column = 0;
    while (column < grid.GetColumnCount() && !grid.IsColumnVisible(column))
        ++column;
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}
