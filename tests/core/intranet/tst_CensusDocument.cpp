/*
 * Tests CensusDocument in both directions against a club database built fresh for each test.
 * GenerateBeXML writes a club's BESTAND rows of one year as the intranet's census document.
 * ParseBeDat reads such a document back into BESTAND for a given year, reporting progress through
 * a Feedback. Clubs and associations are matched by idobject, so the fixture stores both with
 * known ids. Read problems come back as an optional message, while a refused database read in
 * writing throws SqlExc.
 */
#include "core/census/BestandStorage.h"
#include "core/intranet/CensusDocument.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"
#include "support/ReadDenied.h"
#include "support/StartedClubDatabase.h"
#include "ui/DialogFeedback.h"
#include "ui/ProgressDialog.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace BestandStorage;
using namespace CensusDocument;

// The census document: written for a club, read into BESTAND.
class tst_CensusDocument : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writtenByteForByte();
    void clubWithoutCensus();
    void associationNames_data();
    void associationNames();
    void writtenDocumentReadsBack();
    void reading_data();
    void reading();
    void progressWindowPerAssociation();
    void clubsNotStoredHereAreLeftOut_data();
    void clubsNotStoredHereAreLeftOut();
    void failedLookUpStoresNothing_data();
    void failedLookUpStoresNothing();
    void unreadableIdsMakeNoDocument_data();
    void unreadableIdsMakeNoDocument();

private:
    // "year|club|association|birth year|men|women", ordered
    static QStringList rows();

    // Created in init and destroyed in cleanup, so every test function starts on a fresh database.
    std::unique_ptr<StartedClubDatabase> db;
    std::unique_ptr<RecordingPrompt> prompt;
};

namespace {
// Pieces of a census document as the intranet sends it; values as text.
QByteArray bestand(const QByteArray& year, const QByteArray& jg, const QByteArray& frau,
                   const QByteArray& mann) {
    // passiv_frau and passiv_mann are written as empty elements, as GenerateBeXML writes them.
    return "<Bestand><ErfassungsJahr>" + year + "</ErfassungsJahr><jahrgang>" + jg +
           "</jahrgang><aktiv_frau>" + frau + "</aktiv_frau><aktiv_mann>" + mann +
           "</aktiv_mann><passiv_frau/><passiv_mann/></Bestand>";
}
QByteArray block(int idobject, const QByteArray& name, const QByteArray& bestaende) {
    return "<sartblock><idobject>" + QByteArray::number(idobject) + "</idobject><Name>" + name +
           "</Name><sparten_nr>9</sparten_nr><bestandliste>" + bestaende +
           "</bestandliste></sartblock>";
}
// op_id 1 matches neither club's OP_ID, so a club found in the reading tests must be found by the
// idobject attribute.
QByteArray persp(int idobject, const QByteArray& blocks) {
    return "<perspective idobject=\"" + QByteArray::number(idobject) + "\"><sportarten>" + blocks +
           "</sportarten><kennzeichen>s</kennzeichen><op_id>1</op_id><benutzer>12345</benutzer>"
           "</perspective>";
}
// The header is the one GenerateBeXML writes, so single high bytes in the pieces stand for one
// character each.
QByteArray doc(const QByteArray& perspectives) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
           "<kvqdat><kvqperspectives>" +
           perspectives + "</kvqperspectives></kvqdat>";
}

// The document of club 3 (or 4) for 2026 under user 12345.
QByteArray generate(int verein = 3) {
    return GenerateBeXML(verein, 2026, "12345");
}

// Reads a document into the census of 2026, with the progress shown in windows.
std::optional<QString> parse(const QByteArray& text) {
    DialogFeedback feedback;
    return ParseBeDat(text, 2026, feedback);
}
} // namespace

QStringList tst_CensusDocument::rows() {
    QStringList out;
    // Ordering by ID last keeps rows that are equal in every other column in insertion order, so
    // the lists compare stably.
    for (const QStringList& r :
         QueryRows("select ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, "
                   "aktiv_mann, aktiv_frau from BESTAND order by ErfassungsJahr, "
                   "Verein_ID, Verband_ID, jahrgang, ID"))
        out << r.join('|');
    return out;
}

