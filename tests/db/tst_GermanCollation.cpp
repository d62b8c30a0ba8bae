/*
 * Checks GermanCollation::Compare directly on UTF-8 byte arrays, and checks the DEUTSCH collation
 * and the KLEIN function as SQL sees them on a scratch database. The pair tests need a strict
 * order in both directions and equality of a text with itself. The SQL tests open a
 * ScratchDatabase in a ScratchProgramDir and read results through QueryRows, which shows NULL as
 * "<null>". The last test checks two things: Register refuses a connection that was never opened,
 * and a plain connection knows DEUTSCH only after Register has run.
 */
#include "db/GermanCollation.h"
#include "support/ClubSchema.h"
#include "support/QueryRows.h"
#include "support/TestSeams.h"

#include <QSqlQuery>
#include <QTest>
#include <algorithm>

// German order of names (collation DEUTSCH) and the lower case of every letter (KLEIN) on the
// club connection.
class tst_GermanCollation : public QObject {
    Q_OBJECT
private slots:
    void pairs_data();
    void pairs();
    void sharedBeginnings_data();
    void sharedBeginnings();
    void listOrderedInSql();
    void lowerCaseInSql_data();
    void lowerCaseInSql();
    void onlyOnAnOpenSqliteConnection();
};

void tst_GermanCollation::pairs_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Abel before Ärger: Ä weighs as A, so the second letters b < r decide.
    QTest::newRow("Ä with A") << "Abel"
                              << "Ärger";
    // With Ä weighed as A, "arger" meets "ast" and r < s decides, although the first letters
    // differ in their bytes.
    QTest::newRow("Ä before a later A") << "Ärger"
                                        << "Ast";
    QTest::newRow("Ö with O") << "Öhler"
                              << "Ohm";
    QTest::newRow("Ü with U, before W") << "Überall"
                                        << "Weißgerber";
    QTest::newRow("Ü before a later u") << "über"
                                        << "Ulrich";
    // Weißgerber weighs as "weissgerber", so against "weisz" the fifth letters s < z decide.
    QTest::newRow("ß as ss") << "Weißgerber"
                             << "Weisz";
    // Großkopf weighs as "grosskopf", so against "grosse" the sixth letters e < k decide.
    QTest::newRow("ß after a later s") << "Grosse"
                                       << "Großkopf";
    // These three rows have the same letters on both sides; only a later level decides, ordering
    // plain before umlaut, ss before ß and lower before upper case.
    QTest::newRow("equal letters: plain before umlaut") << "Muller"
                                                        << "Müller";
    QTest::newRow("equal letters: ss before ß") << "Strasse"
                                                << "Straße";
    QTest::newRow("equal letters: lower case first") << "müller"
                                                     << "Müller";
    // The letters differ (a < e in the second place), so case never gets a say.
    QTest::newRow("case is no letter difference") << "mayer"
                                                  << "Meier";
    // Müller weighs as "muller", a prefix of "mullerova", so the shorter text comes first even
    // though its umlaut would otherwise rank later.
    QTest::newRow("a prefix first") << "Müller"
                                    << "Mullerova";
    QTest::newRow("empty first") << ""
                                 << "A";
    QTest::newRow("other accented letters with their base") << "Çelik"
                                                            << "Dach";
    // The combining mark is skipped on the letter level, so "zoe" meets "zorn" and e < r decides.
    QTest::newRow("a combining mark has no letter weight") << "Zoe\u0308"
                                                           << "Zorn";
    // The blank weighs before any letter, so "de " against "dec" puts the blank first.
    QTest::newRow("a blank before letters") << "de Vries"
                                            << "Decker";
}

void tst_GermanCollation::pairs() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Compare works on raw UTF-8 bytes, so each pair is converted once.
    const QByteArray a = first.toUtf8(), b = second.toUtf8();
    // Both directions plus the self-comparison at 0 require the comparison to be antisymmetric and
    // reflexive for every row.
    QVERIFY2(GermanCollation::Compare(a, b) < 0, qPrintable(first + " < " + second));
    QVERIFY2(GermanCollation::Compare(b, a) > 0, qPrintable(second + " > " + first));
    QCOMPARE(GermanCollation::Compare(a, a), 0);
}

// Texts that begin alike, as many names in a member list do: the part they share decides
// nothing, also where it ends inside a letter or where a byte starts a letter in one text only.
void tst_GermanCollation::sharedBeginnings_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    // The shared "Müller-1" decides nothing; 2 < 3 does.
    QTest::newRow("after a shared umlaut") << QByteArray("Müller-12") << QByteArray("Müller-13");
    // Both names share the lead byte of their second letter; the letters o < u must still decide.
    QTest::newRow("in the second byte of a letter") << QByteArray("Mörike") << QByteArray("Müller");
    // Equal on the letter level, so the mark only counts later, and the text without it comes
    // first.
    QTest::newRow("a combining mark after the same letters")
        << QByteArray("Zoe") << QByteArray("Zoe\xCC\x88");
    QTest::newRow("ß after the same letters") << QByteArray("Grosse") << QByteArray("Großkopf");
    QTest::newRow("case after the same letters")
        << QByteArray("Weißgerber") << QByteArray("WeißGerber");
    // "\xC3" alone is no letter: it weighs as the character it stands for (Ã, with A), so
    // the second text ends first on the letter level.
    QTest::newRow("a byte that starts a letter in one text only") << QByteArray("A\xC3\xA4")
                                                                  << QByteArray("A\xC3"
                                                                                "b");
}

