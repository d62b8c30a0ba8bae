/*
 * Checks that a grid editor's typed text is checked before a row is stored. init builds a scratch
 * database whose table P holds one row, and a page with an EditGrid whose date and number columns
 * are edited by a DropDate and an EditInt. A WhenUpdateRow handler counts each update and writes
 * the edited row back to P. Each test edits row 0, then compares the grid's state, the prompts
 * captured by RecordingPrompt, the update count and the rows read back through QueryRows.
 * editorMessages instead runs InputError and ReadEditor on single editors that sit outside any
 * grid.
 */
#include "support/QueryRows.h"
#include "support/TestSeams.h"
#include "ui/DropDate.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditInt.h"

#include <QSqlQuery>
#include <QTest>

// A typing slip in a grid editor is never stored as Null: the row stays in editing, the editor
// gets the focus and a German message names the fault. An emptied field still stores Null.
class TestGridInputCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void slipKeepsTheRowAndTheDatabase_data();
    void slipKeepsTheRowAndTheDatabase();
    void clearedFieldStoresNull_data();
    void clearedFieldStoresNull();
    void lettersCannotBeTyped();
    void storedValueOutsideTheRangeMayStay();
    void slipStopsLeavingTheRowAndAppending();
    void editorMessages_data();
    void editorMessages();

private:
    // Declared in creation order. cleanup resets them explicitly in reverse, so the page goes
    // before the database and the database before its directory.
    std::unique_ptr<ScratchProgramDir> m_dir;
    std::unique_ptr<ScratchDatabase> m_db;
    std::unique_ptr<QWidget> m_page;
    // Owned by m_page through Qt parenthood. These pointers dangle after cleanup until the next
    // init sets them again.
    EditGrid* m_grid = nullptr;
    DropDate* m_date = nullptr;
    EditInt* m_number = nullptr;
    // Stays 0 as long as no row reached the database, which is what the refused cases assert.
    int m_updates = 0;
};

namespace {
// The member table's shape: a birth date stored as text and a number with a range.
void storeRow(EditGrid& g) {
    // Runs on the default connection, the same one that init's CREATE and INSERT and every
    // QueryRows check use.
    QSqlQuery q;
    q.prepare("UPDATE P SET GeburtsDatum = ?, Anzahl = ? WHERE ID = ?");
    const QVariant date = g.Get("GeburtsDatum");
    // A date goes in as ISO text, for example 2000-01-01, to match the TEXT column and the parsing
    // in init. Null is bound as a null QVariant rather than an empty string, so a cleared date
    // reads back as "<null>".
    q.addBindValue(date.isNull() ? QVariant() : QVariant(date.toDate().toString(Qt::ISODate)));
    q.addBindValue(g.Get("Anzahl"));
    q.addBindValue(g.Get("ID"));
    QVERIFY(q.exec());
}

// Any column name other than GeburtsDatum yields the number editor.
QWidget* editorOf(const QString& column, DropDate* date, EditInt* number) {
    return column == "GeburtsDatum" ? static_cast<QWidget*>(date) : number;
}

// Puts a text into a field as a whole, past its keyboard filter.
void putText(QWidget* editor, const QString& text) {
    // setText puts the whole text in at once, so a keyboard filter never gets to reject single
    // letters.
    if (auto* number = qobject_cast<EditIntSpin*>(editor))
        number->setText(text);
    else
        qobject_cast<QLineEdit*>(editor)->setText(text);
}

// Asks the editor's window rather than the application, so the check works without an active
// window. A focused child of a composite editor still counts.
bool holdsFocus(QWidget* editor) {
    const QWidget* focus = editor->window()->focusWidget();
    return focus == editor || editor->isAncestorOf(focus);
}

// A composite editor has no QLineEdit of its own, so its first child line edit takes the keys.
void typeInto(QWidget* editor, const QString& text) {
    editor->setFocus();
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        line = editor->findChild<QLineEdit*>();
    // Select all first so that typing replaces the cell's text; for empty text, Delete on the
    // selection clears the field.
    line->selectAll();
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    else
        QTest::keyClicks(line, text);
}
} // namespace

