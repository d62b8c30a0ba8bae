/*
 * A table widget that puts a GridView over a GridModel, with a GridDelegate and a tool bar whose
 * five actions call DoAppend, DoEdit, DoRemove, DoAccept and DoCancel. Each column can take an
 * editor widget; the grid reparents it and opens it as a persistent editor on the one row being
 * edited. The grid keeps its own cursor state (m_cursor, m_chosen, m_lastFilled) and copies it
 * into the view's selection model in syncViewCursor, while m_suppressView keeps the view's own
 * signals from feeding back. Editing finishes through DoAccept, which checks the editors and then
 * calls the page's When* handlers through fireEdit; those handlers may cancel, keep editing or
 * reload the grid, so rows are found again by their model keys after every call. Column widths are
 * spread by shares and measured on a zero timer after content changes, or later when a hidden grid
 * is shown.
 */
#include "ui/EditGrid.h"

#include "ui/AnchorLayout.h"
#include "ui/DropDate.h"
#include "ui/GridDelegate.h"
#include "ui/GridDisplay.h"
#include "ui/GridModel.h"
#include "ui/GridToolBar.h"
#include "ui/GridView.h"
#include "ui/Prompt.h"
#include "ui/TextWidthBound.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QMetaProperty>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
// Counts a running edit event for as long as the handler runs, also when it throws.
struct EventScope {
    // Held by reference so that the destructor lowers the grid's own counter; nested handlers
    // raise it to 2 or more, and any value above 0 blocks the Do* methods.
    int& depth;
    explicit EventScope(int& d) : depth(d) { ++depth; }
    ~EventScope() { --depth; }
};

// The text of a number or a date in a cell as GridDisplay::Format writes it, written into
// `buffer` without the formatting machinery; an empty view for any other value.
QStringView gridCellDigits(const QVariant& value, char16_t (&buffer)[24]) {
    // Writes n's digits backwards so they end just before index `at`, padding with zeros to
    // `width`, and returns the first index written. For example n = 7, at = 2, width = 2 writes
    // '7' at 1 and '0' at 0, and returns 0.
    auto digits = [&](qint64 n, int at, int width) { // right-aligned, zero-padded to width
        int i = at;
        do {
            buffer[--i] = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n > 0 || at - i < width);
        return i;
    };
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 n = value.toLongLong();
        // The two lowest values are left to the general formatter, so negating n below cannot
        // overflow.
        if (n <= std::numeric_limits<qint64>::min() + 1)
            return {};
        // Twenty-four places hold the 19 digits of any qint64 and the sign, right-aligned against
        // the end of the buffer.
        int i = digits(n < 0 ? -n : n, 24, 1);
        if (n < 0)
            buffer[--i] = u'-';
        return QStringView(buffer + i, 24 - i);
    }
    case QMetaType::QDate: {
        const QDate d = *static_cast<const QDate*>(value.constData());
        // Only four-digit years fit the fixed ten-character day.month.year layout; other dates
        // fall back to the formatter.
        if (!d.isValid() || d.year() < 1000 || d.year() > 9999)
            return {};
        // The day fills places 0 and 1, the dots go at 2 and 5, the month fills 3 and 4 and the
        // year 6 to 9.
        digits(d.day(), 2, 2);
        buffer[2] = u'.';
        digits(d.month(), 5, 2);
        buffer[5] = u'.';
        digits(d.year(), 10, 4);
        return QStringView(buffer, 10);
    }
    default:
        return {};
    }
}

// Takes the border off an editor before it goes into a cell, both as a QFrame shape and through a
// bool property named "frame" such as QLineEdit's.
void removeFrame(QWidget* w) {
    if (auto* frame = qobject_cast<QFrame*>(w))
        frame->setFrameShape(QFrame::NoFrame);
    // The type check keeps a "frame" property of another type from being written with false.
    const int idx = w->metaObject()->indexOfProperty("frame");
    if (idx >= 0 && w->metaObject()->property(idx).metaType().id() == QMetaType::Bool)
        w->setProperty("frame", false);
}
} // namespace

// ---- Column ----------------------------------------------------------------------------

EditGrid::Column& EditGrid::Column::Edit(QWidget* control) {
    // The grid takes the widget over at once; each Column method returns the same object so that
    // calls can be chained.
    m_grid->takeEditor(m_pos, control);
    return *this;
}

EditGrid::Column& EditGrid::Column::AlignRight() {
    return Align(Qt::AlignRight | Qt::AlignVCenter);
}

EditGrid::Column& EditGrid::Column::Align(Qt::Alignment alignment) {
    // columnChanged lets the view repaint the column with the new alignment.
    m_grid->m_model->column(m_pos).align = alignment;
    m_grid->m_model->columnChanged(m_pos);
    return *this;
}

EditGrid::Column& EditGrid::Column::SetDisplay(GridDisplay& display) {
    m_grid->m_model->column(m_pos).display = &display;
    // A display changes how cells are measured (ContentWidth), so the cached cell widths are
    // dropped and measured again.
    m_grid->m_cellWidths.clear();
    m_grid->m_model->columnChanged(m_pos);
    return *this;
}

// The text is the message checkEditors shows when the column's editor is blank; the column also
// passes when any editor of the ids in `orColumns` is filled.
EditGrid::Column& EditGrid::Column::Required(const QString& text, const QStringList& orColumns) {
    m_grid->m_model->column(m_pos).requiredText = text;
    m_grid->m_model->column(m_pos).requiredOr = orColumns;
    return *this;
}

// ---- construction ----------------------------------------------------------------------

