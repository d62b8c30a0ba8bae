/*
 * Tests ReadFlatOds, which parses a flat, single-XML OpenDocument spreadsheet into an OdsDokument
 * of named OdsTabelle sheets whose cells are typed OdsZelle values. Each test wraps table markup
 * in the document() envelope, parses it, and reads cells back through Zelle(column, row), which
 * answers an empty cell outside the stored data. Further cases cover row and column repeats kept
 * as runs, runs of hidden rows, the first and last rows holding text, the Text() form of numbers
 * and dates, and the OdsError messages raised for broken input.
 */
#include "core/import/FlatOds.h"

#include <QElapsedTimer>
#include <QTest>

// QtTest runs each private slot as one test; a slot named X_data supplies rows, and the slot X
// runs once for each of them.
class TestFlatOds : public QObject {
    Q_OBJECT
private slots:
    void typedCells();
    void positionsWithRepeatsGroupsAndCoveredCells();
    void sheetsInOrder();
    void hiddenRows();
    void firstRowWithText_data();
    void firstRowWithText();
    void millionRowRepeatsStayRuns();
    void textForms_data();
    void textForms();
    void errors_data();
    void errors();
};

// A flat spreadsheet document around the given tables, as LibreOffice writes it.
static QByteArray document(const QByteArray& tables) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:meta><dc:title>Mitglieder</dc:title></office:meta>
 <office:body>
  <office:spreadsheet>
)" + tables +
           R"(
  </office:spreadsheet>
 </office:body>
</office:document>
)";
}

// A cell as "type:text" (L empty, T text, Z number, D date), for comparing in one go.
static QString describe(const OdsZelle& z) {
    // Only the field that matches the type is shown: the text for T, Text() for Z so that the
    // number's printed form is compared, the ISO form for D; the trailing "?" is reached only for
    // a typ value outside the four cases.
    switch (z.typ) {
    case OdsZelle::Typ::Leer:
        return "L:";
    case OdsZelle::Typ::Text:
        return "T:" + z.text;
    case OdsZelle::Typ::Zahl:
        return "Z:" + z.Text();
    case OdsZelle::Typ::Datum:
        return "D:" + z.datum.toString(Qt::ISODate);
    }
    return "?";
}

