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
        if (m_rowChosen)
            m_grid->DoRemove();
        event->accept();
        return;
    }
    if (plain && key == Qt::Key_F2) {
        m_grid->DoEdit();
        event->accept();
        return;
    }
    const int cursor = m_grid->GetCursor();
    QTableView::keyPressEvent(event);
    m_grid->syncViewCursor();
    if (m_grid->GetCursor() != cursor || key == Qt::Key_Up || key == Qt::Key_Down ||
        key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home ||
        key == Qt::Key_End)
        m_rowChosen = true;
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        event->accept(); // a click beside the rows keeps the cursor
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
    QTableView::mousePressEvent(event);
    m_grid->syncViewCursor();
    m_rowChosen = true;
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (m_grid->IsEditing()) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
    m_grid->syncViewCursor();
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
    m_grid->StartEdit(index.row());
}

void GridView::focusInEvent(QFocusEvent* event) {
    // QAbstractItemView would place a cursor on the first row here; the grid's cursor is
    // placed only by the user's choice or by code.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // The focus that Tab or the program brings (a click on a tab) chooses no row; coming back
    // from a message box or a menu keeps the choice.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::MouseFocusReason)
        m_rowChosen = false;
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
