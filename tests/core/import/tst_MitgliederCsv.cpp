/*
 * Tests ReadMitgliederCsv, which turns the bytes of a member-list file and the current year into
 * one CsvZeile for each line that is not empty: a header, a member with name, first name, year,
 * sex and departments, or an unreadable line. describe() flattens each result to one string, so
 * the outcome of a whole file is compared as one list. The cases cover separators, quoting and
 * escapes, year correction with its message, line ends, and how UTF-8, UTF-16 and code page 1252
 * bytes become text.
 */
#include "core/import/MitgliederCsv.h"

#include <QTest>

// Each line read is written as "line|kind|family|first|year|sex|departments|message"
// (kind M member, K header, U unreadable; year "-" for none).
static QStringList describe(const QList<CsvZeile>& zeilen) {
    QStringList out;
    for (const CsvZeile& z : zeilen) {
        const MitgliedZeile& m = z.mitglied;
        const QString art = z.art == CsvZeile::Art::Mitglied    ? "M"
                            : z.art == CsvZeile::Art::Kopfzeile ? "K"
                                                                : "U";
        // An unreadable line's message is shown as "?", so the expected lists do not depend on its
        // wording; the other kinds compare their message in full.
        const QString meldung = z.art == CsvZeile::Art::Unlesbar ? "?" : z.meldung;
        // m.zeile is the line number counted without empty lines; Jahr is unset on a header, shown
        // as "-".
        out << QStringList{QString::number(m.zeile),
                           art,
                           m.NachName,
                           m.VorName,
                           m.Jahr ? QString::number(*m.Jahr) : "-",
                           m.Geschlecht,
                           m.Abteilungen,
                           meldung}
                   .join('|');
    }
    return out;
}

// Every case passes 2026 as the current year, which fixes the bounds of the year correction.
class TestMitgliederCsv : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void crlfReadsLikeLf();
    void veryLongLineIsRead();
    void utf8AndLatin1Names();
    void encodingsAndControlCharacters_data();
    void encodingsAndControlCharacters();
};

void TestMitgliederCsv::lines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    // The end of the correction message for the rows whose year is set to 1890.
    const QString y1890 = " wird automatisch auf 1890 gesetzt !";
    // A first field that is exactly Name makes a header with no member fields; both commas and
    // semicolons separate fields, and w gives Frau.
    QTest::newRow("header, then line 2")
        << QByteArray("Name;Vorname;Geburtsjahr;Geschlecht;"
                      "Abteilungen\nMeier,Anna,1975,w,Turnen\n")
        << QStringList{"1|K|||-|||", "2|M|Meier|Anna|1975|Frau|Turnen|"};
    // Quotes keep a comma or semicolon inside one field; H gives Mann like m.
    QTest::newRow("quoted comma and semicolons")
        << QByteArray("\"Meier, geb. Schulz\";Anna;1975;H;\"Turnen;Tennis\"\n")
        << QStringList{"1|M|Meier, geb. Schulz|Anna|1975|Mann|Turnen;Tennis|"};
    // A backslash escapes the next character, inside quotes and outside: backslash-quote gives a
    // quote, two backslashes one.
    QTest::newRow("escapes") << QByteArray("\"O\\\"Neil\",Tom,1980,m,a\\\\b\n")
                             << QStringList{"1|M|O\"Neil|Tom|1980|Mann|a\\b|"};
    QTest::newRow("empty lines not counted")
        << QByteArray("A,B,1970,m\n\n\nC,D,1879,w\n")
        << QStringList{"1|M|A|B|1970|Mann||", "2|M|C|D|1890|Frau||Falsches Jahr 1879 in der "
                                              "Zeile 2" +
                                                  y1890};
    // 1885 is kept; a year that is not a number is replaced like one too early, and a sex field of
    // x still reads as Frau.
    QTest::newRow("1885 passes, letters give 1890")
        << QByteArray("A,B,1885,m\nC,D,w,x\n")
        << QStringList{"1|M|A|B|1885|Mann||",
                       "2|M|C|D|1890|Frau||Falsches Jahr w in der Zeile 2" + y1890};
    // With 2026 as the current year, 2026 itself becomes 2025 while 2025 is kept (next row): the
    // latest year taken is the one before the current.
    QTest::newRow("current year becomes the year before")
        << QByteArray("A,B,2026\n")
        << QStringList{"1|M|A|B|2025|||Falsches Jahr 2026 in der Zeile 1 wird automatisch auf "
                       "2025 gesetzt !"};
    QTest::newRow("last year passes") << QByteArray("A,B,2025\n") << QStringList{"1|M|A|B|2025|||"};
    // A sex field that is present gives Frau unless it is m or H, even when empty; with no fourth
    // field the sex stays empty.
    QTest::newRow("three fields: no sex; empty fourth: Frau")
        << QByteArray("A,B,1970\nC,D,1970,\n")
        << QStringList{"1|M|A|B|1970|||", "2|M|C|D|1970|Frau||"};
    // Without a year field the year is 1890 and no message is given, unlike a wrong year that is
    // present.
    QTest::newRow("two fields: 1890 without a message")
        << QByteArray("A,B\n") << QStringList{"1|M|A|B|1890|||"};
    // Names keep their blanks; fields from the sixth on are dropped.
    QTest::newRow("fields after the fifth ignored, names not trimmed")
        << QByteArray("  A , B ,1970,m,Turnen,x,y  \n")
        << QStringList{"1|M|A | B |1970|Mann|Turnen|"};
    QTest::newRow("line of blanks is a member without fields")
        << QByteArray("   \n") << QStringList{"1|M|||1890|||"};
    QTest::newRow("header only when exactly Name")
        << QByteArray("name,x,1970\n") << QStringList{"1|M|name|x|1970|||"};
    // The unreadable line keeps its number, so the line after it is still 3; the escaped x in its
    // first field is all that sets it apart from its neighbours.
    QTest::newRow("unreadable line reported and skipped")
        << QByteArray("A,B,1970\nbad\\x,C,1970\nE,F,1971\n")
        << QStringList{"1|M|A|B|1970|||", "2|U|||-|||?", "3|M|E|F|1971|||"};
    QTest::newRow("no final line end")
        << QByteArray("A,B,1970,m") << QStringList{"1|M|A|B|1970|Mann||"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestMitgliederCsv::lines() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(ReadMitgliederCsv(file, 2026)), expected);
}