EditGrid::EditGrid(QWidget* parent) : QWidget(parent) {
    // The view gets the grid as its owner as well as its parent; the delegate places the column
    // editors into cells.
    m_model = new GridModel(this);
    m_view = new GridView(this, this);
    m_delegate = new GridDelegate(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited by the view's own triggers, only through the persistent editors that
    // beginEdit opens.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setAlternatingRowColors(false);
    m_view->setSortingEnabled(false);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the same fixed height, the font's height plus 6 pixels.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // A one-pixel minimum lets updateColumnWidths give a column any width down to the 1 pixel it
    // keeps.
    header->setMinimumSectionSize(1);

    m_line = new QFrame(this);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);

    m_toolBar = new GridToolBar(this);
    m_actAppend = m_toolBar->addAction("Neu", this, [this] { DoAppend(); });
    m_actAppend->setToolTip("Neue Zeile anhängen (Einfg)");
    m_actEdit = m_toolBar->addAction("Bearbeiten", this, [this] { DoEdit(); });
    m_actEdit->setToolTip("Zeile bearbeiten (F2)");
    m_actRemove = m_toolBar->addAction("Löschen", this, [this] {
        // Removing acts on a row the user chose, or on the row being edited, not on a cursor the
        // program placed.
        if (m_editing || IsChosen())
            DoRemove();
    });
    m_actRemove->setToolTip("Zeile löschen (Entf)");
    m_actAccept = m_toolBar->addAction("Übernehmen", this, [this] { DoAccept(); });
    m_actAccept->setToolTip("Änderungen übernehmen (Eingabe)");
    m_actCancel = m_toolBar->addAction("Abbrechen", this, [this] { DoCancel(); });
    m_actCancel->setToolTip("Änderungen verwerfen (Esc)");

    // Focus given to the grid goes to the view.
    setFocusProxy(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_line);
    layout->addWidget(m_toolBar);

    // Cursor moves made in the view reach the grid only through viewCurrentRowChanged.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                viewCurrentRowChanged(current.isValid() ? current.row() : -1);
            });
    // Any change of the rows drops the measured widths and schedules one measurement
    // (contentChanged).
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] { contentChanged(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { contentChanged(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { contentChanged(); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int pos) { headerClicked(pos); });
    connect(header, &QHeaderView::sectionResized, this,
            [this](int pos, int oldSize, int newSize) { sectionResized(pos, oldSize, newSize); });
    // The editor the user works in, to go back to when the grid's page is shown again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Finds the open editor that holds the newly focused widget, possibly deep inside it, and
        // records its column for EditorToFocus.
        for (int pos : std::as_const(m_openEditors))
            if (const QWidget* editor = editorFor(pos);
                now && editor && (editor == now || editor->isAncestorOf(now)))
                m_lastEditor = pos;
    });

    updateToolBar();
}

EditGrid::~EditGrid() {
    // The editors belong to the page: close them and hand each one back to the parent it
    // had before the grid took it in, so that the view's destruction cannot delete it.
    // An editor whose former parent is already gone stays a child of the grid and goes
    // with it, as it would have gone with that parent.
    ++m_suppressView;
    // No page handler may run while the grid is torn down, and the raised m_suppressView makes
    // viewCurrentRowChanged ignore the view's signals.
    WhenCreateRow = nullptr;
    WhenInsertRow = nullptr;
    WhenUpdateRow = nullptr;
    WhenRemoveRow = nullptr;
    WhenChangeRow = nullptr;
    m_editing = false;
    m_openEditors.clear();
    m_view->setModel(nullptr);
    for (int pos = 0; pos < m_model->columns(); ++pos) {
        GridColumn& c = m_model->column(pos);
        if (!c.editor)
            continue;
        c.editor->hide();
        if (QWidget* home = qobject_cast<QWidget*>(c.editorHome.data()))
            c.editor->setParent(home);
        else if (!c.editorHadHome)
            c.editor->setParent(nullptr);
        c.editor->hide();
    }
}

// ---- columns ---------------------------------------------------------------------------

EditGrid::Column EditGrid::AddIndex(const QString& id) {
    // An index column has width 0, so it is hidden and never measured; ChosenId and KeepChoice
    // read the id from column 0.
    return AddColumn(id, QString(), 0);
}

EditGrid::Column EditGrid::AddColumn(const QString& id, const QString& title, int width) {
    GridColumn c;
    c.id = id;
    c.title = title;
    c.width = width;
    // m_readBack and m_loadText are indexed by column position and must grow with the model; the
    // user's shares no longer match the column count and are dropped.
    const int pos = m_model->addColumn(c);
    m_readBack.append(QVariant());
    m_loadText.append(QString());
    m_shares.clear();
    updateColumnWidths();
    return Column(this, pos);
}

int EditGrid::GetColumnCount() const {
    return m_model->columns();
}
int EditGrid::FindColumn(const QString& id) const {
    return m_model->findColumn(id);
}

QString EditGrid::GetColumnId(int pos) const {
    // These getters give an empty or zero value for a position out of range, such as the -1
    // FindColumn gives for an unknown id.
    return pos >= 0 && pos < m_model->columns() ? m_model->column(pos).id : QString();
}

QString EditGrid::GetColumnTitle(int pos) const {
    return pos >= 0 && pos < m_model->columns() ? m_model->column(pos).title : QString();
}

int EditGrid::GetColumnWidth(int pos) const {
    return pos >= 0 && pos < m_model->columns() ? m_model->column(pos).width : 0;
}

bool EditGrid::IsColumnVisible(int pos) const {
    // Width 0 hides a column; a negative width means DefaultColumnUnits in updateColumnWidths.
    return pos >= 0 && pos < m_model->columns() && m_model->column(pos).width != 0;
}

Qt::Alignment EditGrid::GetColumnAlign(int pos) const {
    return pos >= 0 && pos < m_model->columns() ? m_model->column(pos).align : Qt::Alignment();
}

GridDisplay* EditGrid::GetColumnDisplay(int pos) const {
    return pos >= 0 && pos < m_model->columns() ? m_model->column(pos).display : nullptr;
}

QWidget* EditGrid::GetEditor(int pos) const {
    return editorFor(pos);
}

QWidget* EditGrid::editorFor(int pos) const {
    return pos >= 0 && pos < m_model->columns() ? m_model->column(pos).editor.data() : nullptr;
}

// Giving the same widget twice does nothing. The former parent is kept, as a guarded pointer, so
// that the destructor can hand the editor back.
void EditGrid::takeEditor(int pos, QWidget* control) {
    if (!control || pos < 0 || pos >= m_model->columns())
        return;
    GridColumn& c = m_model->column(pos);
    if (c.editor == control)
        return;
    c.editorHome = control->parent();
    c.editorHadHome = control->parent() != nullptr;
    control->hide();
    removeFrame(control);
    // The widget now lives, hidden, under the grid until beginEdit opens it in a cell.
    control->setParent(this);
    control->hide();
    c.editor = control;
    updateToolBar();
}

// After the view closes a persistent editor the widget goes back under the grid, hidden, ready for
// the next edit.
void EditGrid::parkEditor(QWidget* control) {
    if (!control)
        return;
    control->hide();
    if (control->parent() != this) {
        control->setParent(this);
        control->hide();
    }
}

// ---- options and tool bar --------------------------------------------------------------

void EditGrid::SetOptions(Options options) {
    m_options = options;
    updateToolBar();
    updateColumnWidths(); // a date column that is edited needs its field's room
}

void EditGrid::ShowToolBar(bool show) {
    m_showToolBar = show;
    updateToolBar();
}

