#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

class GridDisplay;

// One column of an EditGrid.
struct GridColumn {
    QString id;     // the name handlers read and write the cells by (need not be unique)
    QString title;  // header text
    int width = -1; // layout units; -1 = the grid's default width, 0 = hidden (still readable)
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    GridDisplay* display = nullptr; // draws the cells instead of their text (not owned)
    QPointer<QWidget> editor;       // the page's control that edits the column (not owned)
    QString requiredText;           // not empty: a row is not accepted with this cell blank
    QStringList requiredOr;         // ... unless one of these columns' cells is filled
    QPointer<QObject> editorHome;   // the control's parent before the grid took it in
    bool editorHadHome = false;
};

// Rows of QVariant values: a Null value and an empty text stay distinct. Each row carries a
// key that stays with the row while rows come and go, so the grid can tell whether a row
// it was working on still exists after a handler ran.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int addColumn(const GridColumn& column);
    GridColumn& column(int pos) { return m_columns[pos]; }
    const GridColumn& column(int pos) const { return m_columns[pos]; }
    int columns() const { return int(m_columns.size()); }
    int findColumn(const QString& id) const; // first column with that id, -1 when none
    void columnChanged(int pos);

    int rows() const { return int(m_rows.size()); }
    void clearRows();
    int appendRow(const QVariantList& values);
    void appendRows(const QList<QVariantList>& rows);
    void removeRowAt(int row);
    QVariant value(int row, int col) const;
    void setValue(int row, int col, const QVariant& value);
    QVariantList rowValues(int row) const;
    void setRowValues(int row, const QVariantList& values);
    quint64 rowKey(int row) const;
    int rowOfKey(quint64 key) const; // -1 when the row is gone
    void setRowFont(int row, const QFont& font);
    std::optional<QFont> rowFont(int row) const;
    // Without a copy, for rows and columns known to be there.
    const QVariant& cell(int row, int col) const { return m_rows[row].values[col]; }
    const QFont* ownFont(int row) const { return m_rows[row].font ? &*m_rows[row].font : nullptr; }
    // Stable sort by one column; Null sorts first, numbers and dates by value.
    void sortRows(int col, Qt::SortOrder order);
    static int compareValues(const QVariant& a, const QVariant& b);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        quint64 key = 0;
        QVariantList values;
        std::optional<QFont> font;
    };
    QVariantList padded(const QVariantList& values) const;

    QList<GridColumn> m_columns;
    QList<Row> m_rows;
    quint64 m_nextKey = 1;
};
