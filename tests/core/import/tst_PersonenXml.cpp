#include "core/XmlTree.h"
#include "core/import/PersonenXml.h"

#include <QtTest>

class TestPersonenXml : public QObject {
    Q_OBJECT
private slots:
    void readsClubsAndPersons();
    void missingParts();
    void unreadable_data();
    void unreadable();
};

void TestPersonenXml::readsClubsAndPersons() {
    const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<root><!-- export --><kvqperspectives>"
                           "<verein idobject=\"4711\"><personenliste>"
                           "<person><Name>M\xc3\xbcller</Name><Vorname>Eva</Vorname>"
                           "<Geschlecht>Herr</Geschlecht><Geburtsjahr> 1750</Geburtsjahr>"
                           "<sportarten><s><Name>Turnen</Name></s><s><x/></s>"
                           "<s><Name>Fussball</Name></s></sportarten></person>"
                           "<p><Name>Ohne</Name><Geburtsjahr>2090</Geburtsjahr></p>"
                           "</personenliste></verein>"
                           "<v idobject=\"12\"><personenliste><p><Name>Zwei</Name>"
                           "<Geburtsjahr>k.A.</Geburtsjahr><sportarten/></p>"
                           "</personenliste></v></kvqperspectives></root>";
    const QList<PersonenListe> listen = ReadPersonenXml(doc);
    QCOMPARE(listen.size(), 2);
    QCOMPARE(listen[0].idobject, 4711);
    QCOMPARE(listen[1].idobject, 12);
    QCOMPARE(listen[0].personen.size(), 2);
    const MitgliedZeile& a = listen[0].personen[0];
    QCOMPARE(a.NachName, QString("Müller"));
    QCOMPARE(a.VorName, QString("Eva"));
    QCOMPARE(a.Geschlecht, QString("Mann"));
    QCOMPARE(a.Jahr, std::optional<int>(1750));
    QCOMPARE(a.Abteilungen, QString("Turnen;Fussball"));
    const MitgliedZeile& b = listen[0].personen[1];
    QCOMPARE(b.Geschlecht, QString("Frau")); // no Geschlecht
    QCOMPARE(b.Jahr, std::optional<int>(2090));
    QCOMPARE(b.Abteilungen, QString());
    const MitgliedZeile& c = listen[1].personen[0];
    QVERIFY(!c.Jahr.has_value());
    QCOMPARE(c.Abteilungen, QString());
}

void TestPersonenXml::missingParts() {
    QVERIFY(ReadPersonenXml("<root><other/></root>").isEmpty());
    const auto listen = ReadPersonenXml("<r><kvqperspectives><v/></kvqperspectives></r>");
    QCOMPARE(listen.size(), 1);
    QVERIFY(listen[0].personen.isEmpty());
    // ISO-8859-1 bytes read as such
    const auto latin = ReadPersonenXml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>"
                                       "<kvqperspectives><v><personenliste><p><Name>J\xfc"
                                       "rgens</Name></p></personenliste></v>"
                                       "</kvqperspectives></r>");
    QCOMPARE(latin[0].personen[0].NachName, QString("Jürgens"));
}

void TestPersonenXml::unreadable_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks") << QByteArray("  \n");
    QTest::newRow("not closed") << QByteArray("<r><kvqperspectives>");
    QTest::newRow("text") << QByteArray("Name;Vorname");
}

void TestPersonenXml::unreadable() {
    QFETCH(QByteArray, doc);
    QVERIFY_THROWS_EXCEPTION(XmlError, ReadPersonenXml(doc));
}

QTEST_GUILESS_MAIN(TestPersonenXml)
#include "tst_PersonenXml.moc"