// isHidden reflects updateToolBar's own decision, so this answers correctly even while the grid
// itself is not shown.
bool EditGrid::IsToolBarShown() const {
    return !m_toolBar->isHidden();
}

QList<QAction*> EditGrid::GetToolBarActions() const {
    QList<QAction*> shown;
    if (!IsToolBarShown())
        return shown;
    for (QAction* a : m_toolBar->actions())
        if (a->isVisible())
            shown.append(a);
    return shown;
}

void EditGrid::ColorRows(bool on) {
    m_view->setAlternatingRowColors(on);
}

bool EditGrid::IsColorRows() const {
    return m_view->alternatingRowColors();
}

void EditGrid::updateToolBar() {
    // With no option set there is nothing to show, so both the tool bar and its separator line
    // stay hidden.
    const bool shown = m_showToolBar && m_options != Options();
    m_toolBar->setHidden(!shown);
    m_line->setHidden(!shown);
    m_actAppend->setVisible(m_options & Appending);
    m_actEdit->setVisible(m_options & Editing);
    m_actRemove->setVisible(m_options & Removing);
    m_actAccept->setVisible(m_options & Accepting);
    m_actCancel->setVisible(m_options & Canceling);
    // Editing needs a cursor row; removing needs a chosen row, or an edit in progress, which it
    // cancels.
    const bool row = m_cursor >= 0;
    m_actAppend->setEnabled(!m_editing);
    m_actEdit->setEnabled(!m_editing && row);
    m_actRemove->setEnabled(IsChosen() || m_editing);
    m_actAccept->setEnabled(m_editing);
    m_actCancel->setEnabled(m_editing);
}

// ---- rows by code ----------------------------------------------------------------------

void EditGrid::Clear() {
    // An open edit is dropped without any handler being called.
    if (m_editing) {
        closeEditors();
        m_editing = false;
    }
    ++m_resetCount;
    // Clearing moves the view's current row; the raised counter keeps that from reaching
    // viewCurrentRowChanged.
    ++m_suppressView;
    m_model->clearRows();
    --m_suppressView;
    m_cursor = -1;
    m_chosen = false;
    m_lastFilled = -1;
    m_sortPos = -1;
    m_view->horizontalHeader()->setSortIndicatorShown(false);
    syncViewCursor();
    updateToolBar();
}

int EditGrid::Add(const QVariantList& values) {
    // m_lastFilled is the last row after the append, so this returns the new row's index.
    AddRows({values});
    return m_lastFilled;
}

void EditGrid::AddRows(const QList<QVariantList>& rows) {
    if (rows.isEmpty())
        return;
    ++m_suppressView;
    m_model->appendRows(rows);
    --m_suppressView;
    // GetCurrentRow falls back to this row when there is no cursor, so Set(pos, value) after Add
    // writes into the added row.
    m_lastFilled = GetRowCount() - 1;
}

void EditGrid::Remove(int row) {
    if (row < 0 || row >= GetRowCount())
        return;
    // Removing the edited row closes its editors first, without calling any handler.
    if (m_editing && m_model->rowKey(row) == m_editKey) {
        closeEditors();
        m_editing = false;
    }
    removeRowAt(row);
    updateToolBar();
}

// Removes a row and shifts the stored row indices. With the cursor on 5, removing row 2 moves it
// to 4; removing row 5 itself clears the cursor and the choice.
void EditGrid::removeRowAt(int row) {
    ++m_suppressView;
    m_model->removeRowAt(row);
    --m_suppressView;
    if (m_cursor == row) {
        m_cursor = -1;
        m_chosen = false;
    } else if (m_cursor > row)
        --m_cursor;
    if (m_lastFilled == row)
        m_lastFilled = -1;
    else if (m_lastFilled > row)
        --m_lastFilled;
    syncViewCursor();
}

int EditGrid::GetRowCount() const {
    return m_model->rows();
}

QVariantList EditGrid::GetRow(int row) const {
    // The stored values are overwritten by liveValue, so an edited row reports what its editors
    // show.
    QVariantList values = m_model->rowValues(row);
    for (int pos = 0; pos < values.size(); ++pos)
        values[pos] = liveValue(row, pos);
    return values;
}

QVariant EditGrid::Get(int row, int pos) const {
    return liveValue(row, pos);
}

QVariant EditGrid::Get(int row, const QString& id) const {
    return liveValue(row, m_model->findColumn(id));
}

QVariant EditGrid::Get(int pos) const {
    return Get(GetCurrentRow(), pos);
}
QVariant EditGrid::Get(const QString& id) const {
    return Get(GetCurrentRow(), id);
}

void EditGrid::Set(int row, int pos, const QVariant& value) {
    if (row < 0 || row >= GetRowCount() || pos < 0 || pos >= m_model->columns())
        return;
    // When the cell is shown in an open editor, the editor gets the value and m_readBack and
    // m_loadText are taken anew, so that liveValue and checkEditors treat the value as untyped.
    m_model->setValue(row, pos, value);
    if (isEditorCell(row, pos)) {
        QWidget* editor = editorFor(pos);
        WriteEditor(editor, value);
        m_readBack[pos] = ReadEditor(editor);
        m_loadText[pos] = editor->property("text").toString();
    }
}

void EditGrid::Set(int row, const QString& id, const QVariant& value) {
    Set(row, m_model->findColumn(id), value);
}

void EditGrid::Set(int pos, const QVariant& value) {
    Set(GetCurrentRow(), pos, value);
}
void EditGrid::Set(const QString& id, const QVariant& value) {
    Set(GetCurrentRow(), id, value);
}

void EditGrid::SetRowFont(int row, const QFont& font) {
    m_model->setRowFont(row, font);
}

QFont EditGrid::GetRowFont(int row) const {
    // A row without its own font is drawn in the view's font.
    const std::optional<QFont> f = m_model->rowFont(row);
    return f ? *f : m_view->font();
}

void EditGrid::Sort(int pos, Qt::SortOrder order) {
    // Sorting is refused while a row is edited.
    if (m_editing || pos < 0 || pos >= m_model->columns())
        return;
    // Row keys survive the sort; the cursor and the last filled row are found again by them
    // afterwards.
    const quint64 cursorKey = m_model->rowKey(m_cursor);
    const quint64 lastKey = m_model->rowKey(m_lastFilled);
    ++m_suppressView;
    m_model->sortRows(pos, order);
    --m_suppressView;
    m_cursor = m_model->rowOfKey(cursorKey);
    m_lastFilled = m_model->rowOfKey(lastKey);
    m_sortPos = pos;
    m_sortOrder = order;
    QHeaderView* header = m_view->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(pos, order);
    // Sorting changes the header's indicator and so possibly its size hint, which
    // minimumColumnWidth takes into account.
    updateColumnWidths();
    syncViewCursor();
}