// Runs before every test function and every data row, so each case starts from the same single
// stored row.
void TestGridInputCheck::init() {
    m_dir = std::make_unique<ScratchProgramDir>();
    m_db = std::make_unique<ScratchDatabase>(m_dir->file("grid.db3"));
    QSqlQuery q;
    QVERIFY(q.exec("CREATE TABLE P (ID INTEGER PRIMARY KEY, GeburtsDatum TEXT, Anzahl INTEGER)"));
    // The count 12 lies inside the editor's range of 0 to 99 set below.
    QVERIFY(q.exec("INSERT INTO P VALUES (1, '1980-05-17', 12)"));

    m_page = std::make_unique<QWidget>();
    m_page->resize(400, 200);
    m_grid = new EditGrid(m_page.get());
    m_grid->setGeometry(0, 0, 400, 200);
    m_date = new DropDate(m_page.get());
    // These range ends reappear verbatim in the expected range messages.
    m_date->setRange(QDate(1890, 1, 1), QDate(2025, 12, 31));
    m_number = new EditInt(m_page.get());
    m_number->setRange(0, 99);
    m_grid->AddIndex();
    m_grid->AddColumn("GeburtsDatum", "Geburtsdatum", 80).Edit(m_date);
    m_grid->AddColumn("Anzahl", "Anzahl", 50).Edit(m_number);
    m_grid->SetOptions(EditGrid::AllOptions);
    m_updates = 0;
    // Called only when an accept gets past the input check; every refused case therefore leaves
    // both the counter and P unchanged.
    m_grid->WhenUpdateRow = [this] {
        ++m_updates;
        storeRow(*m_grid);
    };
    for (const QStringList& row : QueryRows("SELECT ID, GeburtsDatum, Anzahl FROM P"))
        m_grid->Add({row[0].toInt(), QDate::fromString(row[1], Qt::ISODate), row[2].toInt()});
    m_page->show();
    // Waits for the page to be exposed so that the visibility and focus checks can pass.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Puts the cursor on the only row so that DoEdit edits row 0.
    m_grid->SetCursor(0);
}

void TestGridInputCheck::cleanup() {
    m_page.reset();
    m_db.reset();
    m_dir.reset();
}

// The expected messages must match word for word, quotes included.
void TestGridInputCheck::slipKeepsTheRowAndTheDatabase_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    // Letters are never typed by keys, because the field's filter would drop them; see
    // lettersCannotBeTyped.
    QTest::addColumn<bool>("byKeys"); // else the text is put into the field as a whole
    QTest::addColumn<QString>("message");
    QTest::newRow("impossible date")
        << "GeburtsDatum"
        << "31.02.1980" << true << "Das Datum \"31.02.1980\" gibt es nicht.";
    QTest::newRow("after the range") << "GeburtsDatum"
                                     << "01.01.2030" << true
                                     << "Das Datum 01.01.2030 liegt nicht zwischen dem "
                                        "01.01.1890 und dem 31.12.2025.";
    QTest::newRow("before the range") << "GeburtsDatum"
                                      << "31.12.1889" << true
                                      << "Das Datum 31.12.1889 liegt nicht zwischen dem "
                                         "01.01.1890 und dem 31.12.2025.";
    QTest::newRow("half a date") << "GeburtsDatum"
                                 << "17.05." << true
                                 << "\"17.05.\" ist kein Datum. Bitte geben Sie das Datum in "
                                    "der Form TT.MM.JJJJ ein.";
    QTest::newRow("letters in a date") << "GeburtsDatum"
                                       << "abc" << false
                                       << "\"abc\" ist kein Datum. Bitte geben Sie das Datum "
                                          "in der Form TT.MM.JJJJ ein.";
    // 100 passes the keyboard filter but is one above the maximum of 99 set in init.
    QTest::newRow("number above the range")
        << "Anzahl"
        << "100" << true << "Die Zahl 100 liegt nicht zwischen 0 und 99.";
    QTest::newRow("number below the range")
        << "Anzahl"
        << "-1" << true << "Die Zahl -1 liegt nicht zwischen 0 und 99.";
    // A lone minus sign passes the filter as the start of a number, but it is not a whole number
    // itself.
    QTest::newRow("sign alone") << "Anzahl"
                                << "-" << true << "\"-\" ist keine ganze Zahl.";
    QTest::newRow("letters in a number") << "Anzahl"
                                         << "abc" << false << "\"abc\" ist keine ganze Zahl.";
}

