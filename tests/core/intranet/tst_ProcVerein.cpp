/*
 * Reads a login document with one club record into a fresh StartedClubDatabase through
 * LoginDocument::ParseLoginInfo and checks the rows it leaves and the messages prompted through
 * DialogFeedback. In record, each case first runs its setup statements (existing rows, blocking
 * triggers, renamed tables), then reads the document built by document, then compares a query's
 * rows and the prompted texts. documentEncodings changes only the XML header and the bytes of one
 * link and of Sitz, and compares the hex of what was stored. Each case builds its own database, so
 * no rows carry over from one case to the next.
 */
#include "core/intranet/LoginDocument.h"
#include "db/Sql.h"
#include "support/ClubDataFailure.h"
#include "support/QueryRows.h"
#include "support/StartedClubDatabase.h"
#include "ui/DialogFeedback.h"

#include <QTest>

// One club record of a login document read into a new database: the rows it writes, its
// codes and character sets, and what happens when a row cannot be written.
class tst_ProcVerein : public QObject {
    Q_OBJECT
private slots:
    void record_data();
    void record();
    void documentEncodings_data();
    void documentEncodings();

private:
    using Rows = QList<QStringList>;
    // Splices verein into the club element after its id and short name, and verbaende into the
    // perspective's verbaende element, so each case adds only what it tests.
    static QByteArray document(const QByteArray& verein, const QByteArray& verbaende);
};

// Associations 0 (id 1) and 16 (id 2), function kinds 1 and 3, and one club (idobject 500,
// row id 1) with the given content besides its id and short name.
QByteArray tst_ProcVerein::document(const QByteArray& verein, const QByteArray& verbaende) {
    // The header declares ISO-8859-1 and the names hold single Latin-1 bytes, so they only come
    // out right if the declared encoding is used; idobject 1 and 16 are the association ids that
    // the verbaende content refers to.
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n<kvqdat>"
           "<logininfo><benutzer>777</benutzer><userMD5></userMD5></logininfo>"
           "<kvqsportarten><a><sparten_nr>0</sparten_nr><Name>Gesamtverein</Name>"
           "<idobject>1</idobject></a><b><sparten_nr>1</sparten_nr><Name>Fu\xdf"
           "ball</Name><idobject>16</idobject></b></kvqsportarten>"
           "<FKT_ARTEN><k><art>1</art><Bezeichnung>Vorsitz</Bezeichnung><idobject>7001</idobject>"
           "</k><k><art>3</art><Bezeichnung>Kasse</Bezeichnung><idobject>7003</idobject></k>"
           "</FKT_ARTEN><kvqperspectives><p><verein><idobject>500</idobject>"
           "<Kurzname>SC Bl\xe4sheim</Kurzname>" +
           verein + "</verein><verbaende>" + verbaende +
           "</verbaende></p></kvqperspectives></kvqdat>";
}