void EditGrid::Sort(const QString& id, Qt::SortOrder order) {
    Sort(m_model->findColumn(id), order);
}

void EditGrid::headerClicked(int pos) {
    // Header clicks sort only when m_headerSorting is set, no row is edited and no handler is
    // running.
    if (!m_headerSorting || m_editing || m_inEditEvent > 0)
        return;
    // A second click on a column sorted ascending sorts it descending; a click on any other
    // column, or on a descending one, sorts ascending.
    const Qt::SortOrder order = m_sortPos == pos && m_sortOrder == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    Sort(pos, order);
}

// ---- cursor ----------------------------------------------------------------------------

std::optional<qint64> EditGrid::ChosenId() const {
    if (!IsChosen())
        return std::nullopt;
    // The id is the value of column 0 of the chosen row, read as a 64-bit integer.
    return Get(m_cursor, 0).toLongLong();
}

// Drops the choice, moves the cursor to the first row whose column 0 equals `id`, which can call
// WhenChangeRow, and marks that row chosen. With no id, or no such row, it returns false and
// nothing stays chosen.
bool EditGrid::KeepChoice(std::optional<qint64> id, bool centre) {
    dropChoice();
    for (int row = 0; id && row < GetRowCount(); ++row)
        if (Get(row, 0).toLongLong() == *id) {
            const quint64 key = m_model->rowKey(row);
            SetCursor(row);
            // The key check finds out whether the handler replaced the rows.
            if (m_cursor < 0 || m_model->rowKey(m_cursor) != key)
                return false; // the row-change handler reloaded the grid
            choose();
            ScrollToCursor(centre);
            return true;
        }
    return false;
}

void EditGrid::choose() {
    // Only a row under the cursor can be chosen.
    if (m_cursor < 0 || m_chosen)
        return;
    m_chosen = true;
    syncViewCursor();
    updateToolBar();
}

void EditGrid::dropChoice() {
    if (!m_chosen)
        return;
    m_chosen = false;
    syncViewCursor();
    updateToolBar();
}

// The cursor row when there is one, else the row Add filled last, else -1.
int EditGrid::GetCurrentRow() const {
    const int rows = GetRowCount();
    if (m_cursor >= 0 && m_cursor < rows)
        return m_cursor;
    if (m_lastFilled >= 0 && m_lastFilled < rows)
        return m_lastFilled;
    return -1;
}

void EditGrid::SetCursor(int row) {
    if (row < 0 || row >= GetRowCount())
        return;
    // Moving off an edited row first accepts it; if the accept fails the row stays in editing, and
    // if the target row vanished the cursor does not move.
    if (m_editing && m_model->rowKey(row) != m_editKey) {
        const quint64 key = m_model->rowKey(row);
        DoAccept();
        row = m_model->rowOfKey(key);
        if (row < 0 || m_editing)
            return;
    }
    placeCursor(row, true);
}

void EditGrid::ScrollToCursor(bool centre) {
    if (m_cursor < 0)
        return;
    m_view->scrollTo(m_model->index(m_cursor, firstVisibleColumn()),
                     centre ? QAbstractItemView::PositionAtCenter
                            : QAbstractItemView::EnsureVisible);
}

// An out-of-range row clears the cursor. WhenChangeRow is called only when `fire` is set and the
// cursor lands on a different row than before, judged by key.
void EditGrid::placeCursor(int row, bool fire) {
    const quint64 oldKey = m_model->rowKey(m_cursor);
    m_cursor = row >= 0 && row < GetRowCount() ? row : -1;
    if (m_cursor < 0 || m_model->rowKey(m_cursor) != oldKey)
        m_chosen = false; // the program put the cursor there, not the user
    syncViewCursor();
    updateToolBar();
    if (fire && m_cursor >= 0 && m_model->rowKey(m_cursor) != oldKey)
        fireChangeRow();
}

