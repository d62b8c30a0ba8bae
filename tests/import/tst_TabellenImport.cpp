/*
 * Tests the spreadsheet import through its Excel and OpenOffice menu entries, with FakeSuite
 * standing in for the office suite. init() stores two members in club 3 and registers a fresh
 * FakeSuite. A test then hands the suite a sheet for Pfad, queues that path in the scripted file
 * chooser, and queues any answer in the recording prompt. It runs one import and compares the
 * shown texts, the stored members and the member page's row count. The data functions mostly add
 * each case twice, once per menu entry; a case added once belongs to a single entry.
 */
#include "SheetImportFixture.h"
#include "import/ImportDriver.h"

#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "core/import/OfficeSheet.h"
#include "support/WindowAccess.h"
#include "ui/EditGrid.h"

// The spreadsheet imports against sheets that a fake office suite serves: the rules of the
// rows in both twins, the file choice and the suites, the messages, and that an import that
// stops keeps the previous members and census.

namespace {

// Never read from disk: FakeSuite keys its sheets by this path, and the expected messages embed
// it.
const QString Pfad = "/tmp/verein/mitglieder.xlsx";

// Serves one sheet per path; "Open" available unless told otherwise, "Microsoft" never.
class FakeSuite : public OfficeSuite {
public:
    // Registers itself as the current suite; the destructor unregisters it, so the suite must
    // outlive every import of a test.
    FakeSuite() { OfficeSuite::setCurrent(this); }
    ~FakeSuite() override { OfficeSuite::setCurrent(nullptr); }
    // Records each name asked, in order, which withoutOfficeSuite compares.
    bool IsAvailable(const QString& name) const override {
        asked << name;
        return name == "Open" && open;
    }
    // The progress callback is ignored. A path without a sheet throws, and the import reports that
    // as an error opening the file.
    OdsDokument Read(const QString& path, const std::function<void()>&) override {
        read << path;
        if (!sheets.contains(path))
            throw OdsError{"nicht lesbar"};
        return sheets.value(path);
    }
    // Rows of cells separated by "|": "#n" a number, "@yyyy-MM-dd" a date, "" an empty
    // cell, anything else a text; a row that begins with "~" is hidden.
    void sheet(const QString& path, const QStringList& rows) {
        OdsTabelle t;
        for (int r = 0; r < rows.size(); ++r) {
            OdsZeilenLauf row;
            row.erste = r;
            QString zeile = rows[r];
            if (zeile.startsWith('~')) {
                t.verborgen.append({r, 1});
                zeile.remove(0, 1);
            }
            const QStringList cells = zeile.split('|');
            for (int c = 0; c < cells.size(); ++c) {
                const QString& s = cells[c];
                if (s.isEmpty())
                    continue;
                // "#-5" becomes the number -5, and "@" dates start at midnight. Text is kept with
                // its blanks, so any trimming is the import's.
                const OdsZelle z = s.startsWith('#') ? OdsZelle::AusZahl(s.mid(1).toDouble())
                                   : s.startsWith('@')
                                       ? OdsZelle::AusDatum(QDateTime(
                                             QDate::fromString(s.mid(1), Qt::ISODate), QTime(0, 0)))
                                       : OdsZelle::AusText(s);
                row.zellen.append({c, 1, z});
            }
            if (!row.zellen.isEmpty())
                t.zeilen.append(row);
        }
        OdsDokument doc;
        // A second table whose text appears in no expectation: a case fails if the import reads
        // beyond the first table.
        doc.tabellen << t << OdsTabelle{"zweite", {{0, 1, {{0, 1, OdsZelle::AusText("nie")}}}}, {}};
        sheets[path] = doc;
    }

