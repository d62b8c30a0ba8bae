#include "MitgliederDateien.h"

// One byte of code page 1252 (an "é" typed in another program) in a UTF-8 member list: that
// byte is read as the code page's letter and the UTF-8 letters around it, in its own line too,
// stay as they are. The whole line used to be read as code page 1252 ("WeiÃŸgerber"). A
// spreadsheet's letters come from LibreOffice, which reads the file's own encoding.

using namespace mitgliederdateien;

class tst_FremdesByte : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void strayByteInEveryFormat_data();
    void strayByteInEveryFormat();

private:
    std::unique_ptr<FormatFall> fall;
};

void tst_FremdesByte::init() {
    fall = std::make_unique<FormatFall>("(3, 1, 'Alt', 'Anton', '1960-05-06', 'Mann')");
}

void tst_FremdesByte::cleanup() {
    fall.reset();
}

void tst_FremdesByte::strayByteInEveryFormat_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    // "Björn" with its "ö" as the byte of code page 1252 beside the UTF-8 "ß" of Weißgerber.
    const auto fremd = [](QByteArray file) { return file.replace("Bj\xc3\xb6rn", "Bj\xe9rn"); };
    Zeilen gelesen = Zwoelf();
    gelesen[7][1] = "Bjérn";
    const QStringList erwartet = Gespeichert(gelesen);
    QTest::newRow("CSV") << Format::Csv << fremd(AlsCsv(Zwoelf())) << erwartet;
    QTest::newRow("persons file declared UTF-8")
        << Format::PersonenXml << fremd(AlsPersonenXml(Zwoelf())) << erwartet;
    QByteArray ohneDeklaration = fremd(AlsPersonenXml(Zwoelf()));
    ohneDeklaration.remove(0, ohneDeklaration.indexOf('\n') + 1);
    QTest::newRow("persons file without declaration")
        << Format::PersonenXml << ohneDeklaration << erwartet;
    // Bytes of the code page next to each other and to UTF-8 letters, and UTF-8 sequences
    // that end early: each byte that begins no whole sequence is the code page's.
    Zeilen gemischt{{"Gr\u00f6\u00dfl", "\u00c9lise", "1970", "w"},
                    {"M\u00fcller", "J\u00f6rg", "1971", "m"}};
    QByteArray csv = AlsCsv(gemischt);
    csv.replace("Gr\xc3\xb6\xc3\x9f", "Gr\xc3\xb6\xdf")
        .replace("M\xc3\xbcller;J\xc3\xb6rg", "M\xfc\xe2\x82ller;J\xf6rg\xe2\x82\xac");
    gemischt[1] = QStringList{"Müâ‚ller", "Jörg€", "1971", "m"};
    QTest::newRow("CSV, bytes of the code page beside UTF-8 letters")
        << Format::Csv << csv << Gespeichert(gemischt);
    QTest::newRow("spreadsheet") << Format::Tabelle << AlsTabelle(gelesen) << erwartet;
}

void tst_FremdesByte::strayByteInEveryFormat() {
    QFETCH(Format, format);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    MITGLIEDERDATEIEN_LIBREOFFICE(format);
    fall->Importiere(format, file);
    QCOMPARE(SheetImportFixture::members(), expected);
    QCOMPARE(fall->f.prompt.texts(), QStringList());
}

QTEST_MAIN(tst_FremdesByte)
#include "tst_FremdesByte.moc"
