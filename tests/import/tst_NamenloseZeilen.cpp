#include "MitgliederDateien.h"

// A member whose family name was left empty, in every member-list format: the row is skipped
// and said once with the count and its lines, and the members after it are read. In a
// spreadsheet such a name is one of blanks only: a row whose first cell is empty ends the list
// (tst_ListenEnde), and where rows with a name follow, the import asks whether to read only the
// members above.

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
// The twelve members, the fourth without its family name (`name`: empty, or blanks).
Zeilen OhneVierten(const QString& name = QString()) {
    Zeilen z = Zwoelf();
    z[3][0] = name;
    return z;
}

// The question when the list of the file ends at `zeile` (an empty row) before `danach`, with
// `mitglieder` members above it, in place of the club's one member.
QString EndeFrage(int zeile, const QString& danach, int mitglieder) {
    const QString n = QString::number(zeile);
    return "Die Mitgliederliste der Datei %1 endet in Zeile " + n + ", denn die Zeile ist leer.\n" +
           danach + "\n\nOK: nur die " + QString::number(mitglieder) + " Mitglieder über Zeile " +
           n +
           " einlesen; sie ersetzen das bisherige Mitglied des Vereins.\nAbbrechen: nichts "
           "ändern. Um die Zeilen danach einzulesen, löschen Sie Zeile " +
           n + " in der Datei, speichern Sie die Datei und lesen Sie sie erneut ein.";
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
                                 << AlsTabelle(OhneVierten(" "), {{}, {"", "", "12"}}) << elf
                                 << QStringList{eine.arg("%1", "5")};
    // The last row without a family name (first name and year given) is said like any other.
    Zeilen letzteOhne = Zwoelf();
    letzteOhne[11][0] = "  ";
    QTest::newRow("spreadsheet, the last row without a name")
        << Format::Tabelle << AlsTabelle(letzteOhne) << Gespeichert(letzteOhne.mid(0, 11))
        << QStringList{eine.arg("%1", "13")};
    // Below the list, after an empty row: a note with a year or a date, an average, a second
    // list. None of it is read as a member without the user: the question says where the list
    // ends and how many rows with a name follow (answered OK: the members above are read).
    const QString eineDanach =
        EndeFrage(14, "Danach folgt noch 1 Zeile mit einem Nachnamen: Zeile 15.", 12);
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
        << QStringList{
               EndeFrage(14, "Danach folgen noch 3 Zeilen mit einem Nachnamen, ab Zeile 15.", 12)};
    // Many rows without a name: the first ten lines and how many more.
    Zeilen vieleOhne = Zwoelf();
    for (QStringList& z : vieleOhne)
        z[0] = " ";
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