// One row of fourteen cells, one form each, traced by the expected list: text:s gives one space
// and c="2" two, tab and line-break give a tab and a line feed, a second paragraph starts after a
// line feed, spans add their text, an annotation is left out, office:string-value wins over the
// shown text, percentage, currency and boolean become numbers (true 1, false 0), a cell without a
// value type keeps its text, and only a cell with neither type nor text is empty.
void TestFlatOds::typedCells() {
    const OdsDokument doc = ReadFlatOds(document(R"(
   <table:table table:name="Mitglieder">
    <table:table-column table:number-columns-repeated="5"/>
    <table:table-row>
     <table:table-cell office:value-type="string">
      <text:p><text:s/>Name<text:s text:c="2"/></text:p>
     </table:table-cell>
     <table:table-cell office:value-type="string"><text:p>M&#252;ller<text:tab/>B<text:line-break/>C</text:p><text:p>2. <text:span text:style-name="T1">Absatz</text:span></text:p></table:table-cell>
     <table:table-cell office:value-type="float" office:value="1975"><text:p>1.975,00 €</text:p></table:table-cell>
     <table:table-cell office:value-type="date" office:date-value="1980-12-24"><text:p>24.12.80</text:p></table:table-cell>
     <table:table-cell office:value-type="date" office:date-value="2001-02-03T04:05:06.5"><text:p>x</text:p></table:table-cell>
     <table:table-cell office:value-type="percentage" office:value="0.25"><text:p>25%</text:p></table:table-cell>
     <table:table-cell office:value-type="currency" office:currency="EUR" office:value="-12.5"><text:p>-12,50 €</text:p></table:table-cell>
     <table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>WAHR</text:p></table:table-cell>
     <table:table-cell office:value-type="boolean" office:boolean-value="false"><text:p>FALSCH</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><office:annotation><text:p>Notiz</text:p></office:annotation><text:p>Text</text:p></table:table-cell>
     <table:table-cell office:value-type="string" office:string-value="Wert"><text:p>Anzeige</text:p></table:table-cell>
     <table:table-cell><text:p>Err:502</text:p></table:table-cell>
     <table:table-cell office:value-type="string"/>
     <table:table-cell table:style-name="ce1"/>
    </table:table-row>
   </table:table>)"));
    QCOMPARE(doc.tabellen.size(), 1);
    const OdsTabelle& t = doc.tabellen[0];
    QCOMPARE(t.name, QString("Mitglieder"));
    QStringList cells;
    // Fourteen columns although table-column declares five: the column declarations do not limit
    // which cells are read.
    for (int col = 0; col < 14; ++col)
        cells << describe(t.Zelle(col, 0));
    // Qt::ISODate prints whole seconds, so the half second of the fifth cell is absent from its
    // expected text; a date without a time reads as midnight.
    QCOMPARE(cells,
             (QStringList{"T: Name  ", "T:Müller\tB\nC\n2. Absatz", "Z:1975",
                          "D:1980-12-24T00:00:00", "D:2001-02-03T04:05:06", "Z:0.25", "Z:-12.5",
                          "Z:1", "Z:0", "T:Text", "T:Wert", "T:Err:502", "T:", "L:"}));
}

// Rows count straight through header rows and nested row groups: the header is row 0, the repeated
// pair rows 1–2, the grouped run rows 3–5, the last row 6. In a row, number-columns-repeated fills
// that many columns with the same cell, each covered cell takes a column and reads empty, a
// spanned cell holds only its own column, and a repeat count of 0 counts as one row.
void TestFlatOds::positionsWithRepeatsGroupsAndCoveredCells() {
    const OdsDokument doc = ReadFlatOds(document(R"(
   <table:table table:name="T">
    <table:table-header-rows>
     <table:table-row><table:table-cell office:value-type="string"><text:p>Kopf</text:p></table:table-cell></table:table-row>
    </table:table-header-rows>
    <table:table-row table:number-rows-repeated="2"><table:table-cell/></table:table-row>
    <table:table-row-group>
     <table:table-row-group>
      <table:table-row table:number-rows-repeated="3">
       <table:table-cell table:number-columns-repeated="2"/>
       <table:table-cell office:value-type="float" office:value="7" table:number-columns-repeated="2"/>
       <table:covered-table-cell/>
       <table:table-cell office:value-type="string" table:number-columns-spanned="2"><text:p>nach</text:p></table:table-cell>
       <table:covered-table-cell/>
       <table:table-cell office:value-type="string"><text:p>Ende</text:p></table:table-cell>
      </table:table-row>
     </table:table-row-group>
    </table:table-row-group>
    <table:table-row table:number-rows-repeated="0"><table:table-cell office:value-type="string"><text:p>null wie eins</text:p></table:table-cell></table:table-row>
   </table:table>)"));
    // value(0) gives a default table if no sheet was read, so a lost sheet fails the comparisons
    // instead of indexing out of range.
    const OdsTabelle& t = doc.tabellen.value(0);
    QCOMPARE(describe(t.Zelle(0, 0)), QString("T:Kopf"));
    QCOMPARE(describe(t.Zelle(0, 1)), QString("L:"));
    QCOMPARE(describe(t.Zelle(0, 2)), QString("L:"));
    for (int row = 3; row <= 5; ++row) {
        QStringList cells;
        for (int col = 0; col < 8; ++col)
            cells << describe(t.Zelle(col, row));
        // Columns 0–1 come from the repeated empty cell, 2–3 from the repeated number, 4 is the
        // covered cell, 5 the spanning text, 6 its covered cell, 7 the last text.
        QCOMPARE(cells, (QStringList{"L:", "L:", "Z:7", "Z:7", "L:", "T:nach", "L:", "T:Ende"}));
    }
    QCOMPARE(describe(t.Zelle(0, 6)), QString("T:null wie eins"));
    // Past the last row and at negative positions the lookup gives an empty cell rather than
    // failing.
    QCOMPARE(describe(t.Zelle(0, 7)), QString("L:"));
    QCOMPARE(describe(t.Zelle(-1, -1)), QString("L:"));
    // The last row with something in a column, through the runs: where the member-list imports
    // see their data end.
    QCOMPARE(t.LetzteZeileMitText(0), 6);
    // Column 2's number lives only in the grouped run, which ends at row 5; column 4 holds only
    // covered cells and column 8 lies past every row's cells, both answered with -1.
    QCOMPARE(t.LetzteZeileMitText(2), 5);
    QCOMPARE(t.LetzteZeileMitText(7), 5);
    QCOMPARE(t.LetzteZeileMitText(4), -1);
    QCOMPARE(t.LetzteZeileMitText(8), -1);
}

// Sheets keep document order, and one written as an empty element still counts, with every cell
// empty; a spreadsheet without tables gives an empty list, not an error.
void TestFlatOds::sheetsInOrder() {
    const OdsDokument doc = ReadFlatOds(document(R"(
   <table:table table:name="Erste"><table:table-row><table:table-cell office:value-type="string"><text:p>1</text:p></table:table-cell></table:table-row></table:table>
   <table:table table:name="Leer"/>
   <table:table table:name="Dritte"><table:table-row><table:table-cell office:value-type="string"><text:p>3</text:p></table:table-cell></table:table-row></table:table>)"));
    QCOMPARE(doc.tabellen.size(), 3);
    QCOMPARE(doc.tabellen[0].name + doc.tabellen[1].name + doc.tabellen[2].name,
             QString("ErsteLeerDritte"));
    QCOMPARE(doc.tabellen[2].Zelle(0, 0).text, QString("3"));
    QVERIFY(doc.tabellen[1].Zelle(0, 0).IstLeer());
    QVERIFY(ReadFlatOds(document("")).tabellen.isEmpty());
}

void TestFlatOds::hiddenRows() {
    // Rows hidden by hand, filtered out and in a collapsed group, as LibreOffice saves them;
    // empty ones too, a run of them, the million empty rows at the end.
    const OdsDokument doc = ReadFlatOds(document(R"(
   <table:table table:name="T">
    <table:table-row><table:table-cell office:value-type="string"><text:p>0</text:p></table:table-cell></table:table-row>
    <table:table-row table:visibility="collapse"><table:table-cell table:number-columns-repeated="5"/></table:table-row>
    <table:table-row table:visibility="visible"><table:table-cell/></table:table-row>
    <table:table-row table:visibility="filter" table:number-rows-repeated="2"><table:table-cell office:value-type="string"><text:p>3</text:p></table:table-cell></table:table-row>
    <table:table-row table:visibility="collapse"><table:table-cell office:value-type="string"><text:p>5</text:p></table:table-cell></table:table-row>
    <table:table-row-group table:display="false">
     <table:table-row><table:table-cell/></table:table-row>
     <table:table-header-rows><table:table-row><table:table-cell/></table:table-row></table:table-header-rows>
    </table:table-row-group>
    <table:table-row-group>
     <table:table-row><table:table-cell/></table:table-row>
    </table:table-row-group>
    <table:table-row table:visibility="collapse" table:number-rows-repeated="1048566"><table:table-cell/></table:table-row>
   </table:table>)"));
    const OdsTabelle& t = doc.tabellen.value(0);
    QString rows;
    // One character for each row from -1 to 10: rows -1 and 0 visible, 1 collapsed, 2 marked
    // visible, 3–4 filtered, 5 collapsed, 6–7 in the group with display false (its header row
    // included), 8 in an open group, 9 on the collapsed run.
    for (qint64 row = -1; row <= 10; ++row)
        rows += t.Verborgen(row) ? 'v' : '.';
    QCOMPARE(rows, QString("..v.vvvvv.vv"));
    // The last run starts at row 9 with 1048566 rows, so it ends at 9 + 1048566 - 1 = 1048574.
    // Three entries mean that neighbouring hidden rows merge whatever hid them: row 1, rows 3–7
    // and rows 9–1048574.
    QVERIFY(t.Verborgen(1048574));
    QVERIFY(!t.Verborgen(1048575));
    // the hidden rows are runs, not one entry a row
    QCOMPARE(t.verborgen.size(), 3);
    // Hiding a row keeps its content: the filtered run's text still reads at row 4.
    QCOMPARE(t.Zelle(0, 4).text, QString("3"));
}

// Each row gives table rows, how many columns ErsteZeileMitText looks at, and the expected first
// row with content, -1 for none. Rows of empty cells are passed over however they repeat, an empty
// text cell counts as nothing, a number counts even when it is zero.
void TestFlatOds::firstRowWithText_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<qint64>("columns");
    QTest::addColumn<qint64>("first");
    const QByteArray text =
        R"(<table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell>)";
    const QByteArray empty =
        R"(<table:table-row><table:table-cell table:number-columns-repeated="5"/></table:table-row>)";
    QTest::newRow("first row") << "<table:table-row>" + text + "</table:table-row>" << qint64(5)
                               << qint64(0);
    // Row 0 is empty, rows 1–3 the repeated empty run, and row 4 has its text in column 1, so 4 is
    // expected.
    QTest::newRow("after empty rows")
        << empty +
               R"(<table:table-row table:number-rows-repeated="3"><table:table-cell/></table:table-row>)" +
               "<table:table-row><table:table-cell/>" + text + "</table:table-row>"
        << qint64(5) << qint64(4);
    QTest::newRow("an empty text is nothing")
        << R"(<table:table-row><table:table-cell office:value-type="string"/></table:table-row>)" +
               empty + "<table:table-row>" + text + "</table:table-row>"
        << qint64(5) << qint64(2);
    QTest::newRow("a number")
        << empty +
               R"(<table:table-row><table:table-cell/><table:table-cell office:value-type="float" office:value="0"/></table:table-row>)"
        << qint64(5) << qint64(1);
    // Row 0's text stands in column 5, after five repeated empty cells and so one past the five
    // columns read; the first hit is therefore row 2.
    QTest::newRow("beyond the columns read")
        << R"(<table:table-row><table:table-cell table:number-columns-repeated="5"/>)" + text +
               "</table:table-row>" + empty + "<table:table-row>" + text + "</table:table-row>"
        << qint64(5) << qint64(2);
    QTest::newRow("none") << empty + empty << qint64(5) << qint64(-1);
}

void TestFlatOds::firstRowWithText() {
    QFETCH(QByteArray, rows);
    QFETCH(qint64, columns);
    QFETCH(qint64, first);
    const OdsDokument doc =
        ReadFlatOds(document("<table:table table:name=\"T\">" + rows + "</table:table>"));
    QCOMPARE(doc.tabellen.value(0).ErsteZeileMitText(columns), first);
}

void TestFlatOds::millionRowRepeatsStayRuns() {
    // How sheets end: a million styled empty rows of a thousand cells, then a hostile run of
    // text rows far beyond any sheet.
    QElapsedTimer timer;
    // The one-second bound holds only if neither the million styled rows of 1024 cells nor the
    // huge counts of the last run are stored cell by cell.
    timer.start();
    const OdsDokument doc = ReadFlatOds(document(R"(
   <table:table table:name="T">
    <table:table-row><table:table-cell office:value-type="string"><text:p>A</text:p></table:table-cell></table:table-row>
    <table:table-row table:number-rows-repeated="1048575"><table:table-cell table:style-name="ce1" table:number-columns-repeated="1024"/></table:table-row>
    <table:table-row table:number-rows-repeated="99999999999999999"><table:table-cell office:value-type="string" table:number-columns-repeated="99999999999"><text:p>x</text:p></table:table-cell></table:table-row>
   </table:table>)"));
    QVERIFY(timer.elapsed() < 1000);
    const OdsTabelle& t = doc.tabellen.value(0);
    QCOMPARE(t.zeilen.size(), 2); // row 1 and the hostile run
    QCOMPARE(t.Zelle(0, 0).text, QString("A"));
    // Rows 1 to 1048575 are the styled run; a style with no value or text leaves the cell empty.
    QVERIFY(t.Zelle(1023, 1048575).IstLeer());
    // The huge run starts at row 1048576, and column 5000 lies inside its repeated cells.
    QCOMPARE(t.Zelle(5000, 1048576).text, QString("x"));
    // The runs end where office programs end: the rows that follow read empty.
    QVERIFY(t.Zelle(0, qint64(1) << 24).IstLeer());
    QVERIFY(t.Zelle(qint64(1) << 24, 1048577).IstLeer());
    // Where the huge run is cut is not fixed here; the test only asks that the last row with text
    // holds the run's text and that the row after it reads empty.
    const qint64 letzte = t.LetzteZeileMitText(0);
    QCOMPARE(t.Zelle(0, letzte).text, QString("x"));
    QVERIFY(t.Zelle(0, letzte + 1).IstLeer());
}

// A whole number prints without a decimal part, a large one in exponent form as 1e+20; a date
// prints as day.month.year with four-digit year.
void TestFlatOds::textForms_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1975.0 << "1975";
    QTest::newRow("day number") << 46022.0 << "46022";
    QTest::newRow("negative") << -5.0 << "-5";
    QTest::newRow("fraction") << 25569.75 << "25569.75";
    QTest::newRow("large") << 1e20 << "1e+20";
}

void TestFlatOds::textForms() {
    QFETCH(double, number);
    QFETCH(QString, text);
    // AusZahl builds a number cell directly, so the printing is tested apart from the parsing; the
    // date check does not depend on the row and simply repeats.
    QCOMPARE(OdsZelle::AusZahl(number).Text(), text);
    QCOMPARE(OdsZelle::AusDatum(QDateTime(QDate(1980, 12, 24), QTime(0, 0))).Text(),
             QString("24.12.1980"));
}

// Each row gives bytes that must make ReadFlatOds throw and a part its message must contain;
// messages from the reader itself begin with "Zeile" and a line number.
void TestFlatOds::errors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "Zeile 1: ";
    QTest::newRow("no XML") << QByteArray("PK\x03\x04 zipped") << "XML parsing error: ";
    QTest::newRow("another document")
        << QByteArray("<html><body/></html>") << "Zeile 1: kein OpenDocument-Tabellendokument";
    QByteArray truncated = document(R"(<table:table table:name="T"><table:table-row>
      <table:table-cell office:value-type="string"><text:p>A</text:p></table:table-cell>)");
    // indexOf finds the closing cell tag and five more bytes keep "</tab", so the XML ends inside
    // a tag.
    truncated.truncate(truncated.indexOf("</table:table-cell>") + 5);
    QTest::newRow("truncated") << truncated << "XML parsing error: ";
    // A float cell needs office:value; the shown text 12 is not taken in its place, and the
    // message quotes the empty value.
    QTest::newRow("number without value") << document(R"(<table:table><table:table-row>
      <table:table-cell office:value-type="float"><text:p>12</text:p></table:table-cell>
      </table:table-row></table:table>)") << "Zeile 11: ungültiger Zahlenwert \"\"";
    // A date that names no real day is refused rather than moved to a nearby day.
    QTest::newRow("impossible date") << document(R"(<table:table><table:table-row>
      <table:table-cell office:value-type="date" office:date-value="1980-02-30"/>
      </table:table-row></table:table>)")
                                     << "Zeile 11: ungültiger Datumswert \"1980-02-30\"";
    // refused before the parser would spend minutes comparing the attributes
    QByteArray many;
    for (int i = 0; i < 100000; ++i)
        many += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("a cell of 100,000 attributes")
        << document("<table:table><table:table-row>\n<table:table-cell" + many +
                    " office:value-type=\"string\"><text:p>A</text:p></table:table-cell>"
                    "</table:table-row></table:table>")
        << "Zeile 11: Ein Element hat mehr als 1000 Attribute.";
}

// Passes only when OdsError is thrown: a normal return reaches QFAIL, and an exception of any
// other type leaves the test function.
void TestFlatOds::errors() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        ReadFlatOds(bytes);
        QFAIL("read");
    } catch (const OdsError& e) {
        // Only a part of the message is compared, so QVERIFY2 prints the whole of it when the
        // check fails.
        QVERIFY2(e.message.contains(message), qPrintable(e.message));
    }
}

QTEST_APPLESS_MAIN(TestFlatOds)
#include "tst_FlatOds.moc"