    // Set to false to make no suite available.
    bool open = true;
    mutable QStringList asked;
    // Stays empty when an import stops before opening the sheet.
    QStringList read;
    QMap<QString, OdsDokument> sheets;
};

QStringList sheetMembers() {
    return SheetImportFixture::members();
}

// The two members init() stores: expected wherever an import stops or is cancelled.
const QStringList BisherigeZeilen = {"Alt|Anton|1960-05-06|Mann|<null>",
                                     "Alt|Berta|1962-07-08|Frau|<null>"};

// The year is passed as text, because the message can show "0" or nothing at all.
QString unter(int zeile, const QString& jahr) {
    return "Fehler beim Einlesen der Datei " + Pfad + ", Zeile " + QString::number(zeile) +
           "!\r\nDer Jahrgang " + jahr + " liegt unter dem Jahrgang 1890!\r\n";
}
// The message names 2025 as the upper limit while the census year is 2026. `schreibfehler` selects
// the other spelling of the verb, which the Excel entry shows for day numbers and date texts.
QString ueber(int zeile, int jahr, bool schreibfehler = false) {
    return QString("Fehler beim ") + (schreibfehler ? "Einlesebn" : "Einlesen") + " der Datei " +
           Pfad + ", Zeile " + QString::number(zeile) + "!\r\nDer Jahrgang " +
           QString::number(jahr) + " liegt über dem Jahrgang 2025!\r\n";
}

} // namespace

class tst_TabellenImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void listEnd_data();
    void listEnd();
    void fileChoice();
    void withoutOfficeSuite();
    void unreadableFileChangesNothing();
    void completedImportRunsTheTail();
    void stoppedImportKeepsMembersAndCensus();

private:
    // true runs the Excel entry, false the OpenOffice entry; both read through the same FakeSuite.
    void run(bool excel) {
        excel ? WindowAccess(*f->w).Importe().ExcelImport()
              : WindowAccess(*f->w).Importe().OpenOfficeImport();
    }

    std::unique_ptr<SheetImportFixture> f;
    std::unique_ptr<FakeSuite> suite;
    // Points into the fixture, so it is valid only while `f` lives; it is set anew in each init().
    ScriptedFileChooser* files = nullptr;
};

void tst_TabellenImport::init() {
    f = std::make_unique<SheetImportFixture>("(3, 1, 'Alt', 'Anton', '1960-05-06', 'Mann'), "
                                             "(3, 1, 'Alt', 'Berta', '1962-07-08', 'Frau')");
    files = &f->files;
    suite = std::make_unique<FakeSuite>();
}

// The suite unregisters itself before the fixture is destroyed.
void tst_TabellenImport::cleanup() {
    suite.reset();
    f.reset();
}

