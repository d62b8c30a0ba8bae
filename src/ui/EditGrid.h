#pragma once

#include <optional>

#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class GridDelegate;
class GridDisplay;
class GridModel;
class GridToolBar;
class GridView;
class QAction;
class QFrame;
class QTableView;

// The editable grid of the program: rows of values under columns with an id, a title, a
// width, an alignment, an optional display and an optional editor, with a tool bar at the
// bottom edge for the permitted operations.
//
// Columns
//   AddIndex("ID") adds the hidden index column; grids without it simply leave it out.
//   AddColumn(id, title, width) returns a Column to set the editor, alignment and display.
//   Widths are layout units and act as shares: the visible columns fill the grid's width
//   in proportion to their widths (DefaultWidth = DefaultColumnUnits). Width 0 hides a
//   column; its cells stay readable and writable. A visible column is never narrower than
//   its header caption and its widest cell: the others share what is left, and where even
//   that is too little the grid scrolls sideways. Ids need not be unique: Get/Set by id
//   address the first column with that id, by position any column.
//
// Values
//   Cells hold QVariant values as given: a Null value and an empty text stay distinct.
//   Dates show as dd.MM.yyyy, numbers with a decimal point whatever the locale.
//
// Editors
//   Column::Edit takes one of the page's own controls: the grid hides it, removes its frame
//   and keeps it as its own child; the control shows only in the cells of the row being
//   edited and is never deleted by the grid. Values pass through the control's USER
//   property (the team's controls expose `value`; QLineEdit's text and QComboBox's
//   currentText serve as well). A cell whose editor still shows the value it was given
//   keeps its exact value on accept (so a Null cell does not turn into an empty text just
//   because a text field cannot hold Null). Hidden columns are never edited. While a row
//   is edited, Get on its edited cells reads the editors (what the user typed so far) and
//   Set writes the cell and its editor; cancelling the edit undoes both.
//
// Input checks
//   An editor whose text does not read as a value (an impossible date, a number outside its
//   range, letters in a number) names the fault in its property "inputError" (the team's
//   date and number fields do). A row is not accepted while one of its open editors has such
//   a fault in a text the user changed: the row stays in editing, that editor gets the focus
//   and the fault is shown in an exclamation box. An editor left empty means Null.
//   Column::Required(text): neither is a row accepted while the column's open editor is
//   blank (empty or blanks only); the row stays in editing with what was typed, that editor
//   gets the focus and the text is shown in an exclamation box. Required(text, others): the
//   same while the open editors of the columns `others` are blank as well (one of them will do).
//
// Editing
//   Options permit append, remove, edit, accept and cancel; the tool bar shows exactly the
//   permitted operations and is absent on a read-only grid; its buttons take a second row
//   where the grid is too narrow for one. A row is edited as a whole.
//   Tab and Shift+Tab move between the editors of the edited row (wrapping round at its ends)
//   and never out of the grid; what was typed stays in the editors.
//   Enter accepts, Esc cancels (also where the tool bar offers no accept or cancel);
//   losing the focus commits nothing; clicking another row accepts first. A new row of a grid
//   without visible editors is accepted as soon as it is created, so its insert event
//   runs at once (its handler typically asks through a dialog and fills the row).
//
// Events (std::function callbacks, run synchronously; handlers take no arguments and read
// the row through the grid's current row):
//   WhenCreateRow  a new row was appended and is being edited
//   WhenInsertRow  a new row was accepted (its values are in the row)
//   WhenUpdateRow  an edited row was accepted with changed values
//   WhenRemoveRow  the cursor row is about to be removed
//   WhenChangeRow  the cursor moved to another row (by the user or by SetCursor)
//   WhenLeaveRow   the user is about to move the cursor to another row (click, arrow keys);
//                  false keeps the cursor where it is, and no WhenChangeRow follows
//   WhenAcceptRow  an edited row is about to be accepted with changed values (argument: it is
//                  a new row); false keeps the row in editing with what was typed, and no
//                  insert or update event follows. While it runs the grid IsAccepting().
//   Inside WhenInsertRow, WhenUpdateRow and WhenRemoveRow a handler refuses the grid's own
//   change by calling CancelInsert(), CancelUpdate() or CancelRemove(): a refused insert
//   drops the new row, a refused update puts back the row's values from before the edit,
//   a refused removal keeps the row. A handler may also reload the grid (Clear and Add)
//   or run a modal dialog; after a reload the grid leaves the new rows alone, whether or
//   not the change was cancelled. While one of these three handlers runs, the grid's own
//   operations (DoAppend ... DoCancel) do nothing.
//   A handler whose write failed calls KeepEditing() inside WhenInsertRow or WhenUpdateRow:
//   the row goes back into editing with what was typed (a new row stays a new row), so the
//   user may store it again or cancel it (a new row is then dropped, a changed row shows the
//   values from before the edit).
//
// Current row
//   The cursor row; when no cursor was placed, the last row added by code. Filling by code
//   (Clear, Add, Set, Remove, Sort) fires no event; removing the cursor row by code leaves
//   no cursor. SetCursor fires WhenChangeRow when the cursor comes to another row; so does
//   the user's removal of a row, when the cursor lands on a neighbour.
//
// Chosen row
//   The cursor row counts as chosen only when the user put the cursor there: a click on the
//   row, or Up, Down, Home, End, PageUp or PageDown in the grid. Everything else that moves the
//   cursor chooses nothing and drops the choice: Clear (a refill, a filter), placing the cursor
//   on another row by code (SetCursor; also the neighbour a removal leaves the cursor on and a
//   new row), the removal of the chosen row, a click beside the rows, and a typed letter that
//   finds a row. The focus neither chooses nor drops: a row the user chose stays chosen while
//   the focus goes elsewhere, by Tab, to a button, to another page or tab and back. Left and
//   Right never choose a row. Only a chosen row is shown highlighted; a cursor the program
//   placed (the row whose details a page shows) is marked by a dotted frame, so that a row
//   shown as chosen is always the one the commands act on.
//   Delete and the tool bar's "Löschen" remove only a chosen row (or drop a row being edited),
//   and a page's button that acts on one row of a list takes it from ChosenId(), so that one
//   key never deletes or moves a row the program placed the cursor on.
//
// New rows
//   A new row whose editors still show what they showed when it was created (nothing typed)
//   is dropped on accept as Esc drops it, quietly, and no insert event runs; a grid without
//   visible editors is exempt (its insert handler asks through a dialog).
// A cell editor made for a grid column: named, and hidden under `owner` until the grid takes it
// in as its own child.
template <class T> T* NewGridEditor(QWidget* owner, const char* name) {
    T* e = new T(owner);
    e->setObjectName(QLatin1String(name));
    e->hide();
    return e;
}

