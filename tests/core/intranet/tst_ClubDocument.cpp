/*
 * Tests ClubDocument's GenerateVerXML, which builds an ISO-8859-1 XML document from the club
 * tables for one club id and a user text, and its helper QuotesToBlanks. init gives each test
 * function and data row a fresh SchemaDatabase, and cleanup drops it. Rows are seeded with
 * ExecSql, and the generated bytes are compared with a document built by lines, either exactly or
 * by a pattern. The cases cover a fully populated club, a missing club, a failing query, quote
 * handling and the mapping of stored texts to codes.
 */
#include "core/intranet/ClubDocument.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "support/ClubSchema.h"
#include "support/SchemaDatabase.h"

#include <QTest>

using namespace ClubDocument;

// The club document: written for a club from the database, byte for byte.
class tst_ClubDocument : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writtenByteForByte();
    void clubWithoutRow();
    void failingQueryRaises();
    void quotesToBlanks_data();
    void quotesToBlanks();
    void clubTexts_data();
    void clubTexts();

private:
    // Recreated before each test function and each data row, so no rows carry over.
    std::unique_ptr<SchemaDatabase> db;
};

namespace {

// The lines of a document joined by CR LF, the declaration in front.
QByteArray lines(const QList<QByteArray>& l) {
    // Puts the declaration first, then joins the lines with CR LF and adds nothing after the last
    // one. For example, {"<a>", "</a>"} gives the declaration, CR LF, "<a>", CR LF, "</a>".
    QByteArray out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n";
    for (int i = 0; i < l.size(); ++i)
        out += (i ? "\r\n" : "") + l[i];
    return out;
}

// Shows where two documents part.
QByteArray diff(const QByteArray& got, const QByteArray& want) {
    // Counts the leading bytes both share. The message shows up to 120 bytes of each, starting 40
    // bytes before the first difference.
    qsizetype i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    return "differs at " + QByteArray::number(i) + ":\n got: " + got.mid(i - 40, 120) +
           "\nwant: " + want.mid(i - 40, 120);
}
} // namespace

void tst_ClubDocument::init() {
    db = std::make_unique<SchemaDatabase>();
}

void tst_ClubDocument::cleanup() {
    db.reset();
}