void tst_GermanCollation::sharedBeginnings() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QVERIFY2(GermanCollation::Compare(first, second) < 0, first + " < " + second);
    QVERIFY2(GermanCollation::Compare(second, first) > 0, second + " > " + first);
    // Appending "x" checks equality beyond the end of each text, including the malformed bytes of
    // the last row.
    QCOMPARE(GermanCollation::Compare(first + "x", first + "x"), 0);
}

void tst_GermanCollation::listOrderedInSql() {
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    ExecSql("create table T (n text)");
    // Expected order; it contains every tie-break from the pairs above (umlaut, ß, case).
    const QStringList sorted{"Abel",    "Ärger",  "Ast",     "Grosse",     "Großkopf",
                             "Muller",  "müller", "Müller",  "Öhler",      "Ohm",
                             "Strasse", "Straße", "Überall", "Weißgerber", "Zorn"};
    QStringList shuffled = sorted;
    // Reversing and then swapping two entries gives an insert order that is neither sorted nor
    // plain reverse, so the sort has to do real work.
    std::reverse(shuffled.begin(), shuffled.end());
    std::swap(shuffled[2], shuffled[9]);
    for (const QString& n : shuffled)
        ExecSql("insert into T (n) values (?)", {n});
    // SQLite sorts NULL before every text in ascending order, so "<null>" is expected first.
    ExecSql("insert into T (n) values (NULL)");
    QStringList got;
    for (const QStringList& row : QueryRows("select n from T order by n collate DEUTSCH"))
        got << row[0];
    QCOMPARE(got, QStringList{"<null>"} + sorted);
    // byte order, as before, puts Überall after Weißgerber and müller after Zorn
    got.clear();
    // Without "collate DEUTSCH" the engine compares bytes, the contrast named above.
    for (const QStringList& row : QueryRows("select n from T where n is not null order by n"))
        got << row[0];
    QVERIFY(got.indexOf("Überall") > got.indexOf("Weißgerber"));
}

void tst_GermanCollation::lowerCaseInSql_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lower");
    QTest::newRow("ASCII") << "MaIeR"
                           << "maier";
    QTest::newRow("umlauts") << "ÄÖÜäöü"
                             << "äöüäöü";
    // ß has no single upper-case letter and comes back unchanged.
    QTest::newRow("ß stays ß") << "GROß"
                               << "groß";
    // The LIKE wildcard characters % and _ pass through KLEIN unchanged.
    QTest::newRow("pattern characters stay") << "Ü%_"
                                             << "ü%_";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_GermanCollation::lowerCaseInSql() {
    QFETCH(QString, text);
    QFETCH(QString, lower);
    ScratchProgramDir dir;
    ScratchDatabase db(dir.file("t.db3"));
    // KLEIN(NULL) must stay NULL, read back as "<null>".
    const QList<QStringList> rows = QueryRows("select KLEIN('" + text + "'), KLEIN(NULL)");
    QCOMPARE(rows, QList<QStringList>({{lower, "<null>"}}));
}

void tst_GermanCollation::onlyOnAnOpenSqliteConnection() {
    ScratchProgramDir dir;
    {
        // No database name is set and the connection is never opened, so Register must return
        // false.
        QSqlDatabase closed = QSqlDatabase::addDatabase("QSQLITE", "geschlossen");
        QVERIFY(!GermanCollation::Register(closed));
    }
    // The connection is removed after the block, once no QSqlDatabase copy still refers to it.
    QSqlDatabase::removeDatabase("geschlossen");
    // a connection without the registration does not know the collation
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase("QSQLITE", "ohne");
        plain.setDatabaseName(dir.file("ohne.db3"));
        QVERIFY(plain.open());
        QSqlQuery q(plain);
        // An unknown collation makes the statement fail.
        QVERIFY(!q.exec("select 'a' order by 1 collate DEUTSCH"));
        QVERIFY(GermanCollation::Register(plain));
        // The same query object succeeds after registration, so the registration acts on the open
        // connection.
        QVERIFY(q.exec("select 'a' order by 1 collate DEUTSCH"));
        plain.close();
    }
    QSqlDatabase::removeDatabase("ohne");
}

QTEST_GUILESS_MAIN(tst_GermanCollation)
#include "tst_GermanCollation.moc"
