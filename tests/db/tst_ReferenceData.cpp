/*
 * Checks the reference lists that ReferenceData supplies: each list has a table name, insert
 * columns and rows of text values. The checks cover their shape, sampled rows, numbering rules,
 * and how the activity, DOSB sport, association and mapping lists agree with each other. The
 * helpers in the anonymous namespace find a list by table name, read one column as integers, and
 * test for strictly rising order. The data-driven slots follow Qt Test's pairing, where each slot
 * ending in _data feeds rows to the slot of the same name.
 */
#include "db/ReferenceData.h"

#include <QSet>
#include <QTest>

namespace {

// Finds the list by a linear search over the eight lists, comparing each one's table field. The
// pointer list is built once, on the first call. An unknown name calls qFatal and ends the whole
// run, so a misspelled table in a data row cannot pass silently.
const ReferenceList& listOf(const QString& table) {
    static const QList<const ReferenceList*> lists = {
        &ReferenceData::SAktivitaet(),       &ReferenceData::AdresseArt(),
        &ReferenceData::VerbindungArt(),     &ReferenceData::DosbSportarten(),
        &ReferenceData::KvqDosbZuordnung(),  &ReferenceData::DosbFachverband(),
        &ReferenceData::VereinsbeitragTyp(), &ReferenceData::VereinsbeitragZahlArt()};
    for (const ReferenceList* l : lists)
        if (l->table == table)
            return *l;
    qFatal("unknown list %s", qPrintable(table));
}

// Converts the named column of every row with toLongLong, in row order. Text that does not parse
// as a number becomes 0, so a non-numeric value shows up as a wrong number in the comparison.
QList<qint64> column(const ReferenceList& l, const QString& name) {
    const int c = l.columns.indexOf(name);
    QList<qint64> values;
    for (const QStringList& row : l.rows)
        values << row.at(c).toLongLong();
    return values;
}

// Requires each value to be greater than the one before it, so equal neighbours fail. An empty or
// one-element list counts as rising.
bool strictlyRising(const QList<qint64>& v) {
    for (int i = 1; i < v.size(); ++i)
        if (v[i] <= v[i - 1])
            return false;
    return true;
}

} // namespace

// Every private slot is one test case that Qt Test runs. The data slots only declare columns and
// rows, and their partner slots fetch those rows with QFETCH.
class TestReferenceData : public QObject {
    Q_OBJECT
private slots:
    void shapes_data();
    void shapes();
    void spotChecks_data();
    void spotChecks();
    void kindListsNumberedByPosition_data();
    void kindListsNumberedByPosition();
    void activityNumbers();
    void activitiesAndDosbSportsDifferOnlyByBlanks();
    void dosbSportIds();
    void dosbAssociations();
    void mapping();
};

void TestReferenceData::shapes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("count");
    // Both sport lists have 558 rows, which matches activityNumbers: the numbers 1 to 559 with 309
    // left out.
    QTest::newRow("SAktivitaet") << "SAktivitaet" << QStringList{"NAME", "sparten_nr"} << 558;
    QTest::newRow("ADRESSE_ART") << "ADRESSE_ART" << QStringList{"BEZEICHNUNG", "Art"} << 4;
    QTest::newRow("VERBINDUNG_ART") << "VERBINDUNG_ART" << QStringList{"BEZEICHNUNG", "Art"} << 10;
    QTest::newRow("DosbSportarten")
        << "DosbSportarten" << QStringList{"NAME", "sparten_nr", "Morvaleg", "idobject"} << 558;
    QTest::newRow("KvqDosbZuordnung")
        << "KvqDosbZuordnung" << QStringList{"idobject", "DOSB_Id", "KVQ_Id"} << 59;
    QTest::newRow("DosbFACHVERBAND")
        << "DosbFACHVERBAND" << QStringList{"NAME", "sparten_nr", "Morvaleg", "idobject"} << 103;
    QTest::newRow("VereinsbeitragTyp")
        << "VereinsbeitragTyp" << QStringList{"BEZEICHNUNG", "Art"} << 4;
    QTest::newRow("VereinsbeitragZahlArt")
        << "VereinsbeitragZahlArt" << QStringList{"BEZEICHNUNG", "Art"} << 2;
}

// Table, insert columns and row count; every row has one non-empty value per column (the
// inserts give every value as text, none of them empty).
void TestReferenceData::shapes() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(int, count);
    const ReferenceList& l = listOf(table);
    QCOMPARE(l.table, table);
    QCOMPARE(l.columns, columns);
    QCOMPARE(l.rows.size(), count);
    // Checking the row width here is what lets the other tests index columns 0 to 3 directly.
    for (const QStringList& row : l.rows) {
        QCOMPARE(row.size(), columns.size());
        for (const QString& v : row)
            QVERIFY2(!v.isEmpty(), qPrintable(row.join('|')));
    }
}