void tst_ClubDocument::writtenByteForByte() {
    // Club 3 is the one written. The quotes in its name and short name are expected as blanks,
    // while its seat keeps them escaped. Club 4 only checks that other clubs' rows stay out.
    ExecSql(
        "insert into VEREIN (ID, OP_ID, KENNZEICHEN, NAME, SITZ, GJAHR, MSTATUS, E_V, idobject, "
        "KURZNAME) values (3, 4711, 'V4711', ?, ?, 1860, 'kein Mitglied', 'ja', 100101, ?)",
        {QString("Turnverein \"Frisch Auf\" Mühlbach & Söhne"), QString("Mühlbach \"Ost\""),
         QString("TV \"FA\" €")});
    ExecSql("insert into VEREIN (ID, OP_ID, NAME, idobject) values (4, 4712, 'Andere', 100102)");
    // club addresses: one of an unknown kind and a person's are not the club's
    ExecSql("insert into ADRESSE (ID, ORT, PLZ, STRASSE, Adresse_Art_ID, AdrPerson_ID, freigabe, "
            "IstPerson) values (1, ?, '12345', 'Hauptstr. 1', 1, 3, 'ja', 0), "
            "(2, 'X', null, 'Postfach 9', 2, 3, null, 0), (3, 'Y', '1', 'Z', 7, 3, 'ja', 0), "
            "(4, 'P', '2', 'Q', 1, 3, 'ja', 1)",
            {QString("Mühlbach")});
    // club links by kind; the e-mail address goes as stored (UTF-8)
    ExecSql(
        "insert into VERBINDUNG (ID, VerbindungStr, Verbindung_Art_ID, VerbPerson_ID, "
        "v_freigabe, IstPerson) values (1, ?, 8, 3, 'nein', 0), (2, '0711 1234', 1, 3, 'ja', 0)",
        {QString("info@tsv-€.example")});
    // Only club 3's account is expected. Its BIC, IBAN and idobject are not written, and the angle
    // brackets in the holder come out as &lt; and &gt;.
    ExecSql(
        "insert into BANKVERBINDUNG (ID, Verein_ID, KontoNr, BLZ, BankName, KontoInhaber, BIC, "
        "IBAN, idobject) values (1, 3, '123456', 60050101, ?, 'TV <Mühlbach>', 'BIC', 'IBAN', 9), "
        "(2, 4, '999', 1, 'Andere Bank', 'Andere', null, null, null)",
        {QString("Sparkasse Mühlbach")});
    // Function links and board rows match a function by its Art, not its ID. Link 2 names 3 and is
    // written as Kassenwart with FunktionNr 3, and board entries 1 and 3 list idobjects 7001 and
    // 7003.
    ExecSql("insert into FUNKTION (ID, BEZEICHNUNG, Art, idobject) values (1, 'Vorsitzender', 1, "
            "7001), (2, 'Kassenwart', 3, 7003), (3, 'Intranet-Nutzer', 502, 7502), "
            "(4, 'Postanschrift', 20, 7020)");
    // The apostrophe in person 10's surname is expected as &apos;, and a null birth name, title or
    // op_id as an empty element.
    ExecSql(
        "insert into PERSON (ID, idobject, op_id, anrede, Titel, VorName, NachName, GeburtsName, "
        "GeburtsDatum, SterbeDatum, MitgliedArt) values "
        "(10, 900010, 555, 'Herr', 'Dr.', ?, ?, null, '1960-03-05', '2020-01-01', 1), "
        "(11, 900011, null, 'Frau', null, 'Anna', 'Schmidt', 'Groß', null, null, 0), "
        "(12, 900012, null, 'Herr', null, 'Kurt', 'Fremd', null, null, null, 0)",
        {QString("Hans-Jürgen"), QString("O'Neil")});
    // Link 3 is at club 4, and link 5 gives person 12 a function only at club 4, so neither is
    // written and person 12 is absent. Link 4 gives person 11 only the 502 function, and person 11
    // is listed with empty functions, addresses and links.
    ExecSql("insert into FUNKTION_VERBINDUNG (ID, Beginn, Ende, Funktion_ID, FunktionsGeber_ID, "
            "FunktionsNehmer_ID, IBezeichnung, idobject) values "
            "(1, '2010-01-01', null, 1, 3, 10, 'intern', 1), "
            "(2, '2005-02-01', '2009-12-31', 3, 3, 10, null, 2), "
            "(3, '2011-01-01', null, 1, 4, 10, null, 3), "
            "(4, '2012-01-01', null, 502, 3, 11, null, 4), "
            "(5, '2012-01-01', null, 3, 4, 12, null, 5)");
    // the person's addresses by kind; a street with a line break keeps its second line as it is
    ExecSql("insert into ADRESSE (ID, ORT, PLZ, STRASSE, Adresse_Art_ID, AdrPerson_ID, freigabe, "
            "IstPerson, HausNummer) values (5, ?, '12345', ?, 3, 10, 'nein', 1, '7'), "
            "(6, 'Dorf', '12346', 'Am Bach 1', 1, 10, 'ja', 1, null)",
            {QString("Mühlbach"), QString("Weg 2\nHinterhaus")});
    // Kind 7 is expected as E-Mail, with 7 in VerbindungNr.
    ExecSql("insert into VERBINDUNG (ID, VerbindungStr, Verbindung_Art_ID, VerbPerson_ID, "
            "v_freigabe, IstPerson) values (3, 'hj@example.org', 7, 10, 'ja', 1)");
    // Row 3 belongs to club 4 and is left out of verein26liste.
    ExecSql("insert into VereinBGB26 (ID, Organisation, Funktion) values (1, 3, 1), (2, 3, 3), "
            "(3, 4, 20)");

    // Umlauts are single ISO-8859-1 bytes, and dates change from year-month-day to day.month.year.
    // 'ja' and 'nein' releases become 1 and 0, and a null release becomes an empty element.
    // Address kind 7 and the person-owned address stay out of the club's addresses, and the house
    // number is not added to the street.
    const QByteArray want = lines({
        "<kvqdat>",
        "\t<kvqperspectives>",
        "\t\t<verein>",
        "\t\t\t<idobject>100101</idobject><op_id>4711</op_id><kennzeichen>V4711</kennzeichen>"
        "<GruendungsDatum>1860</GruendungsDatum><Kurzname>TV  FA  &#x1f;</Kurzname>"
        "<Name>Turnverein  Frisch Auf  M\xfc"
        "hlbach &amp; S\xf6hne</Name><Sitz>M\xfc"
        "hlbach &quot;Ost&quot;</Sitz><benutzer>12345</benutzer><E_V>1</E_V>"
        "<MitgliedStatus>4</MitgliedStatus><adressen>",
        "\t\t\t\t<adresseblock postanschrift=\"0\">",
        "\t\t\t\t\t<an>Gesch\xe4"
        "ftstelle</an><adresse_art>Strasse</adresse_art><AdrFreigabe>1</AdrFreigabe>"
        "<adresse>Hauptstr. 1</adresse><PLZ>12345</PLZ><Ort>M\xfc"
        "hlbach</Ort>",
        "\t\t\t\t</adresseblock><adresseblock postanschrift=\"0\">",
        "\t\t\t\t\t<an>Gesch\xe4"
        "ftstelle</an><adresse_art>Postfach</adresse_art><AdrFreigabe></AdrFreigabe>"
        "<adresse>Postfach 9</adresse><PLZ></PLZ><Ort>X</Ort>",
        "\t\t\t\t</adresseblock>",
        "\t\t\t</adressen><konten>",
        "\t\t\t\t<kontoblock>",
        "\t\t\t\t\t<KontoNr>123456</KontoNr><BankLeitZahl>60050101</BankLeitZahl>"
        "<BankName>Sparkasse M\xfc"
        "hlbach</BankName><KontoInhaber>TV &lt;M\xfc"
        "hlbach&gt;</KontoInhaber>",
        "\t\t\t\t</kontoblock>",
        "\t\t\t</konten><verbindungen>",
        "\t\t\t\t<verbindungblock>",
        "\t\t\t\t\t<verbindung_art>Telefon</verbindung_art><Verbindung>0711 1234</Verbindung>"
        "<Freigabe>1</Freigabe>",
        "\t\t\t\t</verbindungblock><verbindungblock>",
        "\t\t\t\t\t<verbindung_art>E-Mail dienstlich</verbindung_art>"
        "<Verbindung>info@tsv-\xe2\x82\xac.example</Verbindung><Freigabe>0</Freigabe>",
        "\t\t\t\t</verbindungblock>",
        "\t\t\t</verbindungen><funktionsinhaber>",
        "\t\t\t\t<FunktionsVerbindung>",
        "\t\t\t\t\t<idobject>900010</idobject><edvNr>555</edvNr><Anrede>Herr</Anrede>"
        "<Titel>Dr.</Titel><VorName>Hans-J\xfcrgen</VorName><NachName>O&apos;Neil</NachName>"
        "<Geburtsname></Geburtsname><Geburtsdatum>05.03.1960</Geburtsdatum><funktionen>",
        "\t\t\t\t\t\t<funktionenblock>",
        "\t\t\t\t\t\t\t<FunktionNr>1</FunktionNr><Funktionsart>Vorsitzender</Funktionsart>"
        "<FunktionAnfang>01.01.2010</FunktionAnfang><FunktionEnde></FunktionEnde>",
        "\t\t\t\t\t\t</funktionenblock><funktionenblock>",
        "\t\t\t\t\t\t\t<FunktionNr>3</FunktionNr><Funktionsart>Kassenwart</Funktionsart>"
        "<FunktionAnfang>01.02.2005</FunktionAnfang><FunktionEnde>31.12.2009</FunktionEnde>",
        "\t\t\t\t\t\t</funktionenblock>",
        "\t\t\t\t\t</funktionen><adressen>",
        "\t\t\t\t\t\t<adresseblock>",
        "\t\t\t\t\t\t\t<AdresseNr>1</AdresseNr><adresse_art>Strasse</adresse_art>"
        "<adresse>Am Bach 1</adresse><PLZ>12346</PLZ><Ort>Dorf</Ort>"
        "<AdrFreigabe>1</AdrFreigabe>",
        "\t\t\t\t\t\t</adresseblock><adresseblock>",
        "\t\t\t\t\t\t\t<AdresseNr>3</AdresseNr><adresse_art>Strasse dienstlich</adresse_art>"
        "<adresse>Weg 2\nHinterhaus</adresse><PLZ>12345</PLZ><Ort>M\xfc"
        "hlbach</Ort><AdrFreigabe>0</AdrFreigabe>",
        "\t\t\t\t\t\t</adresseblock>",
        "\t\t\t\t\t</adressen><kommunikation>",
        "\t\t\t\t\t\t<kommunikationblock>",
        "\t\t\t\t\t\t\t<VerbindungNr>7</VerbindungNr><verbindungart>E-Mail</verbindungart>"
        "<verbindung>hj@example.org</verbindung><KommFreigabe>1</KommFreigabe>",
        "\t\t\t\t\t\t</kommunikationblock>",
        "\t\t\t\t\t</kommunikation>",
        "\t\t\t\t</FunktionsVerbindung><FunktionsVerbindung>",
        "\t\t\t\t\t<idobject>900011</idobject><edvNr></edvNr><Anrede>Frau</Anrede>"
        "<Titel></Titel><VorName>Anna</VorName><NachName>Schmidt</NachName>"
        "<Geburtsname>Gro\xdf</Geburtsname><Geburtsdatum></Geburtsdatum>"
        "<funktionen></funktionen><adressen></adressen><kommunikation></kommunikation>",
        "\t\t\t\t</FunktionsVerbindung>",
        "\t\t\t</funktionsinhaber><verein26liste>",
        "\t\t\t\t<funktion_idobject>7001</funktion_idobject>"
        "<funktion_idobject>7003</funktion_idobject>",
        "\t\t\t</verein26liste>",
        "\t\t</verein>",
        "\t</kvqperspectives>",
        "</kvqdat>",
    });
    // The user text "12345" is expected inside benutzer.
    const QByteArray got = GenerateVerXML(3, "12345");
    // On a mismatch the message points at the first differing byte instead of printing both
    // documents.
    QVERIFY2(got == want, diff(got, want).constData());
}

