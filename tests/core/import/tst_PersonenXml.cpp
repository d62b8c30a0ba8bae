/*
 * Checks ReadPersonenXml, which turns a persons export into one PersonenListe per club element
 * under kvqperspectives, each holding MitgliedZeile rows. The tests cover how fields map, how the
 * text encoding is chosen from mark, declaration or bytes, and how references and control
 * characters are handled. They also cover the documents it refuses with XmlError, including one
 * with too many attributes.
 */
#include "core/XmlTree.h"
#include "core/import/PersonenXml.h"

#include <QStringEncoder>
#include <QTest>

class TestPersonenXml : public QObject {
    Q_OBJECT
private slots:
    void readsClubsAndPersons();
    void missingParts();
    void encodingsAndControlCharacters_data();
    void encodingsAndControlCharacters();
    void referencesGiveTheirCharacterInEveryEncoding_data();
    void referencesGiveTheirCharacterInEveryEncoding();
    void unreadable_data();
    void unreadable();
    void elementOfManyAttributesIsRefused();
};

void TestPersonenXml::readsClubsAndPersons() {
    // Element names below kvqperspectives and personenliste differ on purpose (verein and v,
    // person and p), and the result still has two clubs, so the children are taken whatever their
    // names and the comment is skipped.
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
    // "Herr" is stored as "Mann", and the next person, who has no Geschlecht element, comes out as
    // "Frau".
    QCOMPARE(a.Geschlecht, QString("Mann"));
    // The birth year is trimmed before it is read. 2090 in the next person is kept, so no range is
    // checked, and "k.A." in the second club gives no value.
    QCOMPARE(a.Jahr, std::optional<int>(1750));
    // Department names are joined by ';' in document order. An entry with no Name adds nothing,
    // and an empty or missing sportarten gives an empty string.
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
    // Without kvqperspectives there is no list at all, while a club element with no personenliste
    // still gives one empty list.
    QVERIFY(ReadPersonenXml("<root><other/></root>").isEmpty());
    const auto listen = ReadPersonenXml("<r><kvqperspectives><v/></kvqperspectives></r>");
    QCOMPARE(listen.size(), 1);
    QVERIFY(listen[0].personen.isEmpty());
    // ISO-8859-1 bytes read as such
    const auto latin = ReadPersonenXml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>"
                                       "<kvqperspectives><v><personenliste><p><Name>J\xfc"
                                       "rgens</Name></p></personenliste></v>"
                                       "</kvqperspectives></r>");
    // The ISO-8859-1 declaration makes the single high byte in the name one letter.
    QCOMPARE(latin[0].personen[0].NachName, QString("Jürgens"));
}

// The persons' texts as the CSV import reads its lines: a byte-order mark is skipped, a
// document that is not UTF-8 is read in code page 1252, control characters are dropped.
void TestPersonenXml::encodingsAndControlCharacters_data() {
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QStringList>("expected"); // name, first name, departments

    // Builds a one-person document from raw bytes, so each row can give the same three texts in a
    // different encoding.
    const auto doc = [](const QByteArray& decl, const QByteArray& name, const QByteArray& vorname,
                        const QByteArray& sport) {
        return decl + "<r><kvqperspectives><v><personenliste><p><Name>" + name +
               "</Name><Vorname>" + vorname + "</Vorname><sportarten><s><Name>" + sport +
               "</Name></s></sportarten></p></personenliste></v></kvqperspectives></r>";
    };
    const QByteArray utf8Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QStringList expected{"Süßmilch – Ömer", "Bärbel", "€-Sport"};
    const QByteArray utf8 = doc(utf8Decl, "S\xc3\xbc\xc3\x9fmilch \xe2\x80\x93 \xc3\x96mer",
                                "B\xc3\xa4rbel", "\xe2\x82\xac-Sport");
    QTest::newRow("UTF-8") << utf8 << expected;
    // The mark goes before the whole UTF-8 document, declaration included, and must leave the
    // texts unchanged.
    QTest::newRow("byte-order mark and UTF-8") << "\xef\xbb\xbf" + utf8 << expected;
    // The same characters as single bytes of code page 1252, declared as such, give the same
    // expected texts as UTF-8.
    QTest::newRow("Windows-1252") << doc("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n",
                                         "S\xfc\xdfmilch \x96 \xd6mer", "B\xe4rbel", "\x80-Sport")
                                  << expected;
    // Control characters given by reference and a raw one in the text are all dropped, leaving the
    // texts as in the UTF-8 row.
    QTest::newRow("control characters")
        << doc(utf8Decl, "S\xc3\xbc\xc3\x9fmi&#x1;lch \xe2\x80\x93 \xc3\x96mer&#x1f;",
               "B\xc3\xa4r&#13;bel", "\xe2\x82\xac-Sport\xc2\x85")
        << expected;
    // A tab given by reference survives while the other control characters go, and references to
    // characters beyond one byte give those characters.
    QTest::newRow("control characters beside a character beyond one byte")
        << doc(utf8Decl, "Kurz &#x2013;&#x1b; Lang", "&#x20ac;&#x1;", "Tennis&#x2013;&#9;Golf")
        << QStringList{"Kurz – Lang", "€", "Tennis–\tGolf"};
}

void TestPersonenXml::encodingsAndControlCharacters() {
    QFETCH(QByteArray, doc);
    QFETCH(QStringList, expected);
    const QList<PersonenListe> listen = ReadPersonenXml(doc);
    QCOMPARE(listen.size(), 1);
    QCOMPARE(listen[0].personen.size(), 1);
    const MitgliedZeile& m = listen[0].personen[0];
    QCOMPARE((QStringList{m.NachName, m.VorName, m.Abteilungen}), expected);
}