void TestReferenceData::spotChecks_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("position"); // 1-based list position (the row id in a new database)
    QTest::addColumn<QStringList>("row");
    const QString akt = "SAktivitaet", dosb = "DosbSportarten", fv = "DosbFACHVERBAND",
                  map = "KvqDosbZuordnung";
    QTest::newRow("activity first") << akt << 1 << QStringList{"Aerobic, Sport-Aerobic", "1"};
    QTest::newRow("activity 302") << akt << 302 << QStringList{"Yoga", "302"};
    // Position and number stop matching after 302 because 303 sits elsewhere in the list.
    // Positions 303 to 307 hold 304 to 308. Since 309 is absent, position 308 holds 310.
    QTest::newRow("activity 303 skips 303") << akt << 303 << QStringList{"Aerobic Allg.", "304"};
    // The activity name keeps a trailing blank that the DOSB row for 310 does not have.
    QTest::newRow("activity 308 skips 309") << akt << 308 << QStringList{"Aerobic Step ", "310"};
    // Number 303 comes after 471 (position 469) and before 472 (position 471).
    QTest::newRow("activity 470") << akt << 470 << QStringList{"Rehabilitationssport", "303"};
    // Number 481 sits at position 494, between 495 and 496, so 482 moves down to position 480.
    QTest::newRow("activity 494")
        << akt << 494
        << QStringList{"Mitglieder aus Sportverbänden ohne internationale Anbindung", "481"};
    QTest::newRow("activity last") << akt << 558 << QStringList{"Boßeln - Eisenkugel", "559"};
    QTest::newRow("activity apostrophes") << akt << 195 << QStringList{"Rock 'n' Roll", "195"};
    QTest::newRow("activity one blank") << akt << 176 << QStringList{"Quigong ", "176"};
    QTest::newRow("activity umlaut blank") << akt << 413 << QStringList{"Rückenschule ", "415"};
    QTest::newRow("activity two blanks")
        << akt << 383 << QStringList{"Lichtpunktschießen  ", "385"};
    QTest::newRow("activity inner blanks")
        << akt << 348 << QStringList{"Freizeitspiele (Fun Games,  Allroundgames u. a)", "350"};
    QTest::newRow("activity accent") << akt << 513 << QStringList{"Kanu-Outrigger Va´a", "514"};
    QTest::newRow("dosb first") << dosb << 1
                                << QStringList{"Aerobic, Sport-Aerobic", "1", "0", "8006153"};
    QTest::newRow("dosb 302") << dosb << 302 << QStringList{"Yoga", "302", "0", "8006454"};
    QTest::newRow("dosb 304") << dosb << 303 << QStringList{"Aerobic Allg.", "304", "0", "8006455"};
    QTest::newRow("dosb 308") << dosb << 307 << QStringList{"Aerobic Salsa", "308", "0", "8006459"};
    QTest::newRow("dosb 310") << dosb << 308 << QStringList{"Aerobic Step", "310", "0", "8006461"};
    QTest::newRow("dosb 471") << dosb << 469
                              << QStringList{"Rhythmische Gymnastik", "471", "0", "8006622"};
    QTest::newRow("dosb 303") << dosb << 470
                              << QStringList{"Rehabilitationssport", "303", "0", "15594729"};
    QTest::newRow("dosb 472") << dosb << 471
                              << QStringList{"Angeln-Freizeitsport", "472", "0", "15691390"};
    QTest::newRow("dosb 480") << dosb << 479
                              << QStringList{"Außerordentliche Mitglieder", "480", "0", "15691409"};
    QTest::newRow("dosb 482") << dosb << 480
                              << QStringList{"Anfängerschwimmen", "482", "0", "16016987"};
    QTest::newRow("dosb 481") << dosb << 494
                              << QStringList{
                                     "Mitglieder aus Sportverbänden ohne internationale Anbindung",
                                     "481", "0", "16017079"};
    QTest::newRow("dosb last") << dosb << 558
                               << QStringList{"Boßeln - Eisenkugel", "559", "0", "16017423"};
    // This is the same row as the activity at position 348, with the doubled inner blank reduced
    // to one.
    QTest::newRow("dosb no blanks")
        << dosb << 348
        << QStringList{"Freizeitspiele (Fun Games, Allroundgames u. a)", "350", "0", "8006501"};
    QTest::newRow("dosb apostrophes")
        << dosb << 195 << QStringList{"Rock 'n' Roll", "195", "0", "8006347"};
    QTest::newRow("association first") << fv << 1 << QStringList{"ADAC", "1", "0", "8005994"};
    QTest::newRow("association accent")
        << fv << 19 << QStringList{"Boule, Boccia und Pétanque", "19", "0", "8006022"};
    QTest::newRow("association umlaut")
        << fv << 34
        << QStringList{"Golfsportförderverband Neue Bundesländer", "34", "0", "8006046"};
    QTest::newRow("association 101")
        << fv << 101 << QStringList{"Special Olympics", "101", "0", "8006151"};
    QTest::newRow("association 102") << fv << 102 << QStringList{"Cricket", "102", "0", "15691386"};
    QTest::newRow("association last") << fv << 103 << QStringList{"Polo", "103", "0", "15691388"};
    QTest::newRow("mapping first") << map << 1 << QStringList{"8005997", "8005996", "3"};
    QTest::newRow("mapping 56") << map << 56 << QStringList{"8006140", "8006139", "58"};
    QTest::newRow("mapping 57") << map << 57 << QStringList{"16063832", "8006135", "16063828"};
    QTest::newRow("mapping 58") << map << 58 << QStringList{"17093865", "8006135", "16063828"};
    QTest::newRow("mapping last") << map << 59 << QStringList{"18949299", "8006047", "19"};
    QTest::newRow("address first") << "ADRESSE_ART" << 1 << QStringList{"Strasse", "1"};
    QTest::newRow("address last") << "ADRESSE_ART" << 4 << QStringList{"Postfach dienstlich", "4"};
    QTest::newRow("connection first") << "VERBINDUNG_ART" << 1 << QStringList{"Telefon", "1"};
    QTest::newRow("connection e-mail") << "VERBINDUNG_ART" << 7 << QStringList{"E-Mail", "7"};
    QTest::newRow("connection last")
        << "VERBINDUNG_ART" << 10 << QStringList{"Internet dienstlich", "10"};
    QTest::newRow("fee group first") << "VereinsbeitragTyp" << 1 << QStringList{"Kinder", "1"};
    QTest::newRow("fee group last") << "VereinsbeitragTyp" << 4 << QStringList{"Familien", "4"};
    QTest::newRow("interval monthly")
        << "VereinsbeitragZahlArt" << 1 << QStringList{"monatlich", "1"};
    QTest::newRow("interval yearly umlaut")
        << "VereinsbeitragZahlArt" << 2 << QStringList{"jährlich", "2"};
}