void tst_CensusDocument::init() {
    db = std::make_unique<StartedClubDatabase>();
    prompt = std::make_unique<RecordingPrompt>();
    // Clubs 3 and 4 get OP_ID 4711 and 4712 and idobject 100101 and 100102. Generated documents
    // carry the OP_ID as op_id and the idobject on the perspective, and read documents are matched
    // by that idobject.
    ExecSql("insert into VEREIN (ID, OP_ID, KURZNAME, idobject) values (3, 4711, ?, 100101)",
            {QString("TSV Mühlbach")});
    ExecSql("insert into VEREIN (ID, OP_ID, KURZNAME, idobject) values (4, 4712, ?, 100102)",
            {QString("SV Großenbrück")});
    // The columns are ID, NAME, sparten_nr and idobject. Association 5, for example, is written as
    // idobject 16 with sparten_nr 1, and a read block with idobject 16 is stored under association
    // 5.
    const QList<QVariantList> verbaende{
        {1, "Gesamtverein", 0, 1}, {2, "Turnverband \"Bär\" & Co", 6, 54}, {5, "Fußball", 1, 16},
        {6, "Schwimmen", 7, 60},   {7, "Leichtathletik", 3, 28},           {8, "Tennis", 4, 51},
    };
    for (const QVariantList& v : verbaende)
        ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) values (?, ?, ?, ?)", v);
}

void tst_CensusDocument::cleanup() {
    // Releases the recorder before the database, the reverse of the order of creation.
    prompt.reset();
    db.reset();
}

void tst_CensusDocument::writtenByteForByte() {
    // InsertBestand takes club, year, association, birth year, men and women: this row is written
    // as aktiv_mann 10 and aktiv_frau 2 in the block of association 5.
    InsertBestand(3, 2026, 5, 2008, 10, 2);
    InsertBestand(3, 2026, 1, 2008, 12, 7);
    InsertBestand(3, 2026, 1, 1958, 4, 3);
    InsertBestand(3, 2026, 2, 1958, 4, 3);
    InsertBestand(3, 2026, 9, 2000, 1, 0); // association without a row
    InsertBestand(3, 2025, 1, 1990, 1, 1); // other year
    InsertBestand(4, 2026, 1, 1990, 1, 1); // other club

    // Lines end in CRLF and are indented with tabs. Blocks follow association ID (1, 2, 5, 9)
    // although 5 was inserted first, and within a block rows follow birth year. Association 9 has
    // no FACHVERBAND row and is written with idobject 0, an empty name and sparten_nr 0. The 2025
    // row and club 4's row are left out.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
        "<kvqdat>\r\n"
        "\t<kvqperspectives>\r\n"
        "\t\t<perspective idobject=\"100101\">\r\n"
        "\t\t\t<sportarten>\r\n"
        "\t\t\t\t<sartblock>\r\n"
        "\t\t\t\t\t<idobject>1</idobject><Name>Gesamtverein</Name><sparten_nr>0</sparten_nr>"
        "<bestandliste>\r\n"
        "\t\t\t\t\t\t<Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>1958</jahrgang>"
        "<aktiv_frau>3</aktiv_frau><aktiv_mann>4</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand><Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>2008</jahrgang>"
        "<aktiv_frau>7</aktiv_frau><aktiv_mann>12</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand>\r\n"
        "\t\t\t\t\t</bestandliste>\r\n"
        "\t\t\t\t</sartblock><sartblock>\r\n"
        "\t\t\t\t\t<idobject>54</idobject><Name>Turnverband B\xe4r &amp; Co</Name>"
        "<sparten_nr>6</sparten_nr><bestandliste>\r\n"
        "\t\t\t\t\t\t<Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>1958</jahrgang>"
        "<aktiv_frau>3</aktiv_frau><aktiv_mann>4</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand>\r\n"
        "\t\t\t\t\t</bestandliste>\r\n"
        "\t\t\t\t</sartblock><sartblock>\r\n"
        "\t\t\t\t\t<idobject>16</idobject><Name>Fu\xdf"
        "ball</Name><sparten_nr>1</sparten_nr><bestandliste>\r\n"
        "\t\t\t\t\t\t<Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>2008</jahrgang>"
        "<aktiv_frau>2</aktiv_frau><aktiv_mann>10</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand>\r\n"
        "\t\t\t\t\t</bestandliste>\r\n"
        "\t\t\t\t</sartblock><sartblock>\r\n"
        "\t\t\t\t\t<idobject>0</idobject><Name></Name><sparten_nr>0</sparten_nr>"
        "<bestandliste>\r\n"
        "\t\t\t\t\t\t<Bestand>\r\n"
        "\t\t\t\t\t\t\t<ErfassungsJahr>2026</ErfassungsJahr><jahrgang>2000</jahrgang>"
        "<aktiv_frau>0</aktiv_frau><aktiv_mann>1</aktiv_mann><passiv_frau/><passiv_mann/>\r\n"
        "\t\t\t\t\t\t</Bestand>\r\n"
        "\t\t\t\t\t</bestandliste>\r\n"
        "\t\t\t\t</sartblock>\r\n"
        "\t\t\t</sportarten><kennzeichen>s</kennzeichen><op_id>4711</op_id>"
        "<benutzer>12345</benutzer>\r\n"
        "\t\t</perspective>\r\n"
        "\t</kvqperspectives>\r\n"
        "</kvqdat>";
    QCOMPARE(generate(), expected);
}

