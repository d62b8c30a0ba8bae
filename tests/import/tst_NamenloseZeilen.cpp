#include "MitgliederDateien.h"

// A member whose family name was left empty, in every member-list format: the row is skipped
// and said once with the count and its lines, and the members after it are read. In a
// spreadsheet a wholly empty row ends the list: what stands below it is left out, and said.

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
    const QString eine = "1 Zeile der Datei %1 ohne Nachnamen wird übersprungen: Zeile %2.";
    QTest::newRow("CSV") << Format::Csv << AlsCsv(OhneVierten()) << elf
                         << QStringList{eine.arg("%1", "5")};
    QTest::newRow("persons file") << Format::PersonenXml << AlsPersonenXml(OhneVierten()) << elf
                                  << QStringList{eine.arg("%1", "4")};
    // The header is row 1, the members rows 2 to 13. After the data an empty row and a sum
    // with an empty first cell are not read, and not said: they hold no name.
    QTest::newRow("spreadsheet") << Format::Tabelle
                                 << AlsTabelle(OhneVierten(), {{}, {"", "", "12"}}) << elf
                                 << QStringList{eine.arg("%1", "5")};
    // The last row without a family name (first name and year given) is said like any other.
    Zeilen letzteOhne = Zwoelf();
    letzteOhne[11][0].clear();
    QTest::newRow("spreadsheet, the last row without a name")
        << Format::Tabelle << AlsTabelle(letzteOhne) << Gespeichert(letzteOhne.mid(0, 11))
        << QStringList{eine.arg("%1", "13")};
    // Below the list, after an empty row: a note with a year or a date, an average, a second
    // list. None of it is read as a member; one box says from which line on the file was not
    // read and how many rows with a name that leaves out.
    const QString ab = "Die Datei %1 wurde ab Zeile 14 nicht gelesen: Die leere Zeile beendet "
                       "die Mitgliederliste. ";
    const QString eineDanach = ab + "1 Zeile mit einem Namen danach (Zeile 15) wird nicht "
                                    "eingelesen.";
    const QStringList zwoelf = Gespeichert(Zwoelf());
    QTest::newRow("spreadsheet with a note and a year below it")
        << Format::Tabelle << AlsTabelle(Zwoelf(), {{}, {"Stand", "", "2025"}}) << zwoelf
        << QStringList{eineDanach};
    QTest::newRow("spreadsheet with a note and a date below it")
        << Format::Tabelle << AlsTabelle(Zwoelf(), {{}, {"Stand:", "", "date:2025-11-30"}})
        << zwoelf << QStringList{eineDanach};
    QTest::newRow("spreadsheet with an average below it")
        << Format::Tabelle
        << AlsTabelle(Zwoelf(), {{}, {"Durchschnitt", "", "of:=AVERAGE([.C2:.C13]);1983"}})
        << zwoelf << QStringList{eineDanach};
    QTest::newRow("spreadsheet with a second list below it")
        << Format::Tabelle
        << AlsTabelle(Zwoelf(), {{},
                                 {"Ehemalige"},
                                 {"Name", "Vorname", "Geburtsjahr"},
                                 {"Altmann", "Kurt", "1940", "m"},
                                 {"Berger", "Liesel", "1938", "w"}})
        << zwoelf
        << QStringList{ab + "3 Zeilen mit einem Namen danach (ab Zeile 15) werden nicht "
                            "eingelesen."};
    // Many rows without a name: the first ten lines and how many more.
    Zeilen vieleOhne = Zwoelf();
    for (QStringList& z : vieleOhne)
        z[0].clear();
    vieleOhne.prepend({"Großkopf", "Bärbel", "1968", "w"});
    QTest::newRow("spreadsheet with twelve rows without a name")
        << Format::Tabelle << AlsTabelle(vieleOhne) << Gespeichert(vieleOhne.mid(0, 1))
        << QStringList{"12 Zeilen der Datei %1 ohne Nachnamen werden übersprungen: Zeilen 3, 4, "
                       "5, 6, 7, 8, 9, 10, 11, 12 und 2 weitere."};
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
