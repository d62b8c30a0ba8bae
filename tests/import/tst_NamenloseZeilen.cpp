#include "MitgliederDateien.h"

// A member whose family name was left empty, in every member-list format: the row is skipped
// and said once with the count, and the members after it are read. In a spreadsheet the empty
// name cell used to end the data there, silently, and the members after it were lost.

using namespace mitgliederdateien;

class tst_NamenloseZeilen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowWithoutNameInEveryFormat_data();
    void rowWithoutNameInEveryFormat();

private:
    std::unique_ptr<FormatFall> fall;
};

namespace {
const QStringList VorDemNamenlosen = {"Alt|Anton|1960-05-06|Mann|<null>"};

// The twelve members, the fourth without its family name.
Zeilen OhneVierten() {
    Zeilen z = Zwoelf();
    z[3][0].clear();
    return z;
}
} // namespace

void tst_NamenloseZeilen::init() {
    fall = std::make_unique<FormatFall>("(3, 1, 'Alt', 'Anton', '1960-05-06', 'Mann')");
}

void tst_NamenloseZeilen::cleanup() {
    fall.reset();
}

void tst_NamenloseZeilen::rowWithoutNameInEveryFormat_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("boxes"); // "%1" is the path

    Zeilen gelesen = Zwoelf();
    gelesen.removeAt(3);
    const QStringList elf = Gespeichert(gelesen);
    const QStringList eine{"1 Zeile der Datei %1 ohne Nachnamen wird übersprungen."};
    QTest::newRow("CSV") << Format::Csv << AlsCsv(OhneVierten()) << elf << eine;
    QTest::newRow("persons file") << Format::PersonenXml << AlsPersonenXml(OhneVierten()) << elf
                                  << eine;
    // An empty row between the members is nothing; after the data an empty row and a sum
    // with an empty first cell are not read.
    Zeilen mitLuecke = OhneVierten();
    mitLuecke.insert(8, {});
    QTest::newRow("spreadsheet") << Format::Tabelle << AlsTabelle(mitLuecke, {{}, {"", "", "12"}})
                                 << elf << eine;
    // A note after the data has a name: it is read, is no member, and stops the import at its
    // row (the header is row 1, the members rows 2 to 13, the note row 15); nothing changes.
    QTest::newRow("spreadsheet with a note after the data")
        << Format::Tabelle << AlsTabelle(Zwoelf(), {{}, {"Stand: 1. März 2026"}})
        << VorDemNamenlosen
        << QStringList{"Fehler beim Einlesen der Datei %1, Zeile 15!\r\nDer Jahrgang 0 liegt "
                       "unter dem Jahrgang 1890!\r\n"};
}

void tst_NamenloseZeilen::rowWithoutNameInEveryFormat() {
    QFETCH(Format, format);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, boxes);
    MITGLIEDERDATEIEN_LIBREOFFICE(format);
    const QString path = fall->Importiere(format, file);
    QCOMPARE(SheetImportFixture::members(), expected);
    QCOMPARE(fall->f.prompt.texts(), MitPfad(boxes, path));
}

QTEST_MAIN(tst_NamenloseZeilen)
#include "tst_NamenloseZeilen.moc"