void tst_CensusDocument::clubWithoutCensus() {
    InsertBestand(4, 2025, 1, 1990, 1, 1); // last year's only
    // A club with no rows for the year still gets its perspective, with an empty sportarten
    // element on one line.
    QCOMPARE(generate(4),
             QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
                        "<kvqdat>\r\n"
                        "\t<kvqperspectives>\r\n"
                        "\t\t<perspective idobject=\"100102\">\r\n"
                        "\t\t\t<sportarten></sportarten><kennzeichen>s</kennzeichen>"
                        "<op_id>4712</op_id><benutzer>12345</benutzer>\r\n"
                        "\t\t</perspective>\r\n"
                        "\t</kvqperspectives>\r\n"
                        "</kvqdat>"));
}

void tst_CensusDocument::associationNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Turnen" << QByteArray("Turnen");
    // One or two double quotes are dropped, and of three the outer two go while the middle one is
    // written as &quot;. Other characters are escaped for XML and written as single ISO-8859-1
    // bytes.
    QTest::newRow("quoted word") << "Verband \"Turnen\" e.V." << QByteArray("Verband Turnen e.V.");
    QTest::newRow("quoted whole") << "\"Turnen\"" << QByteArray("Turnen");
    QTest::newRow("single quote") << "12\" Verband" << QByteArray("12 Verband");
    QTest::newRow("three quotes keep the middle") << "a\"b\"c\"d" << QByteArray("ab&quot;cd");
    QTest::newRow("a-umlaut one byte") << "Bär" << QByteArray("B\xe4r");
    QTest::newRow("lacking in ISO-8859-1") << "Verband €" << QByteArray("Verband &#x1f;");
    QTest::newRow("special characters") << "Rad & <Kraft>" << QByteArray("Rad &amp; &lt;Kraft&gt;");
}

void tst_CensusDocument::associationNames() {
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    ExecSql("update FACHVERBAND set NAME = ? where ID = 6", {name});
    InsertBestand(3, 2026, 6, 1990, 1, 1);
    const QByteArray xml = generate();
    // Association 6 has idobject 60 and sparten_nr 7, which frame the name in the expected bytes.
    QVERIFY2(xml.contains("<idobject>60</idobject><Name>" + written + "</Name><sparten_nr>7<"),
             xml.constData());
}

