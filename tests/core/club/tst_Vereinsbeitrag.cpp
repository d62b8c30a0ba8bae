/*
 * Checks Vereinsbeitrag, a club's fee rows per year: the three amount texts (list, edit field,
 * stored), the conversion of a yearly fee into a monthly one, and reading and writing of
 * Vereinsbeitrag rows. The text tests are data-driven and need no database. The table tests each
 * open a fresh SchemaDatabase and compare raw columns through QueryRows. initTestCase sets a
 * German locale for the whole run, and the formatted amounts must still use a point under it.
 */
#include "core/club/Vereinsbeitrag.h"

#include "db/Sql.h"
#include "support/QueryRows.h"
#include "support/SchemaDatabase.h"

#include <QTest>

// Fee amounts as the page writes and shows them, the yearly-to-monthly conversion, and the
// fee rows of a club.
class tst_Vereinsbeitrag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listText_data();
    void listText();
    void editText_data();
    void editText();
    void monthlyAmount_data();
    void monthlyAmount();
    void rowsOfOneClubAndYear();
    void insertUpdateFindDelete();
};

void tst_Vereinsbeitrag::initTestCase() {
    // Amounts carry a point whatever the language setting.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void tst_Vereinsbeitrag::listText_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");
    // BetragText pads to at least two decimals, keeps up to ten, never groups thousands and
    // appends " €".
    QTest::newRow("whole") << QVariant(10.0) << "10.00 €";
    QTest::newRow("one decimal") << QVariant(12.5) << "12.50 €";
    QTest::newRow("two decimals") << QVariant(8.33) << "8.33 €";
    // 100 / 12 = 8.333… is cut at ten decimals, giving 8.3333333333.
    QTest::newRow("more decimals are kept, up to ten")
        << QVariant(100.0 / 12.0) << "8.3333333333 €";
    QTest::newRow("zero") << QVariant(0.0) << "0.00 €";
    QTest::newRow("no grouping") << QVariant(1234567.5) << "1234567.50 €";
    // An integer QVariant, as the engine can return for a whole amount, is formatted like a
    // double.
    QTest::newRow("integer as stored") << QVariant(qlonglong(7)) << "7.00 €";
    QTest::newRow("null") << QVariant() << ".00 €";
}

void tst_Vereinsbeitrag::listText() {
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    QCOMPARE(Vereinsbeitrag::BetragText(stored), text);
}

void tst_Vereinsbeitrag::editText_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << QVariant(10.0) << "10.00";
    QTest::newRow("one decimal") << QVariant(12.5) << "12.50";
    // Unlike the list text, the edit text rounds to two decimals: 8.333… becomes 8.33.
    QTest::newRow("rounded to two") << QVariant(100.0 / 12.0) << "8.33";
    QTest::newRow("null") << QVariant() << "";
}

void tst_Vereinsbeitrag::editText() {
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    QCOMPARE(Vereinsbeitrag::BetragEditText(stored), text);
}

void tst_Vereinsbeitrag::monthlyAmount_data() {
    QTest::addColumn<int>("zahlArt");
    QTest::addColumn<double>("betrag");
    QTest::addColumn<int>("monthlyArt");
    QTest::addColumn<QString>("stored");
    // AufMonat turns a yearly fee (kind 2) into a monthly one (kind 1) by dividing by twelve and
    // rounding to cents: 120 gives 10, 100 gives 8.33, and 0.1 gives 0.0083…, which rounds to
    // 0.01.
    QTest::newRow("yearly 120") << 2 << 120.0 << 1 << "10";
    QTest::newRow("yearly 100") << 2 << 100.0 << 1 << "8.33";
    QTest::newRow("yearly 0.1") << 2 << 0.1 << 1 << "0.01";
    // A monthly amount keeps its kind and is only rounded, 3.456 to 3.46; any other kind, such as
    // 3, passes through unchanged.
    QTest::newRow("monthly 12.5") << 1 << 12.5 << 1 << "12.5";
    QTest::newRow("monthly rounded") << 1 << 3.456 << 1 << "3.46";
    QTest::newRow("another interval stays") << 3 << 50.0 << 3 << "50";
}

void tst_Vereinsbeitrag::monthlyAmount() {
    QFETCH(int, zahlArt);
    QFETCH(double, betrag);
    QFETCH(int, monthlyArt);
    QFETCH(QString, stored);
    const Vereinsbeitrag::Monatsbeitrag m = Vereinsbeitrag::AufMonat(zahlArt, betrag);
    QCOMPARE(m.zahlArt, monthlyArt);
    // BetragSpeicherText drops trailing zeros, so 10.00 is stored as "10" and 12.50 as "12.5".
    QCOMPARE(Vereinsbeitrag::BetragSpeicherText(m.betrag), stored);
}

