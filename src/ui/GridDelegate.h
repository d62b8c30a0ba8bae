#pragma once

#include <QStyledItemDelegate>

class EditGrid;

// Paints the cells of an EditGrid (through a column's GridDisplay where it has one) and
// lends the page's own controls to the view as editors of the row being edited.
//
// The editors are never deleted here: destroyEditor hands the control back to the grid,
// which hides it and keeps it as its own child until the next edit. Values pass between
// cells and editors only through the grid, never through setEditorData/setModelData, and
// leaving an editor (focus loss) commits nothing: Enter accepts the row, Esc cancels it.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(EditGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    EditGrid* m_grid;
};