// The names that came out garbled from UTF-8 files: in every encoding a persons file comes in,
// a reference gives the character it names, beside literal letters too.
void TestPersonenXml::referencesGiveTheirCharacterInEveryEncoding_data() {
    QTest::addColumn<QByteArray>("doc");
    // Builds the six-person document, encodes it with the given function and puts the mark in
    // front; an empty declaration leaves out the XML declaration. Every literal letter lies within
    // Latin-1, and the euro sign and dash appear only as references, so toLatin1 can serve both
    // the ISO-8859-1 rows and the 1252 rows.
    const auto file = [](const QString& declaration, const QByteArray& mark,
                         const std::function<QByteArray(const QString&)>& encode) {
        QString doc;
        if (!declaration.isEmpty())
            doc = "<?xml version=\"1.0\" encoding=\"" + declaration + "\"?>\n";
        doc += "<kvq><kvqperspectives><verein idobject=\"1\"><personenliste>";
        for (const char* name : {"M&#xFC;ller", "Gr&#246;&#223;l", "&#xE9;mile", "Öztürk &#x20AC;",
                                 "Weißgerber", "&#8364;&#x2013;&#x1;Ä"})
            doc += QString("<person><Name>%1</Name><Vorname>Björn &#xE4;</Vorname></person>")
                       .arg(QString::fromUtf8(name));
        doc += "</personenliste></verein></kvqperspectives></kvq>";
        return mark + encode(doc);
    };
    const auto utf8 = [](const QString& t) { return t.toUtf8(); };
    const auto latin1 = [](const QString& t) { return t.toLatin1(); };
    const auto utf16 = [](const QString& t) {
        return QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(t));
    };
    QTest::newRow("UTF-8") << file("UTF-8", "", utf8);
    QTest::newRow("UTF-8 undeclared") << file("", "", utf8);
    QTest::newRow("UTF-8 with byte-order mark") << file("", "\xEF\xBB\xBF", utf8);
    QTest::newRow("ISO-8859-1") << file("ISO-8859-1", "", latin1);
    QTest::newRow("windows-1252") << file("windows-1252", "", latin1);
    QTest::newRow("code page 1252 undeclared") << file("", "", latin1);
    QTest::newRow("UTF-16 with byte-order mark") << file("UTF-16", "\xFF\xFE", utf16);
    const auto utf16be = [](const QString& t) {
        return QByteArray(QStringEncoder(QStringConverter::Utf16BE).encode(t));
    };
    // Told by its zero bytes.
    QTest::newRow("UTF-16 little-endian, neither mark nor declaration") << file("", "", utf16);
    QTest::newRow("UTF-16 big-endian, neither mark nor declaration") << file("", "", utf16be);
    // Undeclared, line by line: one stray byte of code page 1252 changes only its own line.
    QTest::newRow("UTF-8 undeclared, a stray byte in another line")
        << file("", "", utf8) + "\n<!-- Ren\xe9 -->";
}

void TestPersonenXml::referencesGiveTheirCharacterInEveryEncoding() {
    QFETCH(QByteArray, doc);
    // Every row must give one club whose six names come out as listed, with each reference
    // resolved.
    const QList<PersonenListe> listen = ReadPersonenXml(doc);
    QCOMPARE(listen.size(), 1);
    QStringList names;
    for (const MitgliedZeile& m : listen[0].personen) {
        names << m.NachName;
        QCOMPARE(m.VorName, QString("Björn ä"));
    }
    // The reference to a control character in the last name is dropped, so its four entities and
    // letters leave three characters.
    QCOMPARE(names, QStringList({"Müller", "Größl", "émile", "Öztürk €", "Weißgerber", "€–Ä"}));
}

void TestPersonenXml::unreadable_data() {
    QTest::addColumn<QByteArray>("doc");
    // Empty input, blanks, an unclosed element and plain text are all refused with XmlError rather
    // than giving an empty result.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks") << QByteArray("  \n");
    QTest::newRow("not closed") << QByteArray("<r><kvqperspectives>");
    QTest::newRow("text") << QByteArray("Name;Vorname");
}

void TestPersonenXml::unreadable() {
    QFETCH(QByteArray, doc);
    QVERIFY_THROWS_EXCEPTION(XmlError, ReadPersonenXml(doc));
}

// A person of 100,000 attributes: the file is refused before the parser compares them, saying
// why in German.
void TestPersonenXml::elementOfManyAttributesIsRefused() {
    // Builds 100,000 attributes, a0 to a99999, each empty, far past the limit of 1000 that the
    // message names.
    QByteArray many;
    for (int i = 0; i < 100000; ++i)
        many += " a" + QByteArray::number(i) + "=\"\"";
    const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><kvqperspectives>"
                           "<v idobject=\"1\"><personenliste>\n<p" +
                           many +
                           "><Name>M\xfcller</Name></p></personenliste></v>"
                           "</kvqperspectives></r>";
    try {
        ReadPersonenXml(doc);
        // Reaching this line means the document was read without the expected refusal.
        QFAIL("read");
    } catch (const XmlError& e) {
        // The error is flagged with uebermass, and its message gives both the limit and the line
        // of the offending element.
        QVERIFY(e.uebermass);
        QCOMPARE(e.message, QString("Ein Element hat mehr als 1000 Attribute. (Zeile 3)"));
    }
}

// Creates a QCoreApplication and no widgets, unlike the table test, which runs without any
// application object.
QTEST_GUILESS_MAIN(TestPersonenXml)
#include "tst_PersonenXml.moc"
