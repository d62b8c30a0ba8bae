#include "ui/GridView.h"

#include "ui/EditGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>

GridView::GridView(EditGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid) {}

void GridView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_grid->IsEditing()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_grid->DoAccept();
        else if (key == Qt::Key_Escape)
            m_grid->DoCancel();
        // Nothing else moves the cursor away from the edited row.
        event->accept();
        return;
    }
    if (plain && key == Qt::Key_Insert) {
        m_grid->DoAppend();
        event->accept();
        return;
    }
    if (plain && key == Qt::Key_Delete) {
        if (m_grid->IsChosen())
            m_grid->DoRemove();
        event->accept();
        return;
    }
    if (plain && key == Qt::Key_F2) {
        m_grid->DoEdit();
        event->accept();
        return;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && !m_grid->IsCursor()) {
        // Qt would put the cursor on the first row: Left and Right choose no row.
        event->accept();
        return;
    }
    const bool chooses = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                         key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
    const int resets = m_grid->resetCount();
    const int refusals = m_grid->leaveRefusals();
    QTableView::keyPressEvent(event);
    m_grid->syncViewCursor();
    // A move the page refused (the user kept typed input) or a grid the move refilled chooses
    // nothing.
    if (chooses && m_grid->resetCount() == resets && m_grid->leaveRefusals() == refusals)
        m_grid->choose();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        // A click beside the rows keeps the cursor and chooses nothing.
        m_grid->dropChoice();
        event->accept();
        return;
    }
    if (m_grid->IsEditing() && index.row() != m_grid->GetEditRow()) {
        // Leaving the edited row by clicking another one accepts the edit.
        const int resets = m_grid->resetCount();
        m_grid->DoAccept();
        if (m_grid->IsEditing() || m_grid->resetCount() != resets) {
            event->accept();
            return;
        }
    }
    const int resets = m_grid->resetCount();
    const int refusals = m_grid->leaveRefusals();
    QTableView::mousePressEvent(event);
    m_grid->syncViewCursor();
    if (m_grid->GetCursor() == index.row() && m_grid->resetCount() == resets &&
        m_grid->leaveRefusals() == refusals)
        m_grid->choose();
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (m_grid->IsEditing()) {
        event->accept();
        return;
    }
    const int cursor = m_grid->GetCursor();
    QTableView::mouseMoveEvent(event);
    m_grid->syncViewCursor();
    // Dragged onto another row with the button held: the row under the mouse is chosen.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_grid->GetCursor() != cursor && index.isValid() && m_grid->GetCursor() == index.row())
        m_grid->choose();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        event->accept();
        return;
    }
    if (m_grid->IsEditing() && index.row() == m_grid->GetEditRow()) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    m_grid->syncViewCursor();
    m_grid->StartEdit(index.row(), index.column()); // typing goes into the clicked cell
}

void GridView::focusInEvent(QFocusEvent* event) {
    // QAbstractItemView would place a cursor on the first row here; the grid's cursor is
    // placed only by the user's choice or by code.
    // The focus chooses no row, whether Tab, the program (a click on a page's tab) or the mouse
    // brings it; a row the user chose stays chosen, as it stays shown, while the focus is
    // elsewhere or the page is hidden.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    m_grid->updateColumnWidths();
}

bool GridView::focusNextPrevChild(bool next) {
    // Tab in an editor of the edited row (or on the view while a row is edited) reaches
    // here through the editor's parents.
    if (m_grid->IsEditing())
        return m_grid->focusNextEditor(next);
    return QTableView::focusNextPrevChild(next);
}