void TestGridInputCheck::slipKeepsTheRowAndTheDatabase() {
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(bool, byKeys);
    QFETCH(QString, message);
    RecordingPrompt prompt;
    QWidget* editor = editorOf(column, m_date, m_number);
    QVERIFY(m_grid->DoEdit());
    QVERIFY(editor->isVisible());
    if (byKeys)
        typeInto(editor, typed);
    else
        putText(editor, typed); // letters pass no keyboard filter; any text is checked
    // Confirms the slip really is in the field before the refusal is judged.
    QCOMPARE(editor->property("text").toString(), typed);

    // Enter in the field, then the tool bar's accept: both refused.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!m_grid->DoAccept());
    QVERIFY(m_grid->IsEditing());
    QCOMPARE(prompt.texts(), QStringList({message, message}));
    QCOMPARE(prompt.shown[0].kind, Prompt::Kind::Exclamation);
    // After the refusal the focus is back in the faulty editor.
    QVERIFY(holdsFocus(editor));
    QCOMPARE(m_updates, 0);
    // The database still holds the row exactly as init inserted it.
    QCOMPARE(QueryRows("SELECT GeburtsDatum, Anzahl FROM P"),
             QList<QStringList>({{"1980-05-17", "12"}}));

    // Cancelled: the cell shows its value from before.
    QVERIFY(m_grid->DoCancel());
    // Cancel restores the cell to the value it held before the edit.
    QCOMPARE(m_grid->Get(0, "GeburtsDatum"), QVariant(QDate(1980, 5, 17)));
    QCOMPARE(m_grid->Get(0, "Anzahl"), QVariant(12));
}

void TestGridInputCheck::clearedFieldStoresNull_data() {
    QTest::addColumn<QString>("column");
    QTest::newRow("date") << "GeburtsDatum";
    QTest::newRow("number") << "Anzahl";
}

// Clearing a field is not a slip: the accept goes through with no prompt, and Null reaches both
// the grid and P.
void TestGridInputCheck::clearedFieldStoresNull() {
    QFETCH(QString, column);
    RecordingPrompt prompt;
    QVERIFY(m_grid->DoEdit());
    typeInto(editorOf(column, m_date, m_number), QString());
    QVERIFY(m_grid->DoAccept());
    QVERIFY(!m_grid->IsEditing());
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(m_updates, 1);
    QVERIFY(m_grid->Get(0, column).isNull());
    // QueryRows shows a database Null as "<null>".
    QCOMPARE(QueryRows("SELECT " + column + " FROM P"), QList<QStringList>({{"<null>"}}));

    // A good value is stored again.
    QVERIFY(m_grid->DoEdit());
    // Both editors are retyped, so the date returns as ISO text and the count as 7.
    typeInto(m_date, "01.01.2000");
    typeInto(m_number, "7");
    QVERIFY(m_grid->DoAccept());
    QCOMPARE(QueryRows("SELECT GeburtsDatum, Anzahl FROM P"),
             QList<QStringList>({{"2000-01-01", "7"}}));
}

// The fields' own filters keep letters out at the keyboard: the text stays as it was.
void TestGridInputCheck::lettersCannotBeTyped() {
    // Accept succeeds here, yet m_updates stays 0, because the typed letters changed nothing in
    // either field.
    RecordingPrompt prompt;
    QVERIFY(m_grid->DoEdit());
    typeInto(m_date, "abc");
    typeInto(m_number, "abc");
    QCOMPARE(m_date->text(), QString("17.05.1980"));
    QCOMPARE(m_number->text(), QString("12"));
    QVERIFY(m_grid->DoAccept());
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(m_updates, 0);
    QCOMPARE(QueryRows("SELECT GeburtsDatum, Anzahl FROM P"),
             QList<QStringList>({{"1980-05-17", "12"}}));
}

