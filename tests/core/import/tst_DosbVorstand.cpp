/*
 * Checks ReadDosbVorstand, which reads the board file into one DosbVorstandSatz per non-empty line
 * of fixed length, and ScanDatum, which it uses for the birth date. Record bytes are decoded as
 * Latin-1 and trimmed. The function and EDV numbers become optional numbers, sex and release
 * letters are mapped to words, and the phone, fax, e-mail, mobile and internet fields become a
 * list of (kind, text) links. A wrong-length line is reported in falscheLaenge and ends the
 * reading, as in the census file.
 */
#include "core/ScanDatum.h"
#include "core/import/DosbVorstand.h"
#include "support/DosbRecords.h"

#include <QTest>

using namespace DosbFeld;

namespace {
// Passed as the current date, so that partial dates complete from it: a day alone takes December
// 2026, and a day with a month takes 2026.
const QDate Heute(2026, 12, 14);

// Joins the links as "kind=text" with '|', in the order the record yields them.
QString verbindungen(const DosbVorstandSatz& s) {
    QStringList out;
    for (const auto& [art, text] : s.verbindungen)
        out << QString::number(art) + "=" + text;
    return out.join('|');
}
} // namespace

class TestDosbVorstand : public QObject {
    Q_OBJECT
private slots:
    void allFields();
    void blankRecord();
    void mappings_data();
    void mappings();
    void wrongLength();
    void scanDatum_data();
    void scanDatum();
};

void TestDosbVorstand::allFields() {
    const QByteArray zeile = DosbVorstandZeile({{Funktion, " 12"},
                                                {Anrede, "Fr\xe4ulein"},
                                                {Geschlecht, "W"},
                                                {Titel, "Dr. m\351d."},
                                                {VorName, "  J\xfcrgen "},
                                                {NachName, "M\xfcller"},
                                                {Geburt, "03.05.1961"},
                                                {Strasse, "Stra\337e 1"},
                                                {PLZ, "71234"},
                                                {ORT, "B\366blingen"},
                                                {Strasse2, "Postfach 9 \xe4"},
                                                {Telefon, "07031 1"},
                                                {TelefonDienst, "07031 2"},
                                                {Fax, "07031 3"},
                                                {FaxDienst, "07031 4"},
                                                {EMail, "m\xfcller@example.org"},
                                                {Handy, "0170 5"},
                                                {Internet, "www.example.org"},
                                                {Freigabe, "J"},
                                                {EdvNr, "9876543210"}});
    // The trailing CR LF ends the line and is not part of the record.
    const DosbVorstandDatei d = ReadDosbVorstand(zeile + "\r\n", Heute);
    QCOMPARE(d.falscheLaenge, 0);
    QCOMPARE(d.saetze.size(), 1);
    const DosbVorstandSatz& s = d.saetze[0];
    QCOMPARE(s.zeile, 1);
    // " 12" reads as 12 despite the leading blank.
    QCOMPARE(s.Funktion_ID, std::optional<int>(12));
    QCOMPARE(s.anrede, QString("Fräulein"));
    QCOMPARE(s.Geschlecht, QString("Frau"));
    QCOMPARE(s.Titel, QString("Dr. méd."));
    // Leading and trailing blanks are trimmed from text fields.
    QCOMPARE(s.VorName, QString("Jürgen"));
    QCOMPARE(s.NachName, QString("Müller"));
    QCOMPARE(s.GeburtsDatum, QDate(1961, 5, 3));
    QCOMPARE(s.Strasse, QString("Straße 1"));
    QCOMPARE(s.PLZ, QString("71234"));
    QCOMPARE(s.ORT, QString("Böblingen"));
    QCOMPARE(s.Strasse2, QString("Postfach 9 ä"));
    // Each filled field gives one link, in a fixed order that puts e-mail (7) before mobile (5),
    // so the links are not sorted by kind.
    QCOMPARE(verbindungen(s), QString("1=07031 1|2=07031 2|3=07031 3|4=07031 4|"
                                      "7=müller@example.org|5=0170 5|9=www.example.org"));
    QCOMPARE(s.freigabe, QString("ja"));
    // The ten-digit EDV number is beyond the int range, hence qint64.
    QCOMPARE(s.op_id, std::optional<qint64>(9876543210LL));
}