void TestReferenceData::spotChecks() {
    QFETCH(QString, table);
    QFETCH(int, position);
    QFETCH(QStringList, row);
    // Positions in the data are 1-based, so one is subtracted to get the list index.
    const QStringList actual = listOf(table).rows.at(position - 1);
    QCOMPARE(actual, row);
}

void TestReferenceData::kindListsNumberedByPosition_data() {
    QTest::addColumn<QString>("table");
    for (const char* t :
         {"ADRESSE_ART", "VERBINDUNG_ART", "VereinsbeitragTyp", "VereinsbeitragZahlArt"})
        QTest::newRow(t) << QString(t);
}

// Art equals the row id that a new database gives the row, so a stored kind number and the
// kind's row agree.
void TestReferenceData::kindListsNumberedByPosition() {
    QFETCH(QString, table);
    // For example, the four ADRESSE_ART rows must read Art 1, 2, 3, 4 in that order.
    const QList<qint64> art = column(listOf(table), "Art");
    for (int i = 0; i < art.size(); ++i)
        QCOMPARE(art[i], qint64(i + 1));
}

void TestReferenceData::activityNumbers() {
    const QList<qint64> nr = column(ReferenceData::SAktivitaet(), "sparten_nr");
    // 1 to 559 without 309, each once
    QSet<qint64> seen;
    for (qint64 n : nr) {
        // The value goes in the failure message so that a failing number is shown.
        QVERIFY2(n >= 1 && n <= 559 && n != 309, qPrintable(QString::number(n)));
        QVERIFY2(!seen.contains(n), qPrintable(QString::number(n)));
        seen.insert(n);
    }
    // There are 558 distinct values within 1 to 559 with 309 excluded, so every allowed number
    // appears exactly once.
    QCOMPARE(seen.size(), 558);
    // ascending along the list, except 303 between 471 and 472 and 481 between 495 and 496
    QList<qint64> expected;
    for (qint64 n = 1; n <= 559; ++n)
        if (n != 303 && n != 309 && n != 481)
            expected << n;
    // Inserting at the index of 472 puts 303 directly after 471. In the full list that is position
    // 470, as the spot checks expect.
    expected.insert(expected.indexOf(472), 303);
    expected.insert(expected.indexOf(496), 481);
    QCOMPARE(nr, expected);
}

