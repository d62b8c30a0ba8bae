/*
 * Ties a view to the EditGrid that holds the cells. To paint, it asks the grid whether a cell lies
 * under an editor, which GridDisplay draws the column, and where the program's cursor is. To edit,
 * it borrows the column's control from the grid and returns it in destroyEditor. The view installs
 * this delegate as an event filter on each editor, and that filter turns Enter and Esc into the
 * grid's DoAccept and DoCancel.
 */
#include "ui/GridDelegate.h"

#include "ui/EditGrid.h"
#include "ui/GridDisplay.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

GridDelegate::GridDelegate(EditGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Only the style's item panel is drawn here, so selection and focus colours still show around
    // the control.
    if (m_grid->isEditorCell(index.row(), index.column())) {
        // The editor covers the cell: only the background shows around it.
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    if (GridDisplay* display = m_grid->GetColumnDisplay(index.column())) {
        painter->save();
        // The display gets the raw EditRole value and formats it itself, so it does not use the
        // model's DisplayRole text.
        display->Paint(*painter, opt, index.data(Qt::EditRole));
        painter->restore();
    } else {
        // The base runs initStyleOption itself, so it gets the untouched option.
        QStyledItemDelegate::paint(painter, option, index);
    }
    // This is drawn after the content, so the dotted lines sit on top; the row the user chose gets
    // no such mark.
    if (index.row() == m_grid->GetCursor() && !m_grid->IsChosen() && !m_grid->IsEditing()) {
        // The cursor the program placed: marked, but not highlighted as a row the user chose.
        painter->save();
        QPen pen(opt.palette.color(QPalette::Active, QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        const QRect r = option.rect;
        // The top and bottom edges of each cell in the row join into a dotted frame around the
        // row.
        painter->drawLine(r.left(), r.top(), r.right(), r.top());
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->restore();
    }
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    QWidget* editor = m_grid->editorFor(index.column());
    // A column without a control yields null, and the view then opens no editor; with a control,
    // the control moves into the view's viewport so it can sit over the cell.
    if (editor)
        editor->setParent(parent);
    return editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex&) const {
    // Never deleted: the control goes back to the grid until the next edit.
    m_grid->parkEditor(editor);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    // The editor covers the whole cell rect, with no margins.
    editor->setGeometry(option.rect);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    Q_UNUSED(object);
    // Only Enter and Esc end an edit; focus changes and Tab commit nothing.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        // Every other key, Tab included, goes to the editor untouched.
        if (!enter && !escape)
            return false;
        // Accepting ShortcutOverride keeps Enter and Esc from firing window shortcuts, so the
        // KeyPress that follows reaches this filter.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (enter)
            m_grid->DoAccept();
        else
            m_grid->DoCancel();
        return true;
    }
    // The base filter is never called, so its commit on focus loss or Tab never happens.
    return false;
}