void tst_TabellenImport::rows_data() {
    QTest::addColumn<bool>("excel");
    QTest::addColumn<QStringList>("sheet");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");

    // Adds the same case once for each menu entry.
    auto both = [](const char* name, const QStringList& sheet, const QStringList& expected,
                   const QStringList& messages) {
        QTest::addRow("%s (Excel)", name) << true << sheet << expected << messages;
        QTest::addRow("%s (OpenOffice)", name) << false << sheet << expected << messages;
    };
    // Row 3's year 1889 stops the import, so even Meier in row 2 is not stored. The header row
    // itself raises no message.
    both("header, then the first member in row 2",
         {"Name|Vorname|Geburtsjahr", "Meier|Anna|#1975|w", "Kurz|Karl|#1889|m"}, BisherigeZeilen,
         {unter(3, "1889")});
    // The Excel entry trims the header's first cell and recognises the header.
    QTest::newRow("header with blanks skipped (Excel)")
        << true << QStringList{" Name |Vorname|Geburtsjahr", "Meier|Anna|#1975|w"}
        << QStringList{"Meier|Anna|1975-01-01|Frau|"} << QStringList();
    // The OpenOffice entry takes the untrimmed header as a member: its text year reads as 0, so
    // row 1 stops the import.
    QTest::newRow("header with blanks is a member (OpenOffice)")
        << false << QStringList{" Name |Vorname|Geburtsjahr", "Meier|Anna|#1975|w"}
        << BisherigeZeilen << QStringList{unter(1, "0")};
    // A blank first cell is no member: skipped by the rule of every member list, said once,
    // whatever its birth cell holds.
    both("blank first cell does not end them, texts trimmed",
         {" |Leer|#1980|m", "  Spät |  Sepp |#1980| m | Turnen ", "   |Ohne Jahr", "|"},
         {"Spät|Sepp|1980-01-01|Mann|Turnen"},
         {"2 Zeilen der Datei " + Pfad + " ohne Nachnamen werden übersprungen: Zeilen 1 und 3.",
          SheetImportFixture::departmentBox()});
    // The deletion question comes before the note on skipped rows; the empty expectation means it
    // was answered OK.
    both("only blank first cells: no members", {" |Leer|#1980|m"}, {},
         {"In der Datei " + Pfad +
              " wurden keine Mitglieder gefunden.\nSollen alle 2 Mitglieder des Vereins "
              "gelöscht werden?",
          "1 Zeile der Datei " + Pfad + " ohne Nachnamen wird übersprungen: Zeile 1."});
    // A letter saved as a spreadsheet has no year in its third column: it stops at its first
    // row, before anything is stored.
    both("a letter", {"Liebe Mitglieder,", "am Samstag feiern wir.", "Euer Vorstand"},
         BisherigeZeilen, {unter(1, "0")});
    // "m", "H", "herr" and "Mann" give Mann; "W", "x" and an empty cell give Frau.
    both("sex letters",
         {"A|a|#1970|m", "B|b|#1970|H", "C|c|#1970|herr", "D|d|#1970|Mann", "E|e|#1970|W",
          "F|f|#1970|x", "G|g|#1970|"},
         {"A|a|1970-01-01|Mann|", "B|b|1970-01-01|Mann|", "C|c|1970-01-01|Mann|",
          "D|d|1970-01-01|Mann|", "E|e|1970-01-01|Frau|", "F|f|1970-01-01|Frau|",
          "G|g|1970-01-01|Frau|"},
         {});
    // Both limits are inclusive: 1890-01-01 and 2025-12-31 are stored.
    both("date cells within the limits", {"A|a|@1890-01-01", "B|b|@1980-12-24", "C|c|@2025-12-31"},
         {"A|a|1890-01-01|Frau|", "B|b|1980-12-24|Frau|", "C|c|2025-12-31|Frau|"}, {});
    both("date cell of 1889", {"A|a|#1975", "B|b|@1889-12-31"}, BisherigeZeilen,
         {unter(2, "1889")});
    both("date cell of the census year", {"A|a|#1975", "B|b|@2026-01-01"}, BisherigeZeilen,
         {ueber(2, 2026)});
    // Numbers up to 2050 are read as years, larger ones as day numbers counted from 1899-12-30.
    // For example, 25569 gives 1970-01-01, and 2051 is 5 × 365 + 1 days to 1904-12-30 plus 225,
    // which gives 1905-08-12.
    both("numbers: years without an upper limit, day numbers",
         {"A|a|#1975", "B|b|#2040", "C|c|#1890", "D|d|#2050", "E|e|#25569", "F|f|#46022",
          "G|g|#2051"},
         {"A|a|1975-01-01|Frau|", "B|b|2040-01-01|Frau|", "C|c|1890-01-01|Frau|",
          "D|d|2050-01-01|Frau|", "E|e|1970-01-01|Frau|", "F|f|2025-12-31|Frau|",
          "G|g|1905-08-12|Frau|"},
         {});
    // 46023 is 2026-01-01, one day past the accepted range.
    QTest::newRow("day number of the census year (Excel)")
        << true << QStringList{"A|a|#46023"} << BisherigeZeilen
        << QStringList{ueber(1, 2026, true)};
    QTest::newRow("day number of the census year (OpenOffice)")
        << false << QStringList{"A|a|#46023"} << BisherigeZeilen << QStringList{ueber(1, 2026)};
    // The Excel entry reads German date text as a date.
    QTest::newRow("date text (Excel)") << true << QStringList{"A|a|24.12.1980"}
                                       << QStringList{"A|a|1980-12-24|Frau|"} << QStringList();
    // The OpenOffice entry reads only the leading number, 24, as the year.
    QTest::newRow("date text is the number 24 (OpenOffice)")
        << false << QStringList{"A|a|24.12.1980"} << BisherigeZeilen << QStringList{unter(1, "24")};
    QTest::newRow("date text of 1889 (Excel)")
        << true << QStringList{"A|a|1.1.1889"} << BisherigeZeilen << QStringList{unter(1, "1889")};
    QTest::newRow("date text of the census year (Excel)")
        << true << QStringList{"A|a|1.1.2026"} << BisherigeZeilen
        << QStringList{ueber(1, 2026, true)};
    // A year given as text is accepted by the Excel entry.
    QTest::newRow("year as text (Excel)")
        << true << QStringList{"A|a|1975"} << QStringList{"A|a|1975-01-01|Frau|"} << QStringList();
    // An empty birth cell before a sex cell reads as year 0 and stops at row 2.
    both("empty birth cell", {"A|a|#1975", "B|b||m"}, BisherigeZeilen, {unter(2, "0")});
    // The year field of the message stays empty for a negative number.
    QTest::newRow("negative number (OpenOffice)")
        << false << QStringList{"A|a|#-5"} << BisherigeZeilen
        << QStringList{"Fehler beim Einlesen der Datei " + Pfad +
                       ", Zeile 1!\r\nDer Jahrgang  liegt unter dem Jahrgang 1890!\r\n"};
    // The club's members are replaced by none only after the question (answered OK).
    both("empty sheet: no members", {}, {},
         {"In der Datei " + Pfad +
          " wurden keine Mitglieder gefunden.\nSollen alle 2 Mitglieder des Vereins gelöscht "
          "werden?"});
}