// The lines include an empty one and a two-field header, so both the header and the dropping of
// the empty line are checked for each kind of line end.
void TestMitgliederCsv::crlfReadsLikeLf() {
    const QByteArray lf("Name;Vorname\nMeier,Anna,1975,w,Turnen\n\nKurz,Karl,1960,m,\n");
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QCOMPARE(describe(ReadMitgliederCsv(crlf, 2026)), describe(ReadMitgliederCsv(lf, 2026)));
    // CR alone, as older office programs write: the same lines, not one header line.
    QByteArray cr = lf;
    cr.replace("\n", "\r");
    QCOMPARE(describe(ReadMitgliederCsv(cr, 2026)), describe(ReadMitgliederCsv(lf, 2026)));
    // Header, Meier and Kurz: the empty line between two CRs is not counted.
    QCOMPARE(ReadMitgliederCsv(cr, 2026).size(), 3);
}

// 5000 bytes in one field; the second line's result shows that the long line ended at its own line
// feed.
void TestMitgliederCsv::veryLongLineIsRead() {
    const QByteArray name(5000, 'x');
    const auto zeilen = ReadMitgliederCsv(name + ",B,1970\nC,D,1971\n", 2026);
    QCOMPARE(zeilen.size(), 2);
    QCOMPARE(zeilen[0].mitglied.NachName, QString(name));
    QCOMPARE(zeilen[1].mitglied.NachName, QString("C"));
}

// The same letters as UTF-8 and as single Latin-1 bytes read the same.
void TestMitgliederCsv::utf8AndLatin1Names() {
    QCOMPARE(ReadMitgliederCsv("M\xc3\xbcller,J\xc3\xbcrgen,1970\n", 2026)[0].mitglied.NachName,
             QString("Müller"));
    QCOMPARE(ReadMitgliederCsv("M\xfcller,J\xfcrgen,1970\n", 2026)[0].mitglied.VorName,
             QString("Jürgen"));
}