void tst_CensusDocument::writtenDocumentReadsBack() {
    InsertBestand(3, 2026, 1, 1958, 4, 3);
    InsertBestand(3, 2026, 5, 1958, 4, 0);
    InsertBestand(3, 2026, 2, 2010, 0, 3);
    const QStringList before = rows();
    const QByteArray xml = generate();
    // Clears only club 3's rows of 2026, which are all the rows here, so reading back must
    // recreate them exactly.
    ClearBestand(3, 2026);
    QVERIFY(rows().isEmpty());
    // An empty optional means the reading succeeded.
    QVERIFY(!parse(xml));
    QCOMPARE(rows(), before);
    // Reading must raise no prompt.
    QVERIFY(prompt->shown.isEmpty());
}

void tst_CensusDocument::reading_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message"); // start of the error message; empty: none

    // Stored before: club 3 this year (replaced when the document has club 3) and last year,
    // club 4 this year.
    const QString c3last = "2025|3|1|1990|2|2";
    const QString c3 = "2026|3|1|1990|1|1";
    const QString c4 = "2026|4|1|1990|3|3";

    // The document's ErfassungsJahr of 2015 is ignored, and rows go under the year given to
    // ParseBeDat. The first Bestand, with women 5 and men 6, becomes "2026|3|1|1990|6|5", because
    // rows() lists men before women. The block with idobject 16 maps to association 5.
    QTest::newRow("year of the document differs")
        << doc(persp(100101, block(1, "Gesamtverein", bestand("2015", "1990", "5", "6")) +
                                 block(16,
                                       "Fu\xdf"
                                       "ball",
                                       bestand("2015", "2008", "2", "10"))))
        << QStringList{c3last, "2026|3|1|1990|6|5", "2026|3|5|2008|10|2", c4} << "";
    // Only the club named is replaced: club 3 keeps its rows, and club 4's row of 2026 is swapped
    // for the one read, with block idobject 60 going to association 6.
    QTest::newRow("second club only")
        << doc(persp(100102, block(60, "Schwimmen", bestand("2026", "2001", "6", "5"))))
        << QStringList{c3last, c3, "2026|4|6|2001|5|6"} << "";
    // Each perspective replaces the club's year again, so only the rows of the later one are left.
    QTest::newRow("two perspectives of one club: the second wins")
        << doc(persp(100101, block(1, "G", bestand("2026", "1990", "1", "1"))) +
               persp(100101, block(1, "G", bestand("2026", "1991", "8", "7"))))
        << QStringList{c3last, "2026|3|1|1991|7|8", c4} << "";
    QTest::newRow("empty sportarten deletes the year")
        << doc(persp(100101, "")) << QStringList{c3last, c4} << "";
    // An idobject missing from FACHVERBAND stores the rows under association 0.
    QTest::newRow("unknown association under 0")
        << doc(persp(100101, block(77, "X", bestand("2026", "1990", "1", "2"))))
        << QStringList{c3last, "2026|3|0|1990|2|1", c4} << "";
    // "19x5" gives 19 and "x" gives 0. The missing aktiv_frau gives 0, and the missing
    // ErfassungsJahr still gives the reading year.
    QTest::newRow("numbers from leading digits")
        << doc(persp(100101, block(1, "G",
                                   "<Bestand><jahrgang>19x5</jahrgang><aktiv_mann>x</aktiv_mann>"
                                   "</Bestand>")))
        << QStringList{c3last, "2026|3|1|19|0|0", c4} << "";
    // Root, club, block and row elements carry free names, and a block without a Name element is
    // still read; idobject 54 maps to association 2.
    QTest::newRow("list items whatever their names")
        << QByteArray("<wurzel><kvqperspectives><club idobject=\"100101\"><sportarten><s>"
                      "<idobject>54</idobject><bestandliste><j><jahrgang>1977</jahrgang>"
                      "<aktiv_mann>1</aktiv_mann><aktiv_frau>2</aktiv_frau></j></bestandliste>"
                      "</s></sportarten></club></kvqperspectives></wurzel>")
        << QStringList{c3last, "2026|3|2|1977|1|2", c4} << "";
    // chopped(9) cuts off the closing "</kvqdat>", leaving the document unclosed, so it is refused
    // with every row as it was.
    QTest::newRow("not well-formed: nothing stored")
        << QByteArray(doc(persp(100101, "")).chopped(9)) << QStringList{c3last, c3, c4}
        << "XML parsing error: ";
    // "<br>" is never closed, so the page is not well-formed XML and is refused the same way.
    QTest::newRow("an HTML page") << QByteArray("<html><body><p>Fehler<br></p></body></html>")
                                  << QStringList{c3last, c3, c4} << "XML parsing error: ";
    // Empty text gives no message and leaves every row in place.
    QTest::newRow("empty text") << QByteArray() << QStringList{c3last, c3, c4} << "";
}