// No answer is queued here; cases without a question never consult the prompt.
void tst_TabellenImport::rows() {
    QFETCH(bool, excel);
    QFETCH(QStringList, sheet);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);
    suite->sheet(Pfad, sheet);
    files->paths << Pfad;
    run(excel);
    QCOMPARE(f->prompt.texts(), messages);
    QCOMPARE(sheetMembers(), expected);
    // the member page shows what is stored
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(),
             int(expected.size()));
}

void tst_TabellenImport::listEnd_data() {
    QTest::addColumn<bool>("excel");
    QTest::addColumn<QStringList>("sheet");
    QTest::addColumn<bool>("ok"); // the answer to a question
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");

    auto both = [](const char* name, const QStringList& sheet, bool ok, const QStringList& expected,
                   const QStringList& messages) {
        QTest::addRow("%s (Excel)", name) << true << sheet << ok << expected << messages;
        QTest::addRow("%s (OpenOffice)", name) << false << sheet << ok << expected << messages;
    };
    // `frage` builds the end-of-list question; for one member the singular wording is used. For
    // example, frage(2, zwei.arg(4), 1) says that the list ends in row 2, that two rows with a
    // name follow from row 4, and that "das eine Mitglied" would replace the two members.
    const QString abhilfe =
        "Abbrechen: nichts ändern. Um die Zeilen danach einzulesen, löschen Sie Zeile %1 in der "
        "Datei, speichern Sie die Datei und lesen Sie sie erneut ein.";
    const QString ersetzen =
        " über Zeile %1 einlesen; %2 die 2 bisherigen Mitglieder des Vereins.\n";
    const auto frage = [&](int zeile, const QString& danach, int mitglieder) {
        return "Die Mitgliederliste der Datei " + Pfad + " endet in Zeile " +
               QString::number(zeile) + ", denn die Zeile ist leer.\n" + danach + "\n\nOK: nur " +
               (mitglieder == 1 ? QString("das eine Mitglied")
                                : "die " + QString::number(mitglieder) + " Mitglieder") +
               ersetzen.arg(zeile).arg(mitglieder == 1 ? "es ersetzt" : "sie ersetzen") +
               abhilfe.arg(zeile);
    };
    const QString zwei = "Danach folgen noch 2 Zeilen mit einem Nachnamen, ab Zeile %1.";
    const QString eine = "Danach folgt noch 1 Zeile mit einem Nachnamen: Zeile %1.";
    const QStringList meier = {"Meier|Anna|1975-01-01|Frau|"};

    // An empty row between members ends the list: the question before anything changes, OK
    // reads only the members above it, Abbrechen changes nothing.
    both("a separating empty row, OK",
         {"Meier|Anna|#1975|w", "", "|||", "Spät|Sepp|#1980|m", "Früh|Frieda|#1950|w"}, true, meier,
         {frage(2, zwei.arg(4), 1)});
    // Rows: Meier 1, empty 2, "|||" 3 without cells, then Spät 4 and Früh 5. Hence "2 Zeilen, ab
    // Zeile 4"; Abbrechen keeps both stored members.
    both("a separating empty row, Abbrechen",
         {"Meier|Anna|#1975|w", "", "|||", "Spät|Sepp|#1980|m", "Früh|Frieda|#1950|w"}, false,
         BisherigeZeilen, {frage(2, zwei.arg(4), 1)});
    // Only rows without a family name follow the empty row, so no question is asked and Meier is
    // stored.
    both("rows without a name after the empty row are not asked about",
         {"Meier|Anna|#1975|w", "", "|Summe|#1", "||#2|x"}, true, meier, {});
    both("a note with a year below the list",
         {"Name|Vorname|Jahrgang", "Meier|Anna|#1975|w", "Kurz|Karl|#1980|m", "", "Stand||#2025"},
         true, {"Meier|Anna|1975-01-01|Frau|", "Kurz|Karl|1980-01-01|Mann|"},
         {frage(4, eine.arg(5), 2)});
    both("a note with a date below the list", {"Meier|Anna|#1975|w", "", "Stand:||@2025-11-30"},
         true, meier, {frage(2, eine.arg(3), 1)});
    both("an average below the list",
         {"Meier|Anna|#1975|w", "Kurz|Karl|#1991|m", "", "Durchschnitt||#1983"}, true,
         {"Meier|Anna|1975-01-01|Frau|", "Kurz|Karl|1991-01-01|Mann|"}, {frage(3, eine.arg(4), 2)});
    // A hidden row ends the list like any other; the question says that it is hidden and how
    // to read on.
    const QString verborgen =
        "Die Mitgliederliste der Datei " + Pfad +
        " endet in Zeile 3, denn die Zeile ist leer und in der Datei ausgeblendet.\n" +
        eine.arg(4) +
        "\n\nOK: nur die 2 Mitglieder über Zeile 3 einlesen; sie ersetzen die 2 bisherigen "
        "Mitglieder des Vereins.\nAbbrechen: nichts ändern. Um die Zeilen danach einzulesen, "
        "blenden Sie Zeile 3 in der Datei ein und löschen Sie sie, speichern Sie die Datei und "
        "lesen Sie sie erneut ein.";
    const QStringList zweiOben = {"Meier|Anna|1975-01-01|Frau|", "Kurz|Karl|1991-01-01|Mann|"};
    // "~" is a hidden empty row 3; the question names it as hidden and asks to unhide it before
    // deleting.
    both("a hidden empty row, OK",
         {"Meier|Anna|#1975|w", "Kurz|Karl|#1991|m", "~", "Spät|Sepp|#1980|m"}, true, zweiOben,
         {verborgen});
    both("a hidden empty row, Abbrechen",
         {"Meier|Anna|#1975|w", "Kurz|Karl|#1991|m", "~", "Spät|Sepp|#1980|m"}, false,
         BisherigeZeilen, {verborgen});
    // An empty first cell beside others ends the list too: a caption over former members, an
    // average without a label.
    const QString ueberschrift =
        "Die Mitgliederliste der Datei " + Pfad +
        " endet in Zeile 4, denn die erste Spalte (Nachname) der Zeile ist leer.\n" + zwei.arg(5) +
        "\n\nOK: nur die 2 Mitglieder über Zeile 4 einlesen; sie ersetzen die 2 bisherigen "
        "Mitglieder des Vereins.\nAbbrechen: nichts ändern. Um die Zeilen danach einzulesen, "
        "löschen Sie Zeile 4 in der Datei oder tragen Sie dort den Nachnamen ein, speichern Sie "
        "die Datei und lesen Sie sie erneut ein.";
    // Row 4 has an empty first cell but text beside it: it ends the list with the "erste Spalte"
    // reason, and rows 5 and 6 are counted after it.
    const QStringList ehemalige = {
        "Name|Vorname|Jahrgang",     "Meier|Anna|#1975|w", "Kurz|Karl|#1991|m",
        "|Ausgetretene Mitglieder:", "Alt|Otto|#1940|m",   "Alt|Olga|#1941|w"};
    both("a caption in the second column, OK", ehemalige, true, zweiOben, {ueberschrift});
    both("a caption in the second column, Abbrechen", ehemalige, false, BisherigeZeilen,
         {ueberschrift});
    // The same caption, hidden: both the reason and the remedy mention the hiding.
    QStringList ehemaligeVerborgen = ehemalige;
    ehemaligeVerborgen[3].prepend('~');
    both("a hidden caption", ehemaligeVerborgen, false, BisherigeZeilen,
         {QString(ueberschrift)
              .replace("der Zeile ist leer.", "der Zeile ist leer; die Zeile ist in der Datei "
                                              "ausgeblendet.")
              .replace("löschen Sie Zeile 4 in der Datei",
                       "blenden Sie Zeile 4 in der Datei ein und löschen Sie sie")});
    // The unlabelled average is the last row, so nothing follows it and no question is asked.
    both("an average without a label in the last row",
         {"Meier|Anna|#1975|w", "Kurz|Karl|#1991|m", "||#1983"}, true, zweiOben, {});
    both("empty first cell in the last row",
         {"Name|Vorname|Jahrgang", "Meier|Anna|#1975|w", "|Ohne|#1980|m"}, true, meier, {});
    both("a row with only its name left empty",
         {"Meier|Anna|#1975|w", "|Ohne|#1980|m", "Spät|Sepp|#1980|m"}, true, meier,
         {frage(2, eine.arg(3), 1)
              .replace("denn die Zeile ist leer", "denn die erste Spalte (Nachname) der Zeile "
                                                  "ist leer")
              .replace("in der Datei, speichern", "in der Datei oder tragen Sie dort den "
                                                  "Nachnamen ein, speichern")});
    // Empty rows before the first row with content are passed over.
    both("empty rows before the header",
         {"", "||||", "Name|Vorname|Jahrgang", "Meier|Anna|#1975|w", "Kurz|Karl|#1991|m"}, true,
         zweiOben, {});
    // Leading empty rows, with or without cells or hidden, do not end the list.
    both("empty rows before the members", {"", "", "", "Meier|Anna|#1975|w"}, true, meier, {});
    both("a hidden empty first row", {"~", "Meier|Anna|#1975|w"}, true, meier, {});
    // Where the list ends before its first member, there is nothing to import but the removal
    // of all members: said, and nothing changes.
    both("a caption before the header",
         {"", "|Mitgliederliste 2026", "Name|Vorname|Jahrgang", "Meier|Anna|#1975|w",
          "Kurz|Karl|#1991|m"},
         true, BisherigeZeilen,
         {"Die Mitgliederliste der Datei " + Pfad +
          " endet in Zeile 2 vor ihrem ersten Mitglied, denn die erste Spalte (Nachname) der "
          "Zeile ist leer.\n" +
          zwei.arg(4) +
          "\nEs wurde nichts eingelesen, die bisherigen Mitglieder bleiben erhalten. Um die "
          "Zeilen danach einzulesen, löschen Sie Zeile 2 in der Datei oder tragen Sie dort den "
          "Nachnamen ein, speichern Sie die Datei und lesen Sie sie erneut ein."});
    // The list ends after the header and before any member: a message without OK or Abbrechen, and
    // nothing stored.
    both("an empty row after the header", {"Name|Vorname|Jahrgang", "", "Meier|Anna|#1975|w"}, true,
         BisherigeZeilen,
         {"Die Mitgliederliste der Datei " + Pfad +
          " endet in Zeile 2 vor ihrem ersten Mitglied, denn die Zeile ist leer.\n" + eine.arg(3) +
          "\nEs wurde nichts eingelesen, die bisherigen Mitglieder bleiben erhalten. Um die "
          "Zeilen danach einzulesen, löschen Sie Zeile 2 in der Datei, speichern Sie die Datei "
          "und lesen Sie sie erneut ein."});
    // Nothing but rows without a name after the end and none above: no member, asked as
    // every file without one.
    both("an empty row after the header, then a sum", {"Name|Vorname", "", "||#0"}, false,
         BisherigeZeilen,
         {"In der Datei " + Pfad +
          " wurden keine Mitglieder gefunden.\nSollen alle 2 Mitglieder des Vereins gelöscht "
          "werden?"});
}