class EditGrid : public QWidget {
    Q_OBJECT
public:
    enum Option {
        Appending = 0x01,
        Removing = 0x02,
        Editing = 0x04,
        Accepting = 0x08,
        Canceling = 0x10,
    };
    Q_DECLARE_FLAGS(Options, Option)
    static constexpr Options AllOptions = Options(0x1f);

    static constexpr int DefaultWidth = -1;
    static constexpr int DefaultColumnUnits = 50;

    // Set-up of one column, chainable: grid.AddColumn("NAME", "Abteilung").Edit(edit);
    class Column {
    public:
        Column& Edit(QWidget* control);
        Column& AlignRight();
        Column& Align(Qt::Alignment alignment);
        Column& SetDisplay(GridDisplay& display);
        // the message when the cell is left blank (and the cells of `orColumns` too)
        Column& Required(const QString& text, const QStringList& orColumns = {});

    private:
        friend class EditGrid;
        Column(EditGrid* grid, int pos) : m_grid(grid), m_pos(pos) {}
        EditGrid* m_grid;
        int m_pos;
    };

    explicit EditGrid(QWidget* parent = nullptr);
    ~EditGrid() override;

    // Columns
    Column AddIndex(const QString& id = QStringLiteral("ID"));
    Column AddColumn(const QString& id, const QString& title = QString(), int width = DefaultWidth);
    int GetColumnCount() const;
    int FindColumn(const QString& id) const; // -1 when no column has that id
    QString GetColumnId(int pos) const;
    QString GetColumnTitle(int pos) const;
    int GetColumnWidth(int pos) const; // layout units as set (DefaultWidth for the default)
    bool IsColumnVisible(int pos) const;
    Qt::Alignment GetColumnAlign(int pos) const;
    GridDisplay* GetColumnDisplay(int pos) const;
    QWidget* GetEditor(int pos) const;