void TestReferenceData::activitiesAndDosbSportsDifferOnlyByBlanks() {
    const ReferenceList& akt = ReferenceData::SAktivitaet();
    const ReferenceList& dosb = ReferenceData::DosbSportarten();
    QCOMPARE(akt.rows.size(), dosb.rows.size());
    QCOMPARE(column(akt, "sparten_nr"), column(dosb, "sparten_nr"));
    // Counts the rows where the two names differ. oneTrailingBlank counts activity names that
    // equal the DOSB name plus one space. other counts any remaining blank difference, such as two
    // trailing blanks or a doubled inner blank.
    int oneTrailingBlank = 0, other = 0;
    QSet<QString> names;
    for (int i = 0; i < akt.rows.size(); ++i) {
        const QString a = akt.rows[i][0], d = dosb.rows[i][0];
        // DOSB names carry no edge blanks and no doubled blanks. The set later shows that all 558
        // names are distinct.
        QVERIFY2(!d.endsWith(' ') && !d.startsWith(' ') && !d.contains("  "), qPrintable(d));
        names.insert(d);
        if (a == d)
            continue;
        // Apart from blanks, the two names must be the same text.
        QCOMPARE(QString(a).remove(' '), QString(d).remove(' '));
        if (a == d + ' ')
            ++oneTrailingBlank;
        else
            ++other;
    }
    QCOMPARE(oneTrailingBlank, 40);
    QCOMPARE(other, 2);
    QCOMPARE(names.size(), 558);
}

void TestReferenceData::dosbSportIds() {
    const ReferenceList& dosb = ReferenceData::DosbSportarten();
    const QList<qint64> id = column(dosb, "idobject");
    const QList<qint64> nr = column(dosb, "sparten_nr");
    QVERIFY(strictlyRising(id));
    QCOMPARE(id.first(), qint64(8006153));
    QCOMPARE(id.last(), qint64(16017423));
    // The first 469 rows rise by one, with one id left out between the numbers 308 and 310.
    for (int i = 1; i < 469; ++i)
        QCOMPARE(id[i] - id[i - 1], qint64(nr[i] == 310 ? 2 : 1));
    // Index 469 is position 470, the row for number 303. Its id, 15594729, starts the later,
    // higher id range.
    QVERIFY(id[469] >= 15594729);
    // The Morvaleg column, index 2, holds "0" in every DOSB sport row.
    for (const QStringList& row : dosb.rows)
        QCOMPARE(row[2], QString("0"));
}

void TestReferenceData::dosbAssociations() {
    const ReferenceList& fv = ReferenceData::DosbFachverband();
    const QList<qint64> nr = column(fv, "sparten_nr");
    // Association numbers equal their positions, 1 to 103 with no gaps.
    for (int i = 0; i < nr.size(); ++i)
        QCOMPARE(nr[i], qint64(i + 1));
    QVERIFY(strictlyRising(column(fv, "idobject")));
    for (const QStringList& row : fv.rows)
        QCOMPARE(row[2], QString("0"));
}

void TestReferenceData::mapping() {
    const ReferenceList& map = ReferenceData::KvqDosbZuordnung();
    const ReferenceList& fv = ReferenceData::DosbFachverband();
    // Built from column 3 (idobject) to column 1 (sparten_nr) of each association row.
    QHash<qint64, qint64> numberOfObject; // DOSB association idobject -> number
    for (const QStringList& row : fv.rows)
        numberOfObject.insert(row[3].toLongLong(), row[1].toLongLong());
    const QList<qint64> id = column(map, "idobject");
    const QList<qint64> dosbId = column(map, "DOSB_Id");
    QVERIFY(strictlyRising(id));
    QSet<qint64> mapped;
    for (int i = 0; i < map.rows.size(); ++i) {
        // Every mapping row must point at an existing association, otherwise the row is printed.
        QVERIFY2(numberOfObject.contains(dosbId[i]), qPrintable(map.rows[i].join('|')));
        mapped.insert(numberOfObject.value(dosbId[i]));
        // In the first 56 rows the mapping id is DOSB_Id plus one, for example 8005997 for
        // 8005996. Rows 57 to 59 break this rule: they carry later ids and two of them share
        // DOSB_Id 8006135.
        if (i < 56)
            QCOMPARE(id[i], dosbId[i] + 1);
    }
    // 45 of the 103 associations have no mapping row, which leaves the 58 mapped numbers checked
    // at the end.
    const QList<qint64> unmappedExpected = {1,  2,  4,  6,  7,  8,   15,  18,  21, 24, 27, 28,
                                            29, 31, 34, 38, 45, 47,  48,  49,  55, 57, 58, 61,
                                            69, 71, 74, 75, 76, 78,  79,  89,  91, 92, 93, 94,
                                            95, 96, 97, 98, 99, 100, 101, 102, 103};
    QList<qint64> unmapped;
    // Collects the association numbers that no mapping row reaches, in ascending order.
    for (qint64 n = 1; n <= 103; ++n)
        if (!mapped.contains(n))
            unmapped << n;
    QCOMPARE(unmapped, unmappedExpected);
    QCOMPARE(mapped.size(), 58);
}

QTEST_MAIN(TestReferenceData)
#include "tst_ReferenceData.moc"