void tst_TabellenImport::listEnd() {
    QFETCH(bool, excel);
    QFETCH(QStringList, sheet);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);
    // The census is computed and saved first, so a cancelled or stopped import can be checked
    // against it.
    WindowAccess(*f->w).CalcBestand();
    const QStringList census = QueryLines("select * from BESTAND order by ID");
    suite->sheet(Pfad, sheet);
    files->paths << Pfad;
    f->prompt.answers << ok;
    run(excel);
    QCOMPARE(f->prompt.texts(), messages);
    // the list's end is a question whose other answer removes members: Abbrechen is its default
    for (const RecordingPrompt::Shown& shown : f->prompt.shown)
        if (shown.text.contains("über Zeile"))
            QCOMPARE(shown.kind, Prompt::Kind::OkCancelSafe);
    QCOMPARE(sheetMembers(), expected);
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(),
             int(expected.size()));
    // nothing changed, the census neither
    if (expected == BisherigeZeilen)
        QCOMPARE(QueryLines("select * from BESTAND order by ID"), census);
}

void tst_TabellenImport::fileChoice() {
    // Two empty paths stand for a cancelled file choice, one for each entry.
    files->paths << ""
                 << "";
    WindowAccess(*f->w).Importe().ExcelImport();
    WindowAccess(*f->w).Importe().OpenOfficeImport();
    QCOMPARE(files->asked.size(), 2);
    QCOMPARE(files->asked[0].title, QString("Zelvor Excel Datei Import"));
    QCOMPARE(files->asked[0].filters,
             QStringList({"Excel Dateien (*.xls *.xlsx *.xla *xlt *.xlw) (*.xls *.xlsx *.xla "
                          "*xlt *.xlw)",
                          "Alle Dateien (*.*) (*.*)"}));
    QVERIFY(!files->asked[0].save);
    QCOMPARE(files->asked[1].title, QString("Zelvor OpenOffice Datei Import"));
    QCOMPARE(files->asked[1].filters,
             QStringList({"OpenOffice Tabellendokument (*.ods *.ots *.sxc) (*.ods *.ots *.sxc)",
                          "Alle Dateien (*.*) (*.*)"}));
    // cancelled: nothing asked of the suite, nothing shown, nothing changed
    QVERIFY(suite->read.isEmpty());
    QVERIFY(f->prompt.texts().isEmpty());
    QCOMPARE(sheetMembers(), BisherigeZeilen);
}

