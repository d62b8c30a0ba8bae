#pragma once

#include "ui/UnsavedInput.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class MitgliederImport;
struct MitgliederImportAbschnitt;
enum class ImportEnde;
enum class TabellenImportArt;
class WithImportProgress;

// The imports of the menu "Import-Export" and of the member page's buttons: each command
// chooses its file, runs the file's reader (core/import/) and hands the rows to the import run
// (core/import/MitgliederImport), shows what the run reports and reloads the pages after it.
// The driver reaches the window's pages only through the callbacks it is given, so it works
// without a window as well.
class ImportDriver {
public:
    // The pages an import reads again after it has written: the census pages; the member,
    // department, association and census pages; every page.
    enum class Neuladen { Bestand, MitgliederUndBestand, Alle };

    // What the imports need of the window and its pages.
    struct Fenster {
        std::function<std::optional<int>()> verein; // the selected club
        std::function<int()> erfassungsJahr;        // the census year in force
        std::function<int()> gesamtVerband;         // the whole-club association row
        std::function<void()> mitgliederLaden;      // the member page's list read again
        std::function<void()> mitgliederGeloescht;  // the member page's list emptied
        std::function<void()> verbaendeLaden;       // the association page read again
        std::function<void()> abteilungenLaden;     // the departments page read again
        // The association page lists departments without an association; the assignment
        // dialog for a club.
        std::function<bool()> freieAbteilungen;
        std::function<void(int)> verbaendeZuordnen;
        std::function<void()> bestandBerechnen;  // the census computed from the members
        std::function<void()> bestandLaden;      // the census pages read again
        std::function<void()> vereinsdatenLaden; // every page read again for the club
        // A census document stored; false when it was not read or not stored (said).
        std::function<bool(const QByteArray&)> bestandsdokumentLesen;
        // The pages an import reads again (Neuladen): the census pages; the member,
        // department, association and census pages. For every page the whole window is asked
        // about.
        UnsavedInput::Areas bestandSeiten;
        UnsavedInput::Areas mitgliederUndBestandSeiten;
        // Asked before an import writes: typed input not stored on the pages it reads again
        // is discarded, or (false) the import does nothing. None: nothing to ask.
        UnsavedInput::Check eingabenVerwerfen;
    };

    explicit ImportDriver(Fenster fenster);
    ImportDriver(const ImportDriver&) = delete;
    ImportDriver& operator=(const ImportDriver&) = delete;

    // The menu commands and the member page's buttons
    void ExcelImport();
    void OpenOfficeImport();
    void CsvImport();
    void PersonenXmlImportMenu();
    void BestandslisteImport();
    void DosbVorstandImport();
    void DosbBestandImport();
    // Start-up: a persons file "pliste.xml" waiting in the working folder is imported and
    // moved aside as "pliste.wlm".
    void PlisteAutoImport();
    // The persons file at `path` replaces the selected club's member list.
    void PersonenXmlImport(const QString& path);

    // After the rows of a member-list import: the pages reloaded, CheckAbteilungVerband,
    // the census computed.
    void ImportAbschluss();
    // A member-list import run over its rows (core/import/MitgliederImport). A file that gives
    // no member at all replaces the members of a club that has some, and a file whose members
    // give no birth year is read, only when the user says so (else nothing changes:
    // NichtGeloescht). With `progress` the window says "Lösche alle Mitgliederdaten"
    // and the member list is emptied once the members are deleted. A box says why a run
    // stopped; after a stop that had deleted them the page shows the previous members again.
    ImportEnde ImportLauf(MitgliederImport& lauf, QList<MitgliederImportAbschnitt> abschnitte,
                          WithImportProgress* progress);
    // Departments without an association after an import: a hint and the assignment dialog.
    void CheckAbteilungVerband();

private:
    // The selected club, when one is chosen; without one the command has said so (each import
    // asks before its file is chosen: nothing is stored for no club), with `nicht` as
    // VereinAusgewaehlt says it.
    std::optional<int> Verein(const QString& nicht = QString()) const;
    bool EingabenVerwerfen(Neuladen seiten) const;
    // Before a run whose file gives no member (`ohneJahr` 0) or only members without a birth
    // year (their number): whether to go on, asked where the run would do what the user may not
    // want. No member: the club's members would be deleted; without years: a list of names, or
    // a letter, would replace them.
    bool LeerOderOhneJahrLesen(int verein, const QString& datei, qsizetype ohneJahr) const;
    void TabellenImport(TabellenImportArt art);

    Fenster fenster;
};