// A stored value that the editor's range no longer takes is kept while its text is left
// alone; the other fields of the row can still be changed.
void TestGridInputCheck::storedValueOutsideTheRangeMayStay() {
    RecordingPrompt prompt;
    // Set writes a date past the editor's range end straight into the cell, without going through
    // the editor.
    m_grid->Set(0, "GeburtsDatum", QDate(2026, 3, 1));
    QVERIFY(m_grid->DoEdit());
    // Only the number is retyped. The untouched date text is not checked against the range, so the
    // accept passes and both values are stored.
    typeInto(m_number, "13");
    QVERIFY(m_grid->DoAccept());
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(m_grid->Get(0, "GeburtsDatum"), QVariant(QDate(2026, 3, 1)));
    QCOMPARE(QueryRows("SELECT GeburtsDatum, Anzahl FROM P"),
             QList<QStringList>({{"2026-03-01", "13"}}));
}

// Clicking another row or appending one does not leave a row with a slip.
void TestGridInputCheck::slipStopsLeavingTheRowAndAppending() {
    RecordingPrompt prompt;
    // A second row gives the cursor somewhere to move.
    m_grid->Add({2, QDate(1990, 1, 1), 1});
    QVERIFY(m_grid->DoEdit());
    typeInto(m_date, "30.02.1990");
    // Moving the cursor is refused: the edit stays on row 0 and a first prompt appears.
    m_grid->SetCursor(1);
    QVERIFY(m_grid->IsEditing());
    QCOMPARE(m_grid->GetEditRow(), 0);
    // The append is refused too, which gives the second prompt; the row count staying at 2 shows
    // nothing was appended.
    QVERIFY(!m_grid->DoAppend());
    QCOMPARE(m_grid->GetRowCount(), 2);
    QCOMPARE(prompt.shown.size(), 2);
    QCOMPARE(m_updates, 0);
}

// An empty expected message means the text has no fault.
void TestGridInputCheck::editorMessages_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("date fine") << "date"
                               << "1.2.2000"
                               << "";
    // Blanks alone count as an empty field, not as a slip.
    QTest::newRow("date empty") << "date"
                                << "  "
                                << "";
    QTest::newRow("date two-digit year") << "date"
                                         << "01.02.80"
                                         << "\"01.02.80\" ist kein Datum. Bitte geben Sie das "
                                            "Datum in der Form TT.MM.JJJJ ein.";
    QTest::newRow("no 13th month") << "date"
                                   << "01.13.2000"
                                   << "Das Datum \"01.13.2000\" gibt es nicht.";
    // Blanks around a number are accepted, but a blank inside one ("4 2") is not.
    QTest::newRow("int fine") << "int"
                              << " 42 "
                              << "";
    QTest::newRow("int empty") << "int"
                               << ""
                               << "";
    QTest::newRow("int blank inside") << "int"
                                      << "4 2"
                                      << "\"4 2\" ist keine ganze Zahl.";
    // Both a decimal comma ("8,5") and a decimal point ("1000.5") are read as numbers. The second
    // fails only because it lies above the 999.99 maximum.
    QTest::newRow("double fine") << "double"
                                 << "8,5"
                                 << "";
    QTest::newRow("double above") << "double"
                                  << "1000.5"
                                  << "Die Zahl 1000.5 liegt nicht zwischen 0 und 999.99.";
    QTest::newRow("double no number") << "double"
                                      << "1e"
                                      << "\"1e\" ist keine Zahl.";
}

void TestGridInputCheck::editorMessages() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // A standalone editor with no parent, deleted by the unique_ptr.
    std::unique_ptr<QWidget> editor;
    if (kind == "date") {
        auto* d = new DropDate;
        d->setRange(QDate(1890, 1, 1), QDate(2025, 12, 31));
        editor.reset(d);
    } else if (kind == "int") {
        auto* n = new EditInt;
        n->setRange(0, 99);
        editor.reset(n);
    } else {
        auto* n = new EditDouble;
        n->setRange(0, 999.99);
        editor.reset(n);
    }
    putText(editor.get(), text);
    QCOMPARE(EditGrid::InputError(editor.get()), message);
    // A field reads as Null exactly when it is empty or names a fault.
    const bool blank = text.trimmed().isEmpty();
    // For example, " 42 " reads as a value, while "  " and "4 2" both read as Null.
    QCOMPARE(EditGrid::ReadEditor(editor.get()).isNull(), blank || !message.isEmpty());
}

QTEST_MAIN(TestGridInputCheck)
#include "tst_GridInputCheck.moc"