void EditGrid::syncViewCursor() {
    QItemSelectionModel* sel = m_view->selectionModel();
    if (!sel)
        return;
    ++m_suppressView;
    // All selection-model calls below are made by the grid itself, so viewCurrentRowChanged must
    // ignore them.
    if (m_cursor >= 0 && m_cursor < GetRowCount()) {
        // Only the row the user chose is shown as chosen (highlighted); a cursor the program
        // placed is marked by the delegate's frame alone.
        const QModelIndex at = m_model->index(m_cursor, firstVisibleColumn());
        if (m_chosen) {
            sel->setCurrentIndex(at,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            sel->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
            sel->clearSelection();
        }
    } else {
        sel->clearCurrentIndex();
        sel->clearSelection();
    }
    --m_suppressView;
    m_view->viewport()->update(); // the cursor's frame spans the whole row
}

// The first column with a non-zero width, or 0 when every column is hidden.
int EditGrid::firstVisibleColumn() const {
    for (int pos = 0; pos < m_model->columns(); ++pos)
        if (m_model->column(pos).width != 0)
            return pos;
    return 0;
}

void EditGrid::viewCurrentRowChanged(int row) {
    // Only moves the user makes in the view get past this check.
    if (m_suppressView > 0 || row == m_cursor)
        return;
    if (m_editing || row < 0) {
        // The cursor stays on the edited row; a lost view cursor is put back.
        syncViewCursor();
        return;
    }
    // WhenLeaveRow can refuse the move; the view's cursor is then put back on the old row.
    if (WhenLeaveRow && !WhenLeaveRow()) {
        ++m_leaveRefusals;
        syncViewCursor();
        return;
    }
    m_cursor = row;
    m_chosen = false; // chosen only by what the view tells chooses (GridView)
    syncViewCursor();
    updateToolBar();
    fireChangeRow();
}

void EditGrid::fireChangeRow() {
    if (WhenChangeRow)
        WhenChangeRow();
}

// ---- editing ---------------------------------------------------------------------------

int EditGrid::GetEditRow() const {
    // -1 while nothing is edited, or when the edited row is gone from the model.
    return m_editing ? m_model->rowOfKey(m_editKey) : -1;
}

bool EditGrid::isEditorCell(int row, int pos) const {
    // True only for a column with an open editor on the row being edited, found by key.
    return m_editing && m_openEditors.contains(pos) && row >= 0 &&
           m_model->rowKey(row) == m_editKey;
}

// An editor that still shows what it read back after loading counts as untouched, and the stored
// cell value is given as it is, so a conversion by the editor does not count as a change. An
// integer cell shown as a text, for example, comes back as the integer until the user types.
QVariant EditGrid::liveValue(int row, int pos) const {
    const QVariant cell = m_model->value(row, pos);
    if (!isEditorCell(row, pos))
        return cell;
    const QVariant shown = ReadEditor(editorFor(pos));
    return shown == m_readBack.value(pos) ? cell : shown;
}

// The value is the widget's USER property, as its meta-object declares it; a widget without one
// reads as an empty QVariant.
QVariant EditGrid::ReadEditor(const QWidget* control) {
    if (!control)
        return QVariant();
    const QMetaProperty p = control->metaObject()->userProperty();
    return p.isValid() ? p.read(control) : QVariant();
}

void EditGrid::WriteEditor(QWidget* control, const QVariant& value) {
    if (!control)
        return;
    const QMetaProperty p = control->metaObject()->userProperty();
    if (p.isValid() && p.isWritable())
        p.write(control, value);
}

// Editors report an input they cannot take through a dynamic "inputError" property; an empty text
// means no error.
QString EditGrid::InputError(const QWidget* control) {
    return control ? control->property("inputError").toString() : QString();
}

// Returns false, with the focus in the offending editor and a message shown, on the first input
// error or the first required column left blank.
bool EditGrid::checkEditors() {
    for (int pos : std::as_const(m_openEditors)) {
        QWidget* editor = editorFor(pos);
        const QString error = InputError(editor);
        // A text that came from the cell and was left alone is kept as it is.
        if (error.isEmpty() || editor->property("text").toString() == m_loadText.value(pos))
            continue;
        // The focus is set before the prompt and again after it closes, so that it ends in the
        // editor the message is about.
        editor->setFocus(Qt::OtherFocusReason);
        Prompt::Exclamation(error);
        editor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A column without an open editor, such as the -1 of an unknown id, counts as blank, as does a
    // value that is only whitespace.
    const auto blank = [this](int pos) {
        const QWidget* editor = pos >= 0 && m_openEditors.contains(pos) ? editorFor(pos) : nullptr;
        return !editor || ReadEditor(editor).toString().trimmed().isEmpty();
    };
    for (int pos : std::as_const(m_openEditors)) {
        const GridColumn& column = m_model->column(pos);
        const QString& required = column.requiredText;
        QWidget* editor = editorFor(pos);
        // The column passes when its text is empty, its editor is filled, or any of its
        // alternative columns is filled.
        if (required.isEmpty() || !blank(pos) ||
            std::any_of(column.requiredOr.cbegin(), column.requiredOr.cend(),
                        [&](const QString& id) { return !blank(m_model->findColumn(id)); }))
            continue;
        editor->setFocus(Qt::OtherFocusReason);
        Prompt::Exclamation(required);
        editor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// True when each open editor shows the value and text recorded in m_created after WhenCreateRow;
// an editor without a record counts as typed in.
bool EditGrid::nothingTyped() const {
    for (int pos : std::as_const(m_openEditors)) {
        const QWidget* editor = editorFor(pos);
        const auto created = m_created.constFind(pos);
        if (created == m_created.cend() || ReadEditor(editor) != created->first ||
            editor->property("text").toString() != created->second)
            return false;
    }
    return true;
}

bool EditGrid::SetEditorValue(const QString& id, const QVariant& value) {
    return SetEditorValue(m_model->findColumn(id), value);
}

bool EditGrid::SetEditorValue(int pos, const QVariant& value) {
    if (!m_editing || !m_openEditors.contains(pos))
        return false;
    // m_readBack is left as it was, so liveValue reports a value written here as typed, unless it
    // equals what was read back.
    WriteEditor(editorFor(pos), value);
    return true;
}

// m_snapshot holds the row as stored, for a cancel or a refused update. Editors are opened for
// every visible column that has one.
void EditGrid::beginEdit(int row, bool isNew, int focusPos) {
    m_editing = true;
    m_editIsNew = isNew;
    m_editKey = m_model->rowKey(row);
    m_snapshot = m_model->rowValues(row);
    m_openEditors.clear();
    m_lastEditor = -1;
    QWidget* first = nullptr;
    for (int pos = 0; pos < m_model->columns(); ++pos) {
        QWidget* editor = editorFor(pos);
        if (!editor || m_model->column(pos).width == 0)
            continue;
        m_view->openPersistentEditor(m_model->index(row, pos));
        // The delegate decides whether the editor goes into the cell; only an editor placed in the
        // viewport counts as open.
        if (editor->parent() != m_view->viewport())
            continue; // the view did not take it
        m_openEditors.append(pos);
        WriteEditor(editor, m_model->value(row, pos));
        m_readBack[pos] = ReadEditor(editor);
        m_loadText[pos] = editor->property("text").toString();
        const bool takesFocus = editor->isEnabled() && editor->focusPolicy() != Qt::NoFocus;
        // The first editor that takes focus gets it, unless the editor of focusPos takes focus
        // too.
        if (takesFocus && (!first || pos == focusPos))
            first = editor;
    }
    const bool toColumn = m_openEditors.contains(focusPos);
    m_view->scrollTo(m_model->index(row, toColumn ? focusPos : firstVisibleColumn()));
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    updateToolBar();
}

// The editor the user last worked in, when it is still open and takes focus, else the first open
// editor that does.
QWidget* EditGrid::EditorToFocus() const {
    if (!m_editing)
        return nullptr;
    const auto takes = [](const QWidget* e) {
        return e && e->isEnabled() && (e->focusPolicy() != Qt::NoFocus || e->focusProxy());
    };
    if (m_openEditors.contains(m_lastEditor) && takes(editorFor(m_lastEditor)))
        return editorFor(m_lastEditor);
    for (int pos : std::as_const(m_openEditors))
        if (takes(editorFor(pos)))
            return editorFor(pos);
    return nullptr;
}

// Moves the focus through the open editors in the order their columns show on screen, wrapping at
// both ends. It returns true while editing even when no editor takes focus, so that the key is
// used up.
bool EditGrid::focusNextEditor(bool next) {
    if (!m_editing)
        return false;
    // The editors that take the focus, in the order their columns show.
    QList<int> order;
    for (int pos : std::as_const(m_openEditors)) {
        const QWidget* editor = editorFor(pos);
        if (editor && editor->isEnabled() &&
            (editor->focusPolicy() != Qt::NoFocus || editor->focusProxy()))
            order.append(pos);
    }
    const QHeaderView* header = m_view->horizontalHeader();
    std::sort(order.begin(), order.end(),
              [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
    if (order.isEmpty())
        return true; // the focus stays in the grid
    const QWidget* focus = QApplication::focusWidget();
    int at = -1;
    for (int i = 0; i < order.size(); ++i) {
        const QWidget* editor = editorFor(order[i]);
        if (focus && (focus == editor || editor->isAncestorOf(focus)))
            at = i;
    }
    const int n = int(order.size());
    // With three editors and the focus in the last (at 2), next goes to (2 + 1) % 3 = 0; back from
    // the first goes to (0 + 2) % 3 = 2. With the focus outside them, next starts at the first and
    // back at the last.
    const int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    m_view->scrollTo(m_model->index(GetEditRow(), order[to]));
    editorFor(order[to])->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void EditGrid::closeEditors() {
    const QWidget* focus = QApplication::focusWidget();
    // When the focus is inside the grid it moves to the view, so it is not lost with the editor
    // that is hidden.
    const bool hadFocus = focus && isAncestorOf(focus);
    const int row = m_model->rowOfKey(m_editKey);
    for (int pos : std::as_const(m_openEditors)) {
        // When the row is gone there is no cell to close, but the editor is still parked.
        if (row >= 0)
            m_view->closePersistentEditor(m_model->index(row, pos));
        parkEditor(editorFor(pos));
    }
    m_openEditors.clear();
    if (hadFocus)
        m_view->setFocus(Qt::OtherFocusReason);
}

// Runs one handler with fresh cancel and keep flags and returns whether it called a Cancel*
// method. The outer flags are saved and put back, so a handler that fires another edit does not
// change the outer result.
bool EditGrid::fireEdit(const std::function<void()>& handler, bool* keep) {
    if (!handler)
        return false;
    const bool outerCancel = m_cancel;
    const bool outerKeep = m_keepEditing;
    m_cancel = false;
    m_keepEditing = false;
    {
        EventScope scope(m_inEditEvent);
        handler();
    }
    const bool cancelled = m_cancel;
    if (keep)
        *keep = m_keepEditing;
    m_cancel = outerCancel;
    m_keepEditing = outerKeep;
    return cancelled;
}

void EditGrid::CancelInsert() {
    // Outside a handler this does nothing; all three Cancel* methods set the same flag.
    if (m_inEditEvent > 0)
        m_cancel = true;
}

void EditGrid::CancelUpdate() {
    if (m_inEditEvent > 0)
        m_cancel = true;
}

void EditGrid::CancelRemove() {
    if (m_inEditEvent > 0)
        m_cancel = true;
}

// Makes DoAccept reopen the editors with what was typed, unless the handler also cancelled.
void EditGrid::KeepEditing() {
    if (m_inEditEvent > 0)
        m_keepEditing = true;
}

bool EditGrid::DoAppend() {
    // Appending is refused inside a handler, and while the edited row cannot be accepted.
    if (!(m_options & Appending) || m_inEditEvent > 0)
        return false;
    if (m_editing) {
        DoAccept();
        if (m_editing)
            return false; // the edited row was not accepted
    }
    ++m_suppressView;
    const int row = m_model->appendRow(QVariantList());
    --m_suppressView;
    const quint64 key = m_model->rowKey(row);
    // Moving onto the new row calls WhenChangeRow, which may reload the grid; the row is then
    // found again by key.
    placeCursor(row, true);
    const int now = m_model->rowOfKey(key);
    if (now < 0)
        return false; // the row-change handler reloaded the grid
    beginEdit(now, true);
    // WhenCreateRow can fill the new row's editors, cancel the edit or start another one; only an
    // edit still on the new row goes on.
    if (WhenCreateRow)
        WhenCreateRow();
    if (!m_editing || m_editKey != key)
        return false;
    // What the new row's editors show before the user types: what the page put there counts
    // as nothing typed.
    m_created.clear();
    for (int pos : std::as_const(m_openEditors)) {
        const QWidget* editor = editorFor(pos);
        m_created.insert(pos, {ReadEditor(editor), editor->property("text").toString()});
    }
    if (m_openEditors.isEmpty())
        return DoAccept(); // nothing to type: the new row is accepted at once
    return true;
}

bool EditGrid::DoEdit() {
    // Edits the cursor row; with no cursor StartEdit refuses.
    return StartEdit(m_cursor);
}

bool EditGrid::StartEdit(int row, int pos) {
    if (!(m_options & Editing) || m_inEditEvent > 0 || row < 0 || row >= GetRowCount())
        return false;
    // Editing needs at least one visible column with an editor.
    bool anyEditor = false;
    for (int pos = 0; pos < m_model->columns(); ++pos)
        anyEditor = anyEditor || (editorFor(pos) && m_model->column(pos).width != 0);
    if (!anyEditor)
        return false;
    const quint64 key = m_model->rowKey(row);
    // A row already in editing counts as started; another edited row must be accepted first.
    if (m_editing) {
        if (m_editKey == key)
            return true;
        DoAccept();
        if (m_editing)
            return false;
    }
    row = m_model->rowOfKey(key);
    if (row < 0)
        return false;
    // The row is looked up again after each step, because the accept and WhenChangeRow can both
    // replace or reorder the rows.
    placeCursor(row, true);
    row = m_model->rowOfKey(key);
    if (row < 0 || m_editing)
        return false; // the row-change handler reloaded the grid or began an edit
    beginEdit(row, false, pos);
    return true;
}

bool EditGrid::DoAccept() {
    if (!m_editing || m_inEditEvent > 0)
        return false;
    // A new row whose editors still show what WhenCreateRow left is dropped as if cancelled, and
    // the call returns false.
    if (m_editIsNew && !m_openEditors.isEmpty() && nothingTyped()) {
        DoCancel(); // a new row left as it came stores nothing
        return false;
    }
    if (!checkEditors())
        return false; // the row stays in editing
    const quint64 key = m_editKey;
    const int row = m_model->rowOfKey(key);
    const bool isNew = m_editIsNew;
    const QVariantList before = m_snapshot;
    // The row's values with what the open editors show in place of the stored cells.
    QVariantList values = m_model->rowValues(row);
    for (int pos : std::as_const(m_openEditors))
        values[pos] = liveValue(row, pos);
    // WhenAcceptRow runs only for a new or changed row; refusing keeps the editors open with what
    // was typed. m_accepting marks the call for the time it runs.
    if (row >= 0 && (isNew || values != before) && WhenAcceptRow) {
        m_accepting = true;
        const bool goOn = WhenAcceptRow(isNew);
        m_accepting = false;
        if (!goOn || !m_editing || m_model->rowOfKey(key) != row)
            return false; // the row stays in editing with what was typed
    }
    closeEditors();
    m_editing = false;
    if (row < 0) {
        updateToolBar();
        return false;
    }
    // The values are stored before WhenInsertRow or WhenUpdateRow runs, so that the handler reads
    // them from the model.
    m_model->setRowValues(row, values);
    updateToolBar();

    if (!isNew && values == before)
        return true; // nothing changed: no update event
    bool keep = false;
    // A cancel takes precedence over KeepEditing; a handler that removes or reloads the row ends
    // the edit as it stands.
    const bool refused = fireEdit(isNew ? WhenInsertRow : WhenUpdateRow, &keep);
    const int now = m_model->rowOfKey(key);
    if (now >= 0 && keep && !refused) {
        // Not stored: what was typed goes back into the editors; a cancel puts back `before`.
        m_model->setRowValues(now, values);
        beginEdit(now, isNew);
        m_snapshot = before;
        return false;
    }
    if (now < 0 || !refused)
        return !refused; // accepted, or the handler reloaded the grid
    if (isNew) {
        removeRowAt(now);
        // A refused insert drops the new row and moves the cursor to the row above it: with five
        // rows and the new row at 4, the count becomes 4 and the cursor goes to min(4, 4) - 1 = 3;
        // a new row at 0 leaves no cursor.
        placeCursor(std::min(now, GetRowCount()) - 1, true);
    } else {
        m_model->setRowValues(now, before);
    }
    updateToolBar();
    return false;
}

bool EditGrid::DoCancel() {
    if (!m_editing || m_inEditEvent > 0)
        return false;
    // A new row is removed and the cursor goes to the row above it; an existing row gets back the
    // values from the snapshot. No handler is called.
    const int row = m_model->rowOfKey(m_editKey);
    const bool isNew = m_editIsNew;
    closeEditors();
    m_editing = false;
    if (row >= 0) {
        if (isNew) {
            removeRowAt(row);
            placeCursor(std::min(row, GetRowCount()) - 1, true);
        } else {
            m_model->setRowValues(row, m_snapshot);
        }
    }
    updateToolBar();
    return true;
}

bool EditGrid::DoRemove() {
    if (!(m_options & Removing) || m_inEditEvent > 0)
        return false;
    // An edit in progress is cancelled first; when it was a new row, that cancel is the whole
    // removal.
    if (m_editing) {
        const bool wasNew = m_editIsNew;
        DoCancel();
        if (wasNew)
            return true; // removing a row not yet inserted just drops it
    }
    if (m_cursor < 0)
        return false;
    const quint64 key = m_model->rowKey(m_cursor);
    // WhenRemoveRow can refuse with CancelRemove or reload the grid; the row is then left alone.
    const bool refused = fireEdit(WhenRemoveRow);
    const int now = m_model->rowOfKey(key);
    if (now < 0 || refused)
        return false; // reloaded by the handler, or refused
    removeRowAt(now);
    // The cursor goes to the row that followed the removed one, or to the new last row: removing
    // row 4 of 5 puts it on min(4, 3) = 3.
    placeCursor(std::min(now, GetRowCount() - 1), true);
    updateToolBar();
    return true;
}

// ---- column widths ---------------------------------------------------------------------

void EditGrid::updateColumnWidths() {
    // Setting widths fires sectionResized and can lead back here; the flag keeps those calls from
    // counting as the user's resize or from starting another round.
    if (m_settingWidths)
        return;
    m_settingWidths = true;
    const int columns = std::max(0, m_model->columns());
    QList<double> shares(columns, 0.0);
    for (int pos = 0; pos < columns; ++pos) {
        const int w = m_model->column(pos).width;
        if (w != 0)
            shares[pos] =
                m_shares.size() == columns ? m_shares[pos] : (w < 0 ? DefaultColumnUnits : w);
        m_view->setColumnHidden(pos, shares[pos] <= 0);
    }
    // A grid that is not shown is measured when it is shown: a long list on a page in the
    // background would otherwise hold up every reload of it, and the captions of the empty
    // ones as well.
    if (!isVisible()) {
        m_widthsOnShow = true;
        m_settingWidths = false;
        return;
    }
    m_widthsOnShow = false;
    // Minimum widths are measured only for visible columns.
    QList<int> least(columns, 0);
    for (int pos = 0; pos < columns; ++pos)
        if (shares[pos] > 0)
            least[pos] = minimumColumnWidth(pos);

    QList<int> px(columns, 0);
    const int avail = m_view->viewport()->width();
    if (avail > 0) {
        // The columns share the width; one whose share is narrower than its contents takes
        // what it needs, and the others share the rest, until every column has its room.
        QList<bool> atLeast(columns, false);
        bool again = true;
        // Each round fixes at least one more column at its minimum or stops, so the loop ends.
        // With 300 pixels, shares 1, 1, 1 and minimums 50, 150, 50, the middle one gets 100 < 150
        // and is fixed; the other two then share 150 into 75 each, which is enough.
        while (again) {
            again = false;
            double total = 0;
            int rest = avail;
            for (int pos = 0; pos < columns; ++pos) {
                if (atLeast[pos])
                    rest -= least[pos];
                else
                    total += shares[pos];
            }
            for (int pos = 0; pos < columns; ++pos) {
                if (shares[pos] <= 0 || atLeast[pos])
                    continue;
                // When nothing is left to share, every column that is still free falls to its
                // minimum in the next round.
                const double share = total > 0 && rest > 0 ? rest * shares[pos] / total : 0;
                if (share < least[pos]) {
                    atLeast[pos] = true;
                    again = true;
                }
            }
        }
        double total = 0;
        int rest = avail;
        int lastShared = -1;
        for (int pos = 0; pos < columns; ++pos) {
            if (atLeast[pos])
                rest -= least[pos];
            else if (shares[pos] > 0) {
                total += shares[pos];
                lastShared = pos;
            }
        }
        int used = 0;
        for (int pos = 0; pos < columns; ++pos) {
            if (shares[pos] <= 0)
                continue;
            if (atLeast[pos])
                px[pos] = least[pos];
            else if (pos == lastShared)
                px[pos] = std::max(least[pos], rest - used);
            else
                px[pos] = std::max(least[pos], int(std::lround(rest * shares[pos] / total)));
            if (!atLeast[pos])
                used += px[pos];
        }
    } else {
        // A viewport without width yet has nothing to divide; each share is then scaled by
        // AnchorLayout::zoom(), but never below the column's minimum.
        for (int pos = 0; pos < columns; ++pos)
            if (shares[pos] > 0)
                px[pos] =
                    std::max(least[pos], int(std::lround(shares[pos] * AnchorLayout::zoom())));
    }
    for (int pos = 0; pos < columns; ++pos)
        if (shares[pos] > 0)
            m_view->setColumnWidth(pos, std::max(1, px[pos]));
    m_settingWidths = false;
}

// The widest cell of each column is cached in m_cellWidths, and contentChanged or SetDisplay clear
// it; the result is the largest of the cell width, the header's size hint, a date editor's need
// and 1.
int EditGrid::minimumColumnWidth(int pos) {
    const int columns = std::max(0, m_model->columns());
    if (m_cellWidths.size() != columns) {
        // The widest text of each column in its rows' fonts, with the cell's margins. Laying
        // out every cell's text would take long in a long list; each text's width has a bound
        // (TextWidthBound) instead, and the texts are laid out from the highest bound down
        // until no bound left lies above the widest text laid out. A text without a bound and
        // a cell of a column with its own display are measured as they come.
        m_cellWidths = QList<int>(columns, 0);
        const QStyle* st = m_view->style();
        // Twice the focus frame margin plus a pixel, for both sides, and one more pixel for the
        // grid line when it is drawn.
        const int margins =
            2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) +
            (m_view->showGrid() ? 1 : 0);
        const QFont plainFont = m_view->font();
        const QFontMetricsF plain(plainFont);
        // Measures one cell in its row's font; a column with a display is measured by that
        // display, and a result of zero or less is ignored.
        auto measure = [&](int row, int c) {
            const QFont* font = m_model->ownFont(row);
            const QFontMetricsF own = font ? QFontMetricsF(*font) : plain;
            const QVariant& value = m_model->cell(row, c);
            const GridDisplay* display = m_model->column(c).display;
            // Rounded up, and a pixel for the text layout's rounding.
            const int w =
                display ? display->ContentWidth(own, value)
                        : int(std::ceil(own.horizontalAdvance(GridDisplay::Format(value)))) + 1;
            if (w > 0)
                m_cellWidths[c] = std::max(m_cellWidths[c], w + margins);
        };
        TextWidthBound plainBound(plainFont);
        std::vector<std::pair<QFont, std::unique_ptr<TextWidthBound>>> ownBounds;
        // One bound per distinct font, shared by all the rows that use it; rows without their own
        // font use the view's font.
        auto boundOf = [&](const QFont* font) -> TextWidthBound& {
            if (!font)
                return plainBound;
            for (auto& [f, bound] : ownBounds)
                if (f == *font)
                    return *bound;
            ownBounds.emplace_back(*font, std::make_unique<TextWidthBound>(*font));
            return *ownBounds.back().second;
        };
        // A scratch buffer that gridCellDigits writes into for each number or date cell.
        char16_t digits[24];
        // Per column: the cells still to measure, by their bound.
        std::vector<std::vector<std::pair<qreal, int>>> waiting(columns);
        for (int row = 0; row < m_model->rows(); ++row) {
            TextWidthBound& bound = boundOf(m_model->ownFont(row));
            for (int c = 0; c < columns; ++c) {
                const GridColumn& column = m_model->column(c);
                if (column.width == 0)
                    continue;
                const QVariant& value = m_model->cell(row, c);
                // A bound below zero means the cell is measured at once; a column with a display
                // is always measured that way.
                qreal most = -1;
                if (column.display)
                    most = -1;
                else if (value.metaType().id() == QMetaType::QString)
                    most = bound(*static_cast<const QString*>(value.constData()));
                else if (const QStringView text = gridCellDigits(value, digits); !text.isEmpty())
                    most = bound(text);
                else
                    most = bound(GridDisplay::Format(value));
                if (most < 0)
                    measure(row, c);
                else
                    waiting[c].emplace_back(most, row);
            }
        }
        for (int c = 0; c < columns; ++c) {
            std::vector<std::pair<qreal, int>>& cells = waiting[c];
            // A max-heap keyed by bound, so the front always holds the cell whose text could be
            // the widest.
            std::make_heap(cells.begin(), cells.end());
            // A text repeated in many rows (a sex, a department) is measured once per font.
            QSet<QPair<QString, QString>> measured;
            // The loop stops as soon as no cell left can pass the widest one measured. With a
            // widest cell of 80, margins of 10 and a top bound of 68.2, the test gives 69 + 1 + 10
            // = 80, which is not above 80, so every remaining cell is skipped.
            while (!cells.empty() &&
                   int(std::ceil(cells.front().first)) + 1 + margins > m_cellWidths[c]) {
                std::pop_heap(cells.begin(), cells.end());
                const int row = cells.back().second;
                cells.pop_back();
                const QFont* font = m_model->ownFont(row);
                // The text and the font key identify a measurement; the view's font has an empty
                // key.
                const QPair<QString, QString> seen(GridDisplay::Format(m_model->cell(row, c)),
                                                   font ? font->key() : QString());
                if (!measured.contains(seen)) {
                    measured.insert(seen);
                    measure(row, c);
                }
            }
        }
    }
    // The header's hint keeps the caption readable even when every cell is narrower.
    const int header = m_view->horizontalHeader()->sectionSizeHint(pos);
    // A date column that is edited in the grid is as wide as its field needs to show a date
    // whole while it is typed.
    int editor = 0;
    // Only a DropDate editor widens the column, and only when the options allow rows to be added
    // or edited.
    if (const auto* date = qobject_cast<const DropDate*>(editorFor(pos));
        date && (m_options & (Appending | Editing)))
        editor = date->wholeDateWidth();
    return std::max({1, header, m_cellWidths.value(pos), editor});
}

void EditGrid::contentChanged() {
    // The cache is dropped on every change; the width pass runs once on the next turn of the event
    // loop, however many signals came first.
    m_cellWidths.clear();
    if (m_widthsPending)
        return;
    // Measured once when the filling is done, not once per row added.
    m_widthsPending = true;
    QTimer::singleShot(0, this, [this] {
        m_widthsPending = false;
        updateColumnWidths();
    });
}

void EditGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up a width pass skipped while the grid was not visible.
    if (m_widthsOnShow)
        updateColumnWidths();
}

// Only resizes the user makes count; the grid's own setColumnWidth calls arrive while
// m_settingWidths is set.
void EditGrid::sectionResized(int, int, int) {
    if (m_settingWidths)
        return;
    // The user moved a column border: the new widths become the shares.
    const int columns = m_model->columns();
    m_shares = QList<double>(columns, 0.0);
    // Hidden columns keep a share of 0; AddColumn drops these shares again, since the count no
    // longer matches.
    for (int pos = 0; pos < columns; ++pos)
        if (m_model->column(pos).width != 0)
            m_shares[pos] = std::max(1, m_view->columnWidth(pos));
}

QWidget* EditGrid::GetToolBar() const {
    return m_toolBar;
}

QTableView* EditGrid::GetView() const {
    return m_view;
}