// The Excel entry asks for "Open" and then "Microsoft"; the OpenOffice entry asks for "Open" only.
// Neither reads the sheet.
void tst_TabellenImport::withoutOfficeSuite() {
    suite->open = false;
    suite->sheet(Pfad, {"A|a|#1975"});
    files->paths << Pfad << Pfad;
    WindowAccess(*f->w).Importe().ExcelImport();
    WindowAccess(*f->w).Importe().OpenOfficeImport();
    QCOMPARE(f->prompt.texts(),
             QStringList({"Entweder Microsoft Office oder OpenOffice muss installiert werden!!!",
                          "OpenOffice muss installiert werden!!!"}));
    QCOMPARE(suite->asked, QStringList({"Open", "Microsoft", "Open"}));
    QVERIFY(suite->read.isEmpty());
    QCOMPARE(sheetMembers(), BisherigeZeilen);
}

// FakeSuite has no sheet for this path, so Read throws and the opening error is shown.
void tst_TabellenImport::unreadableFileChangesNothing() {
    files->paths << "/tmp/verein/kaputt.xlsx";
    WindowAccess(*f->w).Importe().ExcelImport();
    QCOMPARE(f->prompt.texts(),
             QStringList({"Fehler beim Öffnen der Datei /tmp/verein/kaputt.xlsx!"}));
    QCOMPARE(sheetMembers(), BisherigeZeilen);
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(), 2);
}