void tst_ProcVerein::record_data() {
    // setup runs before reading, verein and verbaende go into the document, query must give rows
    // afterwards, and shown is the list of texts the prompt must have collected; an empty list
    // means no message.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QByteArray>("verein");
    QTest::addColumn<QByteArray>("verbaende");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("shown");
    // Expected text for a NULL column as QueryRows gives it, as the rows below use it.
    const QString n = "<null>";
    // An official with federation id 200, one link, one address and one function of number 1; the
    // person cases and the failing-write cases share it.
    const QByteArray official =
        "<funktionsinhaber><o><idobject>200</idobject><NachName>Neu</NachName>"
        "<verbindungen><v><idobject>9</idobject><verbindung_nr>7</verbindung_nr>"
        "<Verbindung>neu@x.example</Verbindung><Freigabe>1</Freigabe></v></verbindungen>"
        "<adressen><a><adresse>Weg 1</adresse></a></adressen>"
        "<funktionen><f><idobject>41</idobject><FunktionNr>1</FunktionNr></f></funktionen>"
        "</o></funktionsinhaber>";
    // One count per table a club record writes to; all zeros prove that nothing was left behind
    // after a failure.
    const QString dependents = "select 'VFZ', count(*) from VereinFachverbandZuordnung union all "
                               "select 'BANK', count(*) from BANKVERBINDUNG union all "
                               "select 'FREI', count(*) from FREISTELLUNG union all "
                               "select 'VERB', count(*) from VERBINDUNG union all "
                               "select 'ADR', count(*) from ADRESSE union all "
                               "select 'PERS', count(*) from PERSON union all "
                               "select 'PV', count(*) from PERSON_VEREIN union all "
                               "select 'FKT', count(*) from FUNKTION_VERBINDUNG union all "
                               "select 'BGB', count(*) from VereinBGB26";

    // Even with no account or exemption in the record, one row of each is written, with only
    // Verein_ID 1 set.
    QTest::newRow("no bank account, no exemption: one empty row each")
        << QStringList() << QByteArray() << QByteArray()
        << "select 'B', Verein_ID, idobject, KontoNr, BLZ, BankName, KontoInhaber, BIC, IBAN "
           "from BANKVERBINDUNG union all select 'F', Verein_ID, idobject, FinanzAmt, "
           "GemeinNuetzNr, FStellungsDatum, VON, BIS, FB_Art from FREISTELLUNG"
        << Rows{{"B", "1", n, n, n, n, n, n, n}, {"F", "1", n, n, n, n, n, n, n}} << QStringList();
    // Of two kontoblock entries only the first is kept: 111 is stored, 222 is not.
    QTest::newRow("two accounts: the first is stored")
        << QStringList()
        << QByteArray("<konten><kontoblock><KontoNr>111</KontoNr></kontoblock>"
                      "<kontoblock><KontoNr>222</KontoNr></kontoblock></konten>")
        << QByteArray() << "select Verein_ID, KontoNr from BANKVERBINDUNG" << Rows{{"1", "111"}}
        << QStringList();
    // Only postanschrift "1" marks a postal address that is skipped; a missing, empty or "0"
    // attribute is stored, with freigabe "nein" and the club row 1 as owner.
    QTest::newRow("postal addresses are left out")
        << QStringList()
        << QByteArray("<adressen><a postanschrift=\"1\"><adresse>Post</adresse></a>"
                      "<a><adresse>ohne</adresse></a><a postanschrift=\"\"><adresse>leer</adresse>"
                      "</a><a postanschrift=\"0\"><adresse>null</adresse></a></adressen>")
        << QByteArray() << "select STRASSE, freigabe, IstPerson, AdrPerson_ID from ADRESSE"
        << Rows{{"ohne", "nein", "0", "1"}, {"leer", "nein", "0", "1"}, {"null", "nein", "0", "1"}}
        << QStringList();
    // The link keeps the input byte E4 as sent, while Sitz and the short name are converted to
    // UTF-8 text; an empty Freigabe becomes NULL.
    QTest::newRow("links keep their bytes, names are converted")
        << QStringList()
        << QByteArray("<verbindungen><v><Verbindung>m\xe4x@x.example</Verbindung>"
                      "<Freigabe></Freigabe></v></verbindungen><Sitz>Bl\xe4sheim</Sitz>")
        << QByteArray()
        << "select hex(VerbindungStr), v_freigabe, typeof(VerbindungStr) from VERBINDUNG "
           "union all select hex(SITZ), KURZNAME, typeof(SITZ) from VEREIN"
        << Rows{{"6DE47840782E6578616D706C65", n, "text"},
                {"426CC3A4736865696D", "SC Bläsheim", "text"}}
        << QStringList();
    // Association 16 maps to local id 2; 99 is unknown and is stored as 0, and the rows follow
    // document order.
    QTest::newRow("association unknown locally gives 0")
        << QStringList() << QByteArray()
        << QByteArray("<v><idobject>16</idobject></v><w><idobject>99</idobject></w>")
        << "select Verein_ID, Fachverband_ID from VereinFachverbandZuordnung order by ID"
        << Rows{{"1", "2"}, {"1", "0"}} << QStringList();
    // Club row 1 already has a board of kind 5; a list whose only entry 9999 matches no function
    // kind still replaces it, leaving no board row.
    QTest::newRow("board of unknown kinds replaces the board with none")
        << QStringList{"insert into VereinBGB26(Organisation, Funktion) values(1, 5)"}
        << QByteArray("<verein26liste><f>9999</f></verein26liste>") << QByteArray()
        << "select Organisation, Funktion from VereinBGB26" << Rows{} << QStringList();
    // 7003 and 7001 map to kinds 3 and 1 in list order, 9999 is dropped, and the earlier kind 5 is
    // gone.
    QTest::newRow("board list with kinds")
        << QStringList{"insert into VereinBGB26(Organisation, Funktion) values(1, 5)"}
        << QByteArray("<verein26liste><f>7003</f><f>9999</f><f>7001</f></verein26liste>")
        << QByteArray() << "select Organisation, Funktion from VereinBGB26 order by ID"
        << Rows{{"1", "3"}, {"1", "1"}} << QStringList();
    // Unlike a list of unknown entries, an empty list leaves the existing kind 5 row in place.
    QTest::newRow("empty board list keeps the board")
        << QStringList{"insert into VereinBGB26(Organisation, Funktion) values(1, 5)"}
        << QByteArray("<verein26liste/>") << QByteArray()
        << "select Organisation, Funktion from VereinBGB26" << Rows{{"1", "5"}} << QStringList();
    // 31.02.1970 and "unbekannt" cannot be read and become NULL, as does "bald"; 1.1.2020 is
    // stored as 2020-01-01.
    QTest::newRow("unreadable dates are stored as NULL")
        << QStringList()
        << QByteArray("<funktionsinhaber><o><idobject>200</idobject><Geburtsdatum>31.02.1970"
                      "</Geburtsdatum><Sterbedatum>unbekannt</Sterbedatum><funktionen><f>"
                      "<FunktionAnfang>1.1.2020</FunktionAnfang><FunktionEnde>bald</FunktionEnde>"
                      "</f></funktionen></o></funktionsinhaber>")
        << QByteArray()
        << "select GeburtsDatum, SterbeDatum from PERSON union all "
           "select Beginn, Ende from FUNKTION_VERBINDUNG"
        << Rows{{n, n}, {"2020-01-01", n}} << QStringList();
    // With member 1 already stored, the official without idobject becomes person 2 with
    // MitgliedArt 0 and no idobject, linked to club 1 both as member and as function holder.
    QTest::newRow("official without federation id is a new person")
        << QStringList{"insert into PERSON(ID, Verein_ID, NachName, MitgliedArt) "
                       "values(1, 1, 'Mitglied', 1)"}
        << QByteArray("<funktionsinhaber><o><NachName>Ohne Id</NachName><funktionen><f>"
                      "<FunktionNr>1</FunktionNr></f></funktionen></o></funktionsinhaber>")
        << QByteArray()
        << "select ID, NachName, MitgliedArt, idobject from PERSON union all "
           "select 'PV', Person_ID, Verein_ID, null from PERSON_VEREIN union all "
           "select 'FKT', FunktionsNehmer_ID, FunktionsGeber_ID, null from FUNKTION_VERBINDUNG"
        << Rows{{"1", "Mitglied", "1", n},
                {"2", "Ohne Id", "0", n},
                {"PV", "2", "1", n},
                {"FKT", "2", "1", n}}
        << QStringList();
    // Person 7 of club 9 has idobject 200, so the official is matched to him: his row keeps club 9
    // and the name "Alt", only links to club 1 are added, and his link and address from the
    // document are not written.
    QTest::newRow("official known by federation id keeps his data")
        << QStringList{"insert into PERSON(ID, Verein_ID, NachName, MitgliedArt, idobject) "
                       "values(7, 9, 'Alt', 0, 200)"}
        << official << QByteArray()
        << "select ID, Verein_ID, NachName from PERSON union all "
           "select 'PV', Person_ID, Verein_ID from PERSON_VEREIN union all "
           "select 'FKT', FunktionsNehmer_ID, FunktionsGeber_ID from FUNKTION_VERBINDUNG "
           "union all select 'VERB', count(*), 0 from VERBINDUNG union all "
           "select 'ADR', count(*), 0 from ADRESSE"
        << Rows{{"7", "9", "Alt"},
                {"PV", "7", "1"},
                {"FKT", "7", "1"},
                {"VERB", "0", "0"},
                {"ADR", "0", "0"}}
        << QStringList();
    // The trigger blocks every club insert, so the club never gets a row id; no dependent row is
    // written, and one message with the failing step and the trigger's text is shown.
    QTest::newRow("club row not written: nothing under the id 0")
        << QStringList{"create trigger no_club before insert on VEREIN "
                       "begin select raise(abort, 'gesperrt'); end"}
        << QByteArray("<konten><kontoblock><KontoNr>1</KontoNr></kontoblock></konten>"
                      "<verbindungen><v><Verbindung>x</Verbindung></v></verbindungen>"
                      "<adressen><a><adresse>y</adresse></a></adressen>"
                      "<verein26liste><f>7001</f></verein26liste>") +
               official
        << QByteArray("<v><idobject>16</idobject></v>") << dependents
        << Rows{{"VFZ", "0"},  {"BANK", "0"}, {"FREI", "0"}, {"VERB", "0"}, {"ADR", "0"},
                {"PERS", "0"}, {"PV", "0"},   {"FKT", "0"},  {"BGB", "0"}}
        << QStringList{VereinsdatenNichtGespeichert + "ZelvorMain::SaveVereinAllg gesperrt]"};
    // The record is one transaction: the rows written before the failure go with it.
    QTest::newRow("person row not written: nothing under the id 0, the record rolled back")
        << QStringList{"create trigger no_person before insert on PERSON "
                       "begin select raise(abort, 'gesperrt'); end"}
        << official << QByteArray() << dependents
        << Rows{{"VFZ", "0"},  {"BANK", "0"}, {"FREI", "0"}, {"VERB", "0"}, {"ADR", "0"},
                {"PERS", "0"}, {"PV", "0"},   {"FKT", "0"},  {"BGB", "0"}}
        << QStringList{VereinsdatenNichtGespeichert + "ZelvorMain::SavePerson gesperrt]"};
    // With both tables renamed, the tables under their new names stay empty and nothing is shown;
    // the record is still read without failure.
    QTest::newRow("failing table checks leave the lists alone")
        << QStringList{"alter table FACHVERBAND rename to FV", "alter table FUNKTION rename to FK"}
        << QByteArray() << QByteArray()
        << "select count(*) from FV union all select count(*) from FK" << Rows{{"0"}, {"0"}}
        << QStringList();
}

