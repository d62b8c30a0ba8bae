/*
 * Holds grid columns and rows of QVariant values and presents them to Qt views as a flat table.
 * Each change is wrapped in begin/end calls or announced by dataChanged, so views and persistent
 * indexes stay in step. Each row is padded or cut to the column count when it is stored. Each row
 * also takes a key from a counter that starts at 1 and only grows, so 0 can stand for no row.
 * Sorting moves whole rows and carries persistent indexes along with them.
 */
#include "ui/GridModel.h"

#include "ui/GridDisplay.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <numeric>

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::addColumn(const GridColumn& column) {
    const int pos = columns();
    // A new column always goes last, and each existing row gets a Null cell, so each row keeps
    // exactly one value per column.
    beginInsertColumns(QModelIndex(), pos, pos);
    m_columns.append(column);
    for (Row& r : m_rows)
        r.values.append(QVariant());
    endInsertColumns();
    return pos;
}

int GridModel::findColumn(const QString& id) const {
    for (int i = 0; i < columns(); ++i)
        if (m_columns[i].id == id)
            return i;
    return -1;
}

void GridModel::columnChanged(int pos) {
    emit headerDataChanged(Qt::Horizontal, pos, pos);
    // With no rows there is no valid index for the range, so only the header is announced.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, pos), index(rows() - 1, pos));
}

void GridModel::clearRows() {
    // A reset drops every row at once; the key counter is not reset, so old keys never match new
    // rows.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QVariantList GridModel::padded(const QVariantList& values) const {
    // With 3 columns, [a,b,c,d] becomes [a,b,c] and [a] becomes [a,Null,Null].
    QVariantList v = values.mid(0, columns());
    while (v.size() < columns())
        v.append(QVariant());
    return v;
}

int GridModel::appendRow(const QVariantList& values) {
    const int row = rows();
    appendRows({values});
    return row;
}

void GridModel::appendRows(const QList<QVariantList>& rows) {
    // An empty list returns early, since beginInsertRows needs last >= first.
    if (rows.isEmpty())
        return;
    const int first = this->rows();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    for (const QVariantList& values : rows)
        m_rows.append({m_nextKey++, padded(values), std::nullopt});
    endInsertRows();
}

void GridModel::removeRowAt(int row) {
    // Out-of-range rows are ignored without notice, and so are out-of-range cells in the accessors
    // below.
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

QVariant GridModel::value(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= columns())
        return QVariant();
    return m_rows[row].values[col];
}

void GridModel::setValue(int row, int col, const QVariant& value) {
    if (row < 0 || row >= rows() || col < 0 || col >= columns())
        return;
    m_rows[row].values[col] = value;
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

QVariantList GridModel::rowValues(int row) const {
    if (row < 0 || row >= rows())
        return QVariantList();
    return m_rows[row].values;
}

void GridModel::setRowValues(int row, const QVariantList& values) {
    if (row < 0 || row >= rows())
        return;
    // Replacing values keeps the row's key and font.
    m_rows[row].values = padded(values);
    if (columns() > 0)
        emit dataChanged(index(row, 0), index(row, columns() - 1));
}

quint64 GridModel::rowKey(int row) const {
    // A missing row gives key 0, which rowOfKey always answers with -1.
    return row >= 0 && row < rows() ? m_rows[row].key : 0;
}

int GridModel::rowOfKey(quint64 key) const {
    if (key == 0)
        return -1;
    // A linear search, because positions change with every insert, removal and sort.
    for (int i = 0; i < rows(); ++i)
        if (m_rows[i].key == key)
            return i;
    return -1;
}

void GridModel::setRowFont(int row, const QFont& font) {
    if (row < 0 || row >= rows())
        return;
    m_rows[row].font = font;
    // Only FontRole is announced, so views refresh the font without rereading the values.
    if (columns() > 0)
        emit dataChanged(index(row, 0), index(row, columns() - 1), {Qt::FontRole});
}

std::optional<QFont> GridModel::rowFont(int row) const {
    if (row < 0 || row >= rows())
        return std::nullopt;
    return m_rows[row].font;
}

namespace {
// Bool counts as a number, so true compares equal to 1 and false to 0.
bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
} // namespace

int GridModel::compareValues(const QVariant& a, const QVariant& b) {
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    // Null sorts before any value: in ascending order empty cells come first.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    // Mixed numeric types compare as doubles: Int 2 sorts before Double 2.5.
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Dates compare as dates only against dates; a QDate against a QDateTime falls through to
    // text.
    if (a.metaType().id() == QMetaType::QDate && b.metaType().id() == QMetaType::QDate) {
        const QDate x = a.toDate();
        const QDate y = b.toDate();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Any other pair compares by formatted text in the user's locale, so a number against a string
    // compares texts, not values.
    return QString::localeAwareCompare(GridDisplay::Format(a), GridDisplay::Format(b));
}

void GridModel::sortRows(int col, Qt::SortOrder order) {
    // With fewer than 2 rows there is nothing to move, and no layout signals are sent.
    if (col < 0 || col >= columns() || rows() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> order_(rows());
    // The sort permutes row positions rather than the rows themselves; std::stable_sort keeps
    // equal cells in their old order in both directions, because descending flips the test rather
    // than the result.
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](int x, int y) {
        const int c = compareValues(m_rows[x].values[col], m_rows[y].values[col]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QList<Row> sorted;
    sorted.reserve(rows());
    // newRowOf maps old position to new: an order of [1,0,2] gives newRowOf[1]=0 and
    // newRowOf[0]=1.
    QList<int> newRowOf(rows());
    for (int i = 0; i < order_.size(); ++i) {
        sorted.append(m_rows[order_[i]]);
        newRowOf[order_[i]] = i;
    }
    m_rows = sorted;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(newRowOf[i.row()], i.column()));
    // Each persistent index moves to its row's new position in the same column, so selection and
    // current rows follow their data.
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : rows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows() || index.column() >= columns())
        return QVariant();
    const Row& r = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return GridDisplay::Format(r.values[index.column()]);
    case Qt::EditRole:
        // EditRole gives the raw value, so Null and an empty text stay distinct, while DisplayRole
        // gives Format's text.
        return r.values[index.column()];
    case Qt::TextAlignmentRole:
        return int(m_columns[index.column()].align);
    case Qt::FontRole:
        // A row without its own font gives an invalid variant, and the view then uses its default
        // font.
        return r.font ? QVariant(*r.font) : QVariant();
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has content; the vertical header gets nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable the view's own edit triggers open no editors on these cells.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