void tst_ClubDocument::clubWithoutRow() {
    // no club: the five containers, empty, and nothing else inside verein
    const QByteArray want = lines({
        "<kvqdat>",
        "\t<kvqperspectives>",
        "\t\t<verein>",
        "\t\t\t<adressen></adressen><konten></konten><verbindungen></verbindungen>"
        "<funktionsinhaber></funktionsinhaber><verein26liste></verein26liste>",
        "\t\t</verein>",
        "\t</kvqperspectives>",
        "</kvqdat>",
    });
    // No benutzer element is expected when there is no club row, so the user text does not appear.
    QCOMPARE(GenerateVerXML(0, "12345"), want);
}

// A part that cannot be read is not written as an empty one: the document is not made at all.
void tst_ClubDocument::failingQueryRaises() {
    ExecSql("insert into VEREIN (ID, idobject) values (3, 100101)");
    ExecSql("insert into BANKVERBINDUNG (ID, Verein_ID, KontoNr) values (1, 3, '1')");
    // Shows the account is written while its table exists, so the exception below comes from the
    // missing table and not from missing data.
    QVERIFY(GenerateVerXML(3, "1").contains("<kontoblock>"));
    ExecSql("drop table BANKVERBINDUNG");
    // With BANKVERBINDUNG gone, the call must throw SqlExc instead of returning a document with an
    // empty konten.
    QVERIFY_THROWS_EXCEPTION(SqlExc, GenerateVerXML(3, "1"));
}