// How the file's bytes become texts: a byte-order mark is skipped (the header after it is a
// header again), a file that is not UTF-8 is read in code page 1252, control characters other
// than tab are dropped.
void TestMitgliederCsv::encodingsAndControlCharacters_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    const QByteArray utf8 = "Name;Vorname;Geburtsjahr;Geschlecht;Abteilungen\n"
                            "Gro\xc3\x9f"
                            "kopf;B\xc3\xa4rbel;1968;w;\"Turnen;Schwimmen\"\n"
                            "S\xc3\xbc\xc3\x9fmilch \xe2\x80\x93 \xc3\x96mer;J\xc3\xb6rg;1975;m;"
                            "\xe2\x82\xac-Sport\n";
    const QStringList utf8Lines{"1|K|||-|||", "2|M|Großkopf|Bärbel|1968|Frau|Turnen;Schwimmen|",
                                "3|M|Süßmilch – Ömer|Jörg|1975|Mann|€-Sport|"};
    QTest::newRow("UTF-8") << utf8 << utf8Lines;
    QTest::newRow("byte-order mark and UTF-8") << "\xef\xbb\xbf" + utf8 << utf8Lines;
    QTest::newRow("byte-order mark, CR LF")
        << "\xef\xbb\xbf" + QByteArray(utf8).replace("\n", "\r\n") << utf8Lines;
    // UTF-16 with its mark, either byte order: the same texts as UTF-8.
    const QString utf16Text = QString::fromUtf8(utf8).replace("\n", "\r\n");
    // Writes each UTF-16 code unit as two bytes in the given order; called without text it writes
    // the mark U+FEFF and then the UTF-8 sample with CR LF line ends.
    const auto utf16 = [&](QSysInfo::Endian order, const QString& text = QString()) {
        QByteArray out;
        for (const QChar c : text.isNull() ? QString(QChar(0xFEFF)) + utf16Text : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xff);
            out.append(order == QSysInfo::LittleEndian ? lo : hi);
            out.append(order == QSysInfo::LittleEndian ? hi : lo);
        }
        return out;
    };
    QTest::newRow("UTF-16 little-endian with its mark, CR LF")
        << utf16(QSysInfo::LittleEndian) << utf8Lines;
    QTest::newRow("UTF-16 big-endian with its mark, CR LF")
        << utf16(QSysInfo::BigEndian) << utf8Lines;
    // UTF-16 without its mark, told by its zero bytes: letters beyond Latin-1 too.
    const QString ohneMarke = "Dvořák;Łukasz;1970;m\r\nИванова;Анна;1980;w\r\n"
                              "Stra\u0100ß;Zoë;1990\r\n";
    const QStringList ohneMarkeLines{"1|M|Dvořák|Łukasz|1970|Mann||",
                                     "2|M|Иванова|Анна|1980|Frau||", "3|M|StraĀß|Zoë|1990|||"};
    QTest::newRow("UTF-16 little-endian without a mark")
        << utf16(QSysInfo::LittleEndian, ohneMarke) << ohneMarkeLines;
    QTest::newRow("UTF-16 big-endian without a mark")
        << utf16(QSysInfo::BigEndian, ohneMarke) << ohneMarkeLines;
    // Chopping the last byte leaves an odd length and half a line feed; the line before still
    // reads in full.
    QTest::newRow("UTF-16 without a mark, its last byte cut off")
        << utf16(QSysInfo::LittleEndian, "Dvořák;Łukasz;1970\n").chopped(1)
        << QStringList{"1|M|Dvořák|Łukasz|1970|||"};
    QTest::newRow("byte-order mark alone on the first line")
        << QByteArray("\xef\xbb\xbf\nA;B;1970\n") << QStringList{"1|M|A|B|1970|||"};

    // The expected texts show that bytes between 0x80 and 0x9F become code page 1252 signs rather
    // than being dropped as control characters; in the first name, the byte after the a leaves
    // nothing in the result.
    QTest::newRow("Windows-1252") << QByteArray(
                                         "Name;Vorname\n"
                                         "Gro\xdf"
                                         "kopf;B\xe4rbel;1968;w;\"Turnen;Schwimmen\"\n"
                                         "S\xfc\xdfmilch \x96 \xd6mer;J\xf6rg;1975;m;\x80-Sport\n"
                                         "\x84Kr\xfcger\x93;\x8a\x9a"
                                         "a\x81;1980;m;\x85\x97\n")
                                  << QStringList{"1|K|||-|||",
                                                 "2|M|Großkopf|Bärbel|1968|Frau|Turnen;Schwimmen|",
                                                 "3|M|Süßmilch – Ömer|Jörg|1975|Mann|€-Sport|",
                                                 "4|M|„Krüger“|Šša|1980|Mann|…—|"};
    // Ä and Ö in code page 1252 are lead bytes of UTF-8: followed by a letter they are not.
    QTest::newRow("not UTF-8, though it starts like it")
        << QByteArray("\xc4rger;\xd6"
                      "di;1970;w\n")
        << QStringList{"1|M|Ärger|Ödi|1970|Frau||"};
    // Each line by itself: a stray byte of code page 1252 in one line of a UTF-8 file leaves
    // the other lines' letters as they are.
    QTest::newRow("one stray byte changes only its own line")
        << QByteArray(
               "Br\xc3\xbc"
               "ckmann;J\xc3\xb6rg;1970\nRen\xe9;Anna;1971\nS\xc3\xbc\xc3\x9f;\xc3\x89lise;1972\n")
        << QStringList{"1|M|Brückmann|Jörg|1970|||", "2|M|René|Anna|1971|||",
                       "3|M|Süß|Élise|1972|||"};
    // Within a line too: the UTF-8 letters beside the stray byte stay UTF-8, a sequence cut
    // short is bytes of the code page.
    QTest::newRow("one stray byte among UTF-8 letters of its line")
        << QByteArray(
               "Wei\xc3\x9fgerber;Bj\xe9rn;1983\n\xc3\x89lise\xe2\x82;\xe2\x82\xac\x80;1984\n")
        << QStringList{"1|M|Weißgerber|Bjérn|1983|||", "2|M|Éliseâ‚|€€|1984|||"};
    // Each line decides on its own: the first is not valid UTF-8 and is read in the code page, the
    // second is UTF-8, and both give the same texts; CR alone ends lines here too.
    QTest::newRow("UTF-8 and code page 1252 lines mixed, CR line ends")
        << QByteArray("M\xfcller;\x80;1970\rM\xc3\xbcller;\xe2\x82\xac;1971\r")
        << QStringList{"1|M|Müller|€|1970|||", "2|M|Müller|€|1971|||"};
    // With a byte-order mark the file is taken as UTF-8 throughout, so the broken byte becomes
    // U+FFFD instead of a code page letter.
    QTest::newRow("a file marked UTF-8 keeps its letters around a broken byte")
        << QByteArray("\xef\xbb\xbfM\xc3\xbcller;J\xfcrgen;1970\n")
        << QStringList{"1|M|Müller|J\ufffdrgen|1970|||"};

    // QByteArrayLiteral keeps the NUL byte that a char pointer would end at; every control
    // character is removed from its field, the year too, which then reads 1970.
    QTest::newRow("NUL and other control characters")
        << QByteArrayLiteral("Mei\0er;An\x01na\x7f;19\x1b"
                             "70;w\x0c;Tur\x1dnen\n")
        << QStringList{"1|M|Meier|Anna|1970|Frau|Turnen|"};
    // Control characters written as UTF-8 are removed as well.
    QTest::newRow("C1 control characters in UTF-8") << QByteArray("M\xc2\x85"
                                                                  "eier;\xc3\xa4\xc2\x9f;1970\n")
                                                    << QStringList{"1|M|Meier|ä|1970|||"};
    // The NUL is removed before the header is recognised, so the first line is still a header.
    QTest::newRow("a NUL before the header") << QByteArrayLiteral("\0Name;Vorname\nA;B;1970\n")
                                             << QStringList{"1|K|||-|||", "2|M|A|B|1970|||"};
    // The leading tab before Anna is gone while the inner one stays, and the year's trailing tab
    // does not stop it reading as 1970.
    QTest::newRow("a tab inside a field stays, the escape \\n still gives a line feed")
        << QByteArray("\tAnna\tMaria;Zeile\\nZwei;1970\t\n")
        << QStringList{"1|M|Anna\tMaria|Zeile\nZwei|1970|||"};
}

void TestMitgliederCsv::encodingsAndControlCharacters() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(ReadMitgliederCsv(file, 2026)), expected);
}

QTEST_GUILESS_MAIN(TestMitgliederCsv)
#include "tst_MitgliederCsv.moc"