    // Options and tool bar
    void SetOptions(Options options);
    Options GetOptions() const { return m_options; }
    void ShowToolBar(bool show = true);
    bool IsToolBarShown() const;               // shown as part of the grid
    QList<QAction*> GetToolBarActions() const; // the permitted operations, in order
    // Rows in alternating colours (off unless a layout asks for it).
    void ColorRows(bool on = true);
    bool IsColorRows() const;

    // Rows by code (no events)
    void Clear();
    int Add(const QVariantList& values = QVariantList()); // returns the row index
    void AddRows(const QList<QVariantList>& rows);        // as Add of each row, in one go
    void Remove(int row);
    int GetRowCount() const;
    bool IsEmpty() const { return GetRowCount() == 0; }
    QVariantList GetRow(int row) const;
    QVariant Get(int row, int pos) const;
    QVariant Get(int row, const QString& id) const;
    QVariant Get(int pos) const; // current row
    QVariant Get(const QString& id) const;
    void Set(int row, int pos, const QVariant& value);
    void Set(int row, const QString& id, const QVariant& value);
    void Set(int pos, const QVariant& value); // current row
    void Set(const QString& id, const QVariant& value);
    void SetRowFont(int row, const QFont& font);
    QFont GetRowFont(int row) const; // the grid's font when the row has none of its own
    void Sort(int pos, Qt::SortOrder order = Qt::AscendingOrder);
    void Sort(const QString& id, Qt::SortOrder order = Qt::AscendingOrder);

    // Cursor and current row
    int GetCursor() const { return m_cursor; } // -1 when no cursor is placed
    bool IsCursor() const { return m_cursor >= 0; }
    void SetCursor(int row);   // fires WhenChangeRow for another row
    int GetCurrentRow() const; // cursor row, else last row added, else -1
    // Whether the cursor row is one the user chose (see "Chosen row").
    bool IsChosen() const { return m_cursor >= 0 && m_chosen; }
    // The ID of the row the user chose; none when no row is chosen (a cursor the program
    // placed, a refill), never the row filled last, so that a button acts only on a row the
    // user chose.
    std::optional<qint64> ChosenId() const;
    // After a refill: the user's choice from before it stays, when the row with that ID is
    // listed again (the cursor goes there, scrolled into the middle when `centre`). False when
    // it is not listed: then nothing is chosen.
    bool KeepChoice(std::optional<qint64> id, bool centre = false);
    void ScrollToCursor(bool centre = false);

    // Editing: the tool bar's operations (also for tests and code)
    bool DoAppend();
    bool DoRemove();
    bool DoEdit(); // edits the cursor row
    // Edits `row`; the focus goes to the editor of the column `pos` where it has one that takes
    // it (the cell the user double-clicked), else to the row's first editor.
    bool StartEdit(int row, int pos = -1);
    bool DoAccept();
    bool DoCancel();
    bool IsEditing() const { return m_editing; }
    bool IsAccepting() const { return m_accepting; }
    bool IsNewRow() const { return m_editing && m_editIsNew; }
    int GetEditRow() const; // -1 when no row is edited
    // The editor of the edited row that the user last worked in, else its first editor that
    // takes the focus; null when no row is edited.
    QWidget* EditorToFocus() const;
    // What the user would type: puts a value into the editor of a column of the edited row.
    bool SetEditorValue(const QString& id, const QVariant& value);
    bool SetEditorValue(int pos, const QVariant& value);

    // Refusals, called by a handler inside the matching event.
    void CancelInsert();
    void CancelUpdate();
    void CancelRemove();
    // After a failed write, inside WhenInsertRow or WhenUpdateRow: the row stays in editing.
    void KeepEditing();

