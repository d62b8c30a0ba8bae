#pragma once

#include <QTableView>

class EditGrid;

// The table of an EditGrid. Keys on the grid: Insert appends, Delete removes, F2 edits the
// cursor row; while a row is edited Enter accepts and Esc cancels it, and the cursor stays
// on the edited row (a click on another row accepts the edit first), and Tab and Shift+Tab
// go from editor to editor of that row instead of leaving the grid. A double click edits
// the clicked row with the focus in the clicked cell's editor. Taking the focus does not place
// a cursor. The view tells the grid which of the user's moves choose a row (a click on a row,
// Up, Down, Home, End, PageUp, PageDown) and which drop the choice (a click beside the rows, a
// typed letter that moves the cursor); the focus, however it comes, neither chooses nor drops.
// Left and Right on a grid without a cursor do nothing. Delete removes only a chosen row
// (EditGrid's "Chosen row"): a click on a page's tab puts the focus on its grid, where the
// program may have placed the cursor, and one key would delete that row unasked.
class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(EditGrid* grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    EditGrid* m_grid;
};