void tst_CensusDocument::reading() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    InsertBestand(3, 2025, 1, 1990, 2, 2);
    InsertBestand(3, 2026, 1, 1990, 1, 1);
    InsertBestand(4, 2026, 1, 1990, 3, 3);
    const std::optional<QString> error = parse(text);
    QCOMPARE(rows(), expected);
    QVERIFY(prompt->shown.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(!error);
    } else {
        QVERIFY(error);
        QVERIFY2(error->startsWith(message), qPrintable(*error));
        QVERIFY(error->size() > message.size()); // the parser's text follows
    }
}

// The census of a club not stored here belongs to no club: it is left out, and said once when
// the document named no club stored here. Rows under club 0 (left by an earlier version) stay
// as they are. A document that names no club changes nothing and says nothing.
void tst_CensusDocument::clubsNotStoredHereAreLeftOut_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message"); // empty: none
    const QString c0 = "2026|0|1|1970|9|9";
    const QString c3 = "2026|3|1|1990|1|1";
    // A perspective with idobject 999999, which no club in VEREIN has.
    const QByteArray fremd = persp(999999, block(1, "G", bestand("2026", "1980", "7", "8")));
    QTest::newRow("beside a club stored here")
        << doc(fremd + persp(100101, block(1, "G", bestand("2026", "2001", "2", "3"))))
        << QStringList{c0, "2026|3|1|2001|3|2"} << "";
    // The message comes back as the result with no prompt shown, and the fixture's rows stay.
    QTest::newRow("alone") << doc(fremd) << QStringList{c0, c3}
                           << "Die Bestandsdaten gehören zu keinem der gespeicherten Vereine.\n"
                              "Die gespeicherten Bestandsdaten bleiben unverändert.";
    // A perspective without an idobject counts as a club not stored here as well.
    QTest::newRow("two of them, one without a number")
        << doc(fremd + "<perspective><sportarten/></perspective>") << QStringList{c0, c3}
        << "Die Bestandsdaten gehören zu keinem der gespeicherten Vereine.\n"
           "Die gespeicherten Bestandsdaten bleiben unverändert.";
    QTest::newRow("no club named") << doc("") << QStringList{c0, c3} << "";
    QTest::newRow("no list of clubs") << QByteArray("<kvqdat/>") << QStringList{c0, c3} << "";
}

void tst_CensusDocument::clubsNotStoredHereAreLeftOut() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    InsertBestand(0, 2026, 1, 1970, 9, 9);
    InsertBestand(3, 2026, 1, 1990, 1, 1);
    // An absent message compares as an empty string, so rows expecting "" also check that nothing
    // was said.
    QCOMPARE(parse(text).value_or(QString()), message);
    QCOMPARE(rows(), expected);
    QVERIFY(prompt->shown.isEmpty());
}

void tst_CensusDocument::failedLookUpStoresNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("the club") << "VEREIN";             // would store the census under club 0
    QTest::newRow("the association") << "FACHVERBAND"; // would store it under association 0
}