    std::function<void()> WhenCreateRow;
    std::function<void()> WhenInsertRow;
    std::function<void()> WhenUpdateRow;
    std::function<void()> WhenRemoveRow;
    std::function<void()> WhenChangeRow;
    std::function<bool()> WhenLeaveRow;
    std::function<bool(bool isNew)> WhenAcceptRow;

    QTableView* GetView() const;
    QWidget* GetToolBar() const;

    // The value of a control's USER property, and writing it.
    static QVariant ReadEditor(const QWidget* control);
    static void WriteEditor(QWidget* control, const QVariant& value);
    // What is wrong with the text in a control ("inputError"); empty when it reads as a value.
    static QString InputError(const QWidget* control);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class GridDelegate;
    friend class GridView;

    void takeEditor(int pos, QWidget* control);
    QWidget* editorFor(int pos) const;
    void parkEditor(QWidget* control);
    bool isEditorCell(int row, int pos) const;
    void beginEdit(int row, bool isNew, int focusPos = -1);
    void closeEditors();
    QVariant liveValue(int row, int pos) const;
    // Runs an insert, update or remove handler; true when it refused the change. `keep`, when
    // given, tells whether it asked to keep the row in editing.
    bool fireEdit(const std::function<void()>& handler, bool* keep = nullptr);
    bool checkEditors(); // false (after the message) when an editor holds no value
    // The new row's editors show what they showed when it was created: nothing was typed.
    bool nothingTyped() const;
    void fireChangeRow();
    void placeCursor(int row, bool fire);
    // The user put the cursor on its row (a click, a key that chooses): it counts as chosen.
    void choose();
    void dropChoice();
    void syncViewCursor();
    void removeRowAt(int row);
    void updateToolBar();
    void updateColumnWidths();
    void headerClicked(int pos);
    void sectionResized(int pos, int oldSize, int newSize);
    void viewCurrentRowChanged(int row);
    int firstVisibleColumn() const;
    int minimumColumnWidth(int pos); // the header caption's and the widest cell's width
    void contentChanged();           // cells changed: the widest cells are measured anew
    bool focusNextEditor(bool next); // Tab inside the edited row
    int resetCount() const { return m_resetCount; }
    int leaveRefusals() const { return m_leaveRefusals; }

    GridModel* m_model;
    GridView* m_view;
    GridDelegate* m_delegate;
    QFrame* m_line;
    GridToolBar* m_toolBar;
    QAction* m_actAppend;
    QAction* m_actEdit;
    QAction* m_actRemove;
    QAction* m_actAccept;
    QAction* m_actCancel;

    Options m_options;
    bool m_showToolBar = false;
    bool m_headerSorting = true;
    int m_sortPos = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<double> m_shares; // user-resized column shares; empty = the set widths

    int m_cursor = -1;
    bool m_chosen = false;   // the cursor row is one the user chose
    int m_leaveRefusals = 0; // moves of the user that WhenLeaveRow refused
    int m_lastFilled = -1;
    int m_resetCount = 0;
    int m_suppressView = 0;
    bool m_settingWidths = false;
    QList<int> m_cellWidths; // per column: the widest cell's text; empty = to be measured
    bool m_widthsPending = false;
    bool m_widthsOnShow = false; // the cells were not measured while the grid was hidden

    bool m_editing = false;
    bool m_editIsNew = false;
    quint64 m_editKey = 0;
    QVariantList m_snapshot;
    QList<int> m_openEditors;   // columns whose editor shows in the edited row
    int m_lastEditor = -1;      // the column whose editor last had the focus in the edited row
    QList<QVariant> m_readBack; // per column: what the editor showed right after loading
    QStringList m_loadText;     // per column: the editor's text right after loading
    // Per column of a new row: its editor's value and text once the row was created.
    QHash<int, std::pair<QVariant, QString>> m_created;

    int m_inEditEvent = 0;
    bool m_accepting = false;
    bool m_cancel = false;
    bool m_keepEditing = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(EditGrid::Options)