// Only the club number: no numbers, no texts, no date, blank sex and release as they stand.
void TestDosbVorstand::blankRecord() {
    const DosbVorstandDatei d = ReadDosbVorstand(DosbVorstandZeile({}), Heute);
    QCOMPARE(d.saetze.size(), 1);
    const DosbVorstandSatz& s = d.saetze[0];
    QCOMPARE(s.Funktion_ID, std::nullopt);
    QCOMPARE(s.op_id, std::nullopt);
    QVERIFY(s.anrede.isEmpty() && s.Titel.isEmpty() && s.VorName.isEmpty() &&
            s.NachName.isEmpty() && s.Strasse.isEmpty() && s.PLZ.isEmpty() && s.ORT.isEmpty() &&
            s.Strasse2.isEmpty());
    QVERIFY(!s.GeburtsDatum.isValid());
    QVERIFY(s.verbindungen.isEmpty());
    // A blank sex or release field stays a single blank and is not trimmed to empty.
    QCOMPARE(s.Geschlecht, QString(" "));
    QCOMPARE(s.freigabe, QString(" "));
}

void TestDosbVorstand::mappings_data() {
    QTest::addColumn<QByteArray>("geschlecht");
    QTest::addColumn<QByteArray>("freigabe");
    QTest::addColumn<QString>("Geschlecht");
    QTest::addColumn<QString>("freigabeText");
    QTest::newRow("M N") << QByteArray("M") << QByteArray("N") << "Mann"
                         << "nein";
    QTest::newRow("W J") << QByteArray("W") << QByteArray("J") << "Frau"
                         << "ja";
    // Only the upper-case letters are translated; anything else is kept as its Latin-1 character.
    QTest::newRow("lower case stays") << QByteArray("m") << QByteArray("j") << "m"
                                      << "j";
    QTest::newRow("Latin-1 character") << QByteArray("\xe4") << QByteArray("\xfc") << "ä"
                                       << "ü";
}

void TestDosbVorstand::mappings() {
    QFETCH(QByteArray, geschlecht);
    QFETCH(QByteArray, freigabe);
    QFETCH(QString, Geschlecht);
    QFETCH(QString, freigabeText);
    const DosbVorstandSatz s =
        ReadDosbVorstand(
            DosbVorstandZeile({{DosbFeld::Geschlecht, geschlecht}, {DosbFeld::Freigabe, freigabe}}),
            Heute)
            .saetze.value(0);
    QCOMPARE(s.Geschlecht, Geschlecht);
    QCOMPARE(s.freigabe, freigabeText);
}

void TestDosbVorstand::wrongLength() {
    const QByteArray ok = DosbVorstandZeile({{NachName, "Erster"}});
    DosbVorstandDatei d = ReadDosbVorstand(ok.left(636) + "\n" + ok + "\n", Heute);
    QCOMPARE(d.falscheLaenge, 1);
    QVERIFY(d.saetze.isEmpty());
    d = ReadDosbVorstand("\n" + ok + "\n\n" + ok + "x\n", Heute);
    QCOMPARE(d.falscheLaenge, 2);
    QCOMPARE(d.saetze.size(), 1);
    QCOMPARE(d.saetze[0].NachName, QString("Erster"));
}

void TestDosbVorstand::scanDatum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("day.month.year") << "03.05.1961" << QDate(1961, 5, 3);
    // Any non-digit separates the numbers.
    QTest::newRow("other separators") << "3-5/1961" << QDate(1961, 5, 3);
    QTest::newRow("day and month: this year") << "24.12" << QDate(2026, 12, 24);
    QTest::newRow("day only") << "7" << QDate(2026, 12, 7);
    // Text after the third number is ignored, but a letter in place of a number makes the date
    // invalid.
    QTest::newRow("text after the year") << "03.05.1961 x" << QDate(1961, 5, 3);
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("blanks") << "   " << QDate();
    QTest::newRow("separators only") << "..." << QDate();
    // Numbers that form no calendar date give a null QDate and are not corrected.
    QTest::newRow("no such day") << "31.02.1961" << QDate();
    QTest::newRow("month 13") << "01.13.1961" << QDate();
    QTest::newRow("zeros") << "00.00.0000" << QDate();
    QTest::newRow("letters") << "unbekannt" << QDate();
    QTest::newRow("letter among the numbers") << "03.Mai.1961" << QDate();
    // Eleven digits cannot form a valid date and give a null QDate.
    QTest::newRow("huge number") << "99999999999" << QDate();
}

void TestDosbVorstand::scanDatum() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(ScanDatum(text, Heute), date);
    // The birth-date field of a record is read the same way.
    const QByteArray feld = text.toLatin1().left(10);
    QCOMPARE(ReadDosbVorstand(DosbVorstandZeile({{Geburt, feld}}), Heute).saetze[0].GeburtsDatum,
             ScanDatum(QString::fromLatin1(feld), Heute));
}

QTEST_APPLESS_MAIN(TestDosbVorstand)
#include "tst_DosbVorstand.moc"