// With three quotes the expected text blanks only the first and last and keeps the middle one, so
// "A\"B\"C\"D" gives "A B\"C D". A single quote is blanked on its own.
void tst_ClubDocument::quotesToBlanks_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("none") << "TSV 1860"
                          << "TSV 1860";
    QTest::newRow("one") << "TSV \"1860"
                         << "TSV  1860";
    QTest::newRow("two") << "TSV \"Eiche\" 1860"
                         << "TSV  Eiche  1860";
    QTest::newRow("three") << "A\"B\"C\"D"
                           << "A B\"C D";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ClubDocument::quotesToBlanks() {
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QCOMPARE(QuotesToBlanks(stored), written);
}

// Each row seeds E_V, MSTATUS and GJAHR and gives a pattern the document must contain. Together
// with 'kein Mitglied' as 4 above, the expected status codes run undefiniert 0, ordentliches 1,
// besonderem Status 2 and außerordentliches 3. An unknown status leaves MitgliedStatus empty.
void tst_ClubDocument::clubTexts_data() {
    QTest::addColumn<QVariant>("ev");
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QVariant>("gjahr");
    QTest::addColumn<QByteArray>("written");
    // 'nein' gives E_V 0. The '.*' lets the other club elements sit between the founding year and
    // E_V.
    QTest::newRow("nein, undefiniert")
        << QVariant("nein") << QVariant("undefiniert") << QVariant(1900)
        << QByteArray("<GruendungsDatum>1900</GruendungsDatum>.*<E_V>0</E_V>"
                      "<MitgliedStatus>0</MitgliedStatus>");
    // A null GJAHR leaves GruendungsDatum empty.
    QTest::newRow("ordentlich") << QVariant("ja") << QVariant("ordentliches Mitglied") << QVariant()
                                << QByteArray("<GruendungsDatum></GruendungsDatum>.*<E_V>1</E_V>"
                                              "<MitgliedStatus>1</MitgliedStatus>");
    // A stored '2' is neither 'ja' nor 'nein' and leaves E_V empty, as a null E_V does in the next
    // row.
    QTest::newRow("besonderer Status")
        << QVariant("2") << QVariant("Mitglied mit besonderem Status") << QVariant(1860)
        << QByteArray("<E_V></E_V><MitgliedStatus>2</MitgliedStatus>");
    QTest::newRow("außerordentlich")
        << QVariant() << QVariant(QString("außerordentliches Mitglied")) << QVariant(1860)
        << QByteArray("<E_V></E_V><MitgliedStatus>3</MitgliedStatus>");
    QTest::newRow("unknown status") << QVariant("ja") << QVariant("Ehrenmitglied") << QVariant(1860)
                                    << QByteArray("<E_V>1</E_V><MitgliedStatus></MitgliedStatus>");
}

void tst_ClubDocument::clubTexts() {
    QFETCH(QVariant, ev);
    QFETCH(QVariant, status);
    QFETCH(QVariant, gjahr);
    QFETCH(QByteArray, written);
    // Only these three columns and an idobject are set, so every other club field is null.
    ExecSql("insert into VEREIN (ID, E_V, MSTATUS, GJAHR, idobject) values (3, ?, ?, ?, 1)",
            {ev, status, gjahr});
    const QByteArray doc = GenerateVerXML(3, "1");
    // Pattern and document are both decoded as Latin-1, so each byte becomes one character and
    // byte-level expectations still match. On failure the whole document is printed.
    QVERIFY2(
        QRegularExpression(QString::fromLatin1(written)).match(QString::fromLatin1(doc)).hasMatch(),
        doc.constData());
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_ClubDocument)
#include "tst_ClubDocument.moc"
