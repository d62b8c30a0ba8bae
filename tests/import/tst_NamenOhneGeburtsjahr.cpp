#include "MitgliederDateien.h"

// A list of names without birth years, in every member-list format. It used to be taken for no
// member list at all, and the only way on was to delete the club's members. Now the question
// says that no entry names a birth year and asks whether to read the file all the same
// ("Abbrechen", the default, changes nothing); OK reads it as its format reads a missing year:
// a CSV line gets 1890 (with the year's message where the field stands empty), a person no
// birth date. A spreadsheet stops at its first row without a year, as at every impossible year,
// and changes nothing; it is not asked first, since reading it anyway would stop there too. A
// file without any name keeps the question whether to delete the members.

using namespace mitgliederdateien;

class tst_NamenOhneGeburtsjahr : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namesOnlyInEveryFormat_data();
    void namesOnlyInEveryFormat();

private:
    std::unique_ptr<FormatFall> fall;
};

namespace {
const QStringList VorDerNamenliste = {"Alt|Anton|1960-05-06|Mann|<null>",
                                      "Alt|Berta|1962-07-08|Frau|<null>"};

QString ohneJahrFrage(int eintraege) {
    return "In der Datei %1 nennt kein Eintrag ein Geburtsjahr, sie ist vielleicht keine "
           "Mitgliederliste.\nSoll sie trotzdem eingelesen werden? Ihre " +
           QString::number(eintraege) + " Einträge ersetzen dann die 2 Mitglieder des Vereins.";
}

QString jahrMeldung(int zeile) {
    return "Falsches Jahr  in der Zeile " + QString::number(zeile) +
           " wird automatisch auf 1890 gesetzt !";
}
} // namespace

void tst_NamenOhneGeburtsjahr::init() {
    fall = std::make_unique<FormatFall>("(3, 1, 'Alt', 'Anton', '1960-05-06', 'Mann'), "
                                        "(3, 1, 'Alt', 'Berta', '1962-07-08', 'Frau')");
}

void tst_NamenOhneGeburtsjahr::cleanup() {
    fall.reset();
}

void tst_NamenOhneGeburtsjahr::namesOnlyInEveryFormat_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("boxes"); // "%1" is the path

    const Zeilen namen = Erste(Zwoelf(), 2);
    QTest::newRow("CSV of names, cancelled") << Format::Csv << AlsCsv(namen) << false
                                             << VorDerNamenliste << QStringList{ohneJahrFrage(12)};
    // Fewer than three fields: the year 1890 without a message, and no sex.
    QTest::newRow("CSV of names, read")
        << Format::Csv << AlsCsv(namen) << true << Gespeichert(namen, "1890-01-01", "")
        << QStringList{ohneJahrFrage(12)};
    // The year's field stands empty: the year rule's message for each line.
    Zeilen leer = Erste(Zwoelf(), 4).mid(0, 3);
    for (QStringList& z : leer)
        z[2].clear();
    QTest::newRow("CSV with the year field empty, read")
        << Format::Csv << AlsCsv(leer) << true << Gespeichert(leer, "1890-01-01")
        << QStringList{ohneJahrFrage(3), jahrMeldung(2), jahrMeldung(3), jahrMeldung(4)};
    QTest::newRow("persons file without years, cancelled")
        << Format::PersonenXml << AlsPersonenXml(namen) << false << VorDerNamenliste
        << QStringList{ohneJahrFrage(12)};
    // The design sets no year limits here: a person without a year has no birth date.
    // The census computed after it leaves them out and says so.
    QTest::newRow("persons file without years, read")
        << Format::PersonenXml << AlsPersonenXml(leer) << true << Gespeichert(leer)
        << QStringList{ohneJahrFrage(3),
                       "3 Mitglieder ohne vollständiges Geburtsdatum wurden in der "
                       "Bestandserhebung nicht gezählt:\nGroßkopf, Bärbel\nHäberle, Jörg\n"
                       "Möllenbrink, Käthe\n\nBitte ergänzen Sie die Geburtsdaten in der "
                       "Mitgliederliste und berechnen Sie die Bestandserhebung neu."};
    QTest::newRow("spreadsheet of names")
        << Format::Tabelle << AlsTabelle(namen) << true << VorDerNamenliste
        << QStringList{"Fehler beim Einlesen der Datei %1, Zeile 2!\r\nDer Jahrgang 0 liegt "
                       "unter dem Jahrgang 1890!\r\n"};
    // No name at all: the question whether to delete the members, as before.
    QTest::newRow("CSV without any name, cancelled")
        << Format::Csv << QByteArray("Name;Vorname\n;Anna\n") << false << VorDerNamenliste
        << QStringList{"In der Datei %1 wurden keine Mitglieder gefunden.\nSollen alle 2 "
                       "Mitglieder des Vereins gelöscht werden?"};
}

void tst_NamenOhneGeburtsjahr::namesOnlyInEveryFormat() {
    QFETCH(Format, format);
    QFETCH(QByteArray, file);
    QFETCH(bool, answer);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, boxes);
    MITGLIEDERDATEIEN_LIBREOFFICE(format);
    fall->f.prompt.answers.enqueue(answer);
    const QString path = fall->Importiere(format, file);
    QCOMPARE(SheetImportFixture::members(), expected);
    QCOMPARE(fall->f.prompt.texts(), MitPfad(boxes, path));
    // The question has "Abbrechen" as its default: Return changes nothing.
    if (boxes.first().contains("Soll"))
        QCOMPARE(int(fall->f.prompt.shown.first().kind), int(Prompt::Kind::OkCancelSafe));
}

QTEST_MAIN(tst_NamenOhneGeburtsjahr)
#include "tst_NamenOhneGeburtsjahr.moc"