// A lone "Name" row is a header. Both rows are stored, the departments are created, the box and
// one assignment dialog appear, and the census is computed.
void tst_TabellenImport::completedImportRunsTheTail() {
    suite->sheet(Pfad,
                 {"Name", "Meier|Anna|#1975|w|Turnen", "Kurz|Karl|@1980-02-03|m|Judo;Turnen"});
    files->paths << Pfad;
    WindowAccess(*f->w).Importe().OpenOfficeImport();
    QCOMPARE(sheetMembers(), QStringList({"Meier|Anna|1975-01-01|Frau|Turnen",
                                          "Kurz|Karl|1980-02-03|Mann|Judo;Turnen"}));
    QCOMPARE(QueryLines("select NAME from Abteilung where Verein_ID = 3 order by NAME"),
             QStringList({"Judo", "Turnen"}));
    // departments without an association: the box, then the assignment dialog
    QCOMPARE(f->prompt.texts().size(), 1);
    QCOMPARE(f->dialogs, 1);
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->GetRowCount(), 2);
    // the census of the census year is computed from the new members
    QVERIFY(f->one("select count(*) from BESTAND where Verein_ID = 3 and ErfassungsJahr = 2026")
                .toInt() > 0);
}

// Row 2's year 1889 stops the import after row 1 was read. No member, department or census row
// changes, and no dialog appears.
void tst_TabellenImport::stoppedImportKeepsMembersAndCensus() {
    WindowAccess(*f->w).CalcBestand();
    const QStringList census = QueryLines("select * from BESTAND order by ID");
    QVERIFY(!census.isEmpty());
    suite->sheet(Pfad, {"Meier|Anna|#1975|w|Turnen", "Kurz|Karl|#1889|m|Judo"});
    files->paths << Pfad;
    WindowAccess(*f->w).Importe().ExcelImport();
    QCOMPARE(f->prompt.texts(), QStringList({unter(2, "1889")}));
    QCOMPARE(sheetMembers(), BisherigeZeilen);
    QCOMPARE(QueryLines("select * from BESTAND order by ID"), census);
    QCOMPARE(f->one("select count(*) from Abteilung"), QString("0"));
    QCOMPARE(f->dialogs, 0);
}

QTEST_MAIN(tst_TabellenImport)
#include "tst_TabellenImport.moc"