void tst_Vereinsbeitrag::rowsOfOneClubAndYear() {
    SchemaDatabase db;
    // Rows 2 and 3 differ in year or club, row 5 has the unknown group 9 and row 6 the unknown
    // interval 7.
    QVERIFY(SchemaDatabase::exec(
        {"insert into Vereinsbeitrag(ID, Verein_ID, ErfassungsJahr, BeitragsTyp, "
         "BeitragsArt, IBezeichnung, Betrag) values "
         "(1, 5, 2026, 3, 1, 'Sommer', 10), (2, 5, 2025, 3, 1, null, 9), "
         "(3, 6, 2026, 3, 1, null, 8), (4, 5, 2026, 1, 1, null, 2.5), "
         "(5, 5, 2026, 9, 1, null, 1), (6, 5, 2026, 2, 7, null, 1)"}));
    QList<QStringList> got;
    // typ and zahlArt come back as names, not IDs; a null IBezeichnung stays null and is shown as
    // <null>.
    for (const Vereinsbeitrag::Zeile& z : Vereinsbeitrag::LeseBeitraege(5, 2026))
        got << QStringList{QString::number(z.id),
                           z.jahr.toString(),
                           z.typ,
                           z.zahlArt,
                           z.iBezeichnung.isNull() ? "<null>" : z.iBezeichnung.toString(),
                           z.betrag.toString()};
    // other years and clubs are not listed, nor fees of an unknown group or interval
    QCOMPARE(got, (QList<QStringList>{{"1", "2026", "Erwachsene", "monatlich", "Sommer", "10"},
                                      {"4", "2026", "Kinder", "monatlich", "<null>", "2.5"}}));

    auto names = [](const ArtenListe& arten) {
        QStringList out;
        for (const ArtEintrag& a : arten)
            out << QString::number(a.Art) + " " + a.Bezeichnung;
        return out;
    };
    // Both lists are ordered by number and carry the names that LeseBeitraege uses for the fee
    // rows.
    QCOMPARE(names(Vereinsbeitrag::LeseTypen()),
             QStringList({"1 Kinder", "2 Jugendliche", "3 Erwachsene", "4 Familien"}));
    QCOMPARE(names(Vereinsbeitrag::LeseZahlArten()), QStringList({"1 monatlich", "2 jährlich"}));
}

void tst_Vereinsbeitrag::insertUpdateFindDelete() {
    SchemaDatabase db;
    // The amount is passed as text and stored as a real, as typeof shows; an empty IBezeichnung is
    // stored as NULL and idobject is left NULL.
    const int id = Vereinsbeitrag::Insert(5, 2026, 3, 1, "8.33", "");
    QVERIFY(id > 0);
    QCOMPARE(QueryRows("select Verein_ID, ErfassungsJahr, BeitragsTyp, BeitragsArt, "
                       "IBezeichnung, Betrag, typeof(Betrag), idobject from Vereinsbeitrag"),
             (QList<QStringList>{{"5", "2026", "3", "1", "<null>", "8.33", "real", "<null>"}}));
    // FindeBeitrag matches club, year and group together; a difference in any one of them gives an
    // empty optional.
    QCOMPARE(Vereinsbeitrag::FindeBeitrag(5, 2026, 3).value_or(0), id);
    QVERIFY(!Vereinsbeitrag::FindeBeitrag(5, 2026, 2));
    QVERIFY(!Vereinsbeitrag::FindeBeitrag(5, 2027, 3));
    QVERIFY(!Vereinsbeitrag::FindeBeitrag(6, 2026, 3));

    // Update sets interval, amount and IBezeichnung only; club, year and group stay as inserted.
    Vereinsbeitrag::Update(id, 2, "12", "Sommer");
    QCOMPARE(QueryRows("select Verein_ID, ErfassungsJahr, BeitragsTyp, BeitragsArt, "
                       "IBezeichnung, Betrag from Vereinsbeitrag"),
             (QList<QStringList>{{"5", "2026", "3", "2", "Sommer", "12"}}));
    // LeseBeitrag returns the stored IDs and values, not the names that LeseBeitraege gives.
    const auto b = Vereinsbeitrag::LeseBeitrag(id);
    QVERIFY(b);
    QCOMPARE(b->typ.toInt(), 3);
    QCOMPARE(b->zahlArt.toInt(), 2);
    QCOMPARE(b->iBezeichnung.toString(), QString("Sommer"));
    QCOMPARE(b->betrag.toDouble(), 12.0);

    Vereinsbeitrag::Loesche(id);
    QCOMPARE(QueryRows("select count(*) from Vereinsbeitrag"), (QList<QStringList>{{"0"}}));
    // Once the row is deleted, LeseBeitrag gives an empty optional rather than an error.
    QVERIFY(!Vereinsbeitrag::LeseBeitrag(id));

    // writers raise the engine's failure
    QVERIFY(SchemaDatabase::exec({"drop table Vereinsbeitrag"}));
    QVERIFY_THROWS_EXCEPTION(SqlExc, Vereinsbeitrag::Insert(5, 2026, 3, 1, "1", ""));
    QVERIFY_THROWS_EXCEPTION(SqlExc, Vereinsbeitrag::Update(1, 1, "1", ""));
    QVERIFY_THROWS_EXCEPTION(SqlExc, Vereinsbeitrag::Loesche(1));
}

QTEST_GUILESS_MAIN(tst_Vereinsbeitrag)
#include "tst_Vereinsbeitrag.moc"