// ParseLoginInfo is expected to return false in every case, even when a row cannot be written;
// such failures appear only as prompted texts.
void tst_ProcVerein::record() {
    QFETCH(QStringList, setup);
    QFETCH(QByteArray, verein);
    QFETCH(QByteArray, verbaende);
    QFETCH(QString, query);
    QFETCH(Rows, rows);
    QFETCH(QStringList, shown);
    StartedClubDatabase db;
    // The texts the prompt collects while it lives are what is compared with shown at the end.
    RecordingPrompt prompt;
    for (const QString& s : setup) {
        Sql sql;
        // A setup statement that fails stops the case with its SQL error, so a broken trigger or
        // insert cannot pass as an expected result.
        QVERIFY2(sql.Execute(s), qPrintable(sql.GetLastError()));
    }
    DialogFeedback feedback;
    LoginDocument reader(feedback);
    QVERIFY(!reader.ParseLoginInfo(document(verein, verbaende)));
    QCOMPARE(QueryRows(query), rows);
    QCOMPARE(prompt.texts(), shown);
}

// A login document is decoded by its own encoding: a converted text (Sitz) holds the character
// the document shows or names, a link keeps the bytes it was sent with, and a reference gives
// its character in the document's encoding.
void tst_ProcVerein::documentEncodings_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<Rows>("rows"); // hex of the link, hex of Sitz
    // head is the XML declaration or nothing; link becomes the club's only Verbindung and sitz its
    // Sitz, so each document gives exactly one row of each.
    const auto doc = [](const QByteArray& head, const QByteArray& link, const QByteArray& sitz) {
        return head +
               "<kvqdat><logininfo><benutzer>777</benutzer></logininfo><kvqperspectives>"
               "<p><verein><idobject>500</idobject><Kurzname>SC</Kurzname><verbindungen><v>"
               "<Verbindung>" +
               link + "</Verbindung></v></verbindungen><Sitz>" + sitz +
               "</Sitz></verein></p></kvqperspectives></kvqdat>";
    };
    const QByteArray iso =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n";
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const QString latin1Link = "6DE478";     // "m", E4, "x"
    const QString utf8Link = "6DC3A478";     // "m", C3 A4, "x"
    const QString sitz = "426CC3A4C39F65";   // "Bläße" in UTF-8
    const QString euroSitz = "E282AC20C3A4"; // "€ ä"
    QTest::newRow("ISO-8859-1") << doc(iso, "m\xe4x",
                                       "Bl\xe4\xdf"
                                       "e")
                                << Rows{{latin1Link}, {sitz}};
    // In a Latin-1 document a reference to E4 gives the same single link byte as the literal byte,
    // and decimal and hex references in Sitz give the same text as literal bytes.
    QTest::newRow("ISO-8859-1 with references")
        << doc(iso, "m&#xE4;x", "Bl&#228;&#xdf;e") << Rows{{latin1Link}, {sitz}};
    // UTF-8 bytes in a Latin-1 document's link are stored unchanged, and a reference beyond one
    // byte in Sitz still gives its character.
    QTest::newRow("ISO-8859-1, UTF-8 link as stored")
        << doc(iso, "m\xc3\xa4x", "&#x20AC; \xe4") << Rows{{utf8Link}, {euroSitz}};
    QTest::newRow("UTF-8") << doc(utf8, "m\xc3\xa4x",
                                  "Bl\xc3\xa4\xc3\x9f"
                                  "e")
                           << Rows{{utf8Link}, {sitz}};
    // In a UTF-8 document the same reference in the link is stored as its two-byte UTF-8 form,
    // unlike the single byte of the Latin-1 case.
    QTest::newRow("UTF-8 with references")
        << doc(utf8, "m&#xE4;x", "Bl&#xE4;&#223;e") << Rows{{utf8Link}, {sitz}};
    QTest::newRow("UTF-8, literal letters with a reference beyond one byte")
        << doc(utf8, "m\xc3\xa4x", "&#x20AC; \xc3\xa4") << Rows{{utf8Link}, {euroSitz}};
    // The byte-order mark before the declaration is skipped, and literal UTF-8 and a reference mix
    // in one text.
    QTest::newRow("UTF-8 with byte-order mark")
        << "\xEF\xBB\xBF" + doc(utf8, "m\xc3\xa4x", "Bl\xc3\xa4&#xDF;e")
        << Rows{{utf8Link}, {sitz}};
    // A document that says UTF-8, or nothing, and holds bytes that are not is read sequence by
    // sequence, every other byte as ISO-8859-1: its texts are what it shows, its links stored
    // as the UTF-8 of what was read, as every UTF-8 document's links are.
    QTest::newRow("declared UTF-8, ISO-8859-1 bytes") << doc(utf8, "m\xe4x",
                                                             "Bl\xe4\xdf"
                                                             "e")
                                                      << Rows{{utf8Link}, {sitz}};
    // The valid sequence is kept and the stray byte is read as ISO-8859-1 and stored as UTF-8, so
    // the link holds one letter twice in UTF-8.
    QTest::newRow("declared UTF-8, UTF-8 and one stray byte") << doc(utf8, "m\xc3\xa4\xe4x",
                                                                     "Bl\xc3\xa4\xdf"
                                                                     "e")
                                                              << Rows{{"6DC3A4C3A478"}, {sitz}};
    // With no declaration, bytes that are valid UTF-8 are read as UTF-8.
    QTest::newRow("undeclared UTF-8") << doc("", "m\xc3\xa4x",
                                             "Bl\xc3\xa4\xc3\x9f"
                                             "e")
                                      << Rows{{utf8Link}, {sitz}};
    // Only the stray byte is read as ISO-8859-1; the valid pair after it stays one letter, giving
    // the same Sitz as clean input.
    QTest::newRow("undeclared, one stray byte") << doc("", "m\xc3\xa4x",
                                                       "Bl\xe4\xc3\x9f"
                                                       "e")
                                                << Rows{{utf8Link}, {sitz}};
}

// union all puts the link first and Sitz second, matching the two rows of each case.
void tst_ProcVerein::documentEncodings() {
    QFETCH(QByteArray, doc);
    QFETCH(Rows, rows);
    StartedClubDatabase db;
    RecordingPrompt prompt;
    DialogFeedback feedback;
    LoginDocument reader(feedback);
    QVERIFY(!reader.ParseLoginInfo(doc));
    QCOMPARE(QueryRows("select hex(VerbindungStr) from VERBINDUNG union all select hex(SITZ) "
                       "from VEREIN where idobject = 500"),
             rows);
    // No encoding case may show any message.
    QCOMPARE(prompt.texts(), QStringList());
}

QTEST_MAIN(tst_ProcVerein)
#include "tst_ProcVerein.moc"