// A look-up of the document that fails ends the reading with its message, the stored census
// as it was.
void tst_CensusDocument::failedLookUpStoresNothing() {
    QFETCH(QString, table);
    InsertBestand(3, 2026, 1, 1990, 1, 1);
    const QStringList before = rows();
    std::optional<QString> error;
    {
        // ReadDenied refuses reads of the idobject column of the given table while it lives, and
        // this block ends it before the rows are compared.
        ReadDenied denied(table, "idobject");
        error = parse(doc(persp(100101, block(16, "Fussball", bestand("2026", "2001", "6", "5")))));
        // A refused read shows that the reading did reach the denied column.
        QVERIFY(denied.refused() > 0);
    }
    QVERIFY(error);
    QVERIFY2(error->startsWith("Die Bestandserhebungsdaten konnten nicht gespeichert werden: "),
             qPrintable(*error));
    // Club 3's row of 2026 is still there, so a failed look-up leaves the old census in place.
    QCOMPARE(rows(), before);
}

void tst_CensusDocument::unreadableIdsMakeNoDocument_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("the club's ids") << "VEREIN"
                                    << "idobject"; // would be sent under club 0
    QTest::newRow("an association's ids") << "FACHVERBAND"
                                          << "sparten_nr"; // would be sent without its number
}

void tst_CensusDocument::unreadableIdsMakeNoDocument() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    InsertBestand(3, 2026, 5, 2008, 10, 2);
    // With the column unreadable, generate must throw SqlExc and yield no document.
    ReadDenied denied(table, column);
    QVERIFY_THROWS_EXCEPTION(SqlExc, generate());
    QVERIFY(denied.refused() > 0);
}

namespace {
// Records the progress the reader reports.
class RecordingFeedback : public Feedback {
public:
    // opened keeps, in order, each failure as tag plus exception text, each message, and each
    // window as title and status; steps and closed count the other two calls.
    void Failure(const QString& tag, const SqlExc& e) override { opened << tag + e.text(); }
    void Meldung(const QString& text) override { opened << text; }
    void ProgressOpen(const QString& title, const QString& status) override {
        opened << title + " / " + status;
    }
    void ProgressStep(qint64, qint64) override { ++steps; }
    void ProgressClose() override { ++closed; }
    QStringList opened;
    int steps = 0;
    int closed = 0;
};
} // namespace

// Three blocks give three windows, one per block, including the Tennis block with no rows. The
// association in the status is the document's Name: block 54 reads "Turnen" though its stored name
// differs. The club is the stored KURZNAME of the club with idobject 100101.
void tst_CensusDocument::progressWindowPerAssociation() {
    RecordingFeedback feedback;
    const QByteArray text = doc(
        persp(100101, block(16,
                            "Fu\xdf"
                            "ball",
                            bestand("2026", "1990", "1", "1") + bestand("2026", "1991", "1", "1")) +
                          block(54, "Turnen", bestand("2026", "1990", "1", "1")) +
                          block(51, "Tennis", "")));
    QVERIFY(!CensusDocument::ParseBeDat(text, 2026, feedback));
    QCOMPARE(feedback.opened,
             QStringList({"BE-Daten Importieren / BE-Daten für TSV Mühlbach, Sparte Fußball "
                          "speichern",
                          "BE-Daten Importieren / BE-Daten für TSV Mühlbach, Sparte Turnen "
                          "speichern",
                          "BE-Daten Importieren / BE-Daten für TSV Mühlbach, Sparte Tennis "
                          "speichern"}));
    // Each of the three windows is closed again.
    QCOMPARE(feedback.steps, 3);
    QCOMPARE(feedback.closed, 3);

    // On the screen one window serves them all, and it is hidden when the events run after
    // the reading.
    DialogFeedback shown;
    QVERIFY(!CensusDocument::ParseBeDat(text, 2026, shown));
    QCoreApplication::processEvents();
    int windows = 0;
    // Counts top-level WithProgressDialog widgets: one serves all three blocks, and none is
    // visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<WithProgressDialog*>(w)) {
            ++windows;
            QVERIFY(!w->isVisible());
        }
    QCOMPARE(windows, 1);
}

// QTEST_MAIN creates a full QApplication, which DialogFeedback and the widget checks use.
QTEST_MAIN(tst_CensusDocument)
#include "tst_CensusDocument.moc"
