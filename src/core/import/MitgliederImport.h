#pragma once

#include "core/import/MitgliedZeile.h"
#include "db/SqlExc.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Feedback;

// One row of a member-list import as its driver prepared it from the reader's rows.
struct MitgliederImportZeile {
    enum class Art {
        Mitglied, // a member to store
        Ohne,     // nothing to store (a header, a line that cannot be read, the end of the data)
        Halt      // the import stops here; `meldung` says why
    };
    Art art = Art::Mitglied;
    MitgliedZeile mitglied;
    QString GeburtsDatum; // as stored (census::GeburtsDatumText); a null text for none
    // Mitglied and Ohne: shown to the user before the row is stored (empty: nothing to say).
    QString meldung;
};

// Rows of an import with a progress of their own: with a title, a progress opens with it as its
// title and status before the rows and closes after them; without, the rows are only counted.
struct MitgliederImportAbschnitt {
    QString titel;
    QList<MitgliederImportZeile> zeilen;
};

// How a run ended.
enum class ImportEnde {
    Gespeichert,    // the new member list is committed
    NichtGeloescht, // the members could not be deleted: nothing has changed
    Abgebrochen     // stopped after the delete and rolled back: nothing has changed
};

// The rows that store a member or halt the run.
qsizetype MitgliederZeilen(const QList<MitgliederImportAbschnitt>& abschnitte);

// The rules every member-list import applies to its rows before the run:
// - A member row without a family name (empty or blanks) is no member: it is skipped, and the
//   first of them says once how many the file has and which lines they are ("N Zeilen der
//   Datei ... ohne Nachnamen werden übersprungen: Zeilen 3, 7 und 9."; the first ten lines and
//   how many more); their own messages are dropped.
void OhneNachnamenUeberspringen(QList<MitgliederImportAbschnitt>& abschnitte, const QString& datei);
// - A file with members of which none gives a birth year where the year belongs may be no
//   member list at all (a letter chosen by mistake), or a list of names only: the number of
//   those members, for the question whether to read it all the same; 0 when a member gives a
//   year or there is no member.
qsizetype MitgliederOhneGeburtsjahr(const QList<MitgliederImportAbschnitt>& abschnitte);
// How many members the club has as stored, the members that a run would delete; none when the
// read failed.
std::optional<qint64> VereinsMitglieder(int vereinId);

// One import that replaces a club's member list (on the default connection). The club's
// members are deleted and the rows' members inserted with their departments in one
// transaction: a run that stops (a row that cannot be stored, a row that halts it, the user, a
// failed commit) leaves the previous members, and so the census computed from them, as they
// were.
//
// What it reports: after row i of n of a section ProgressStep(i, n) (i counted from 0), and the
// sections' progress as MitgliederImportAbschnitt says; a failure of the further writes
// through Failure. Why it stopped is Meldung() once it has ended.
class MitgliederImport {
public:
    // `datei` names the file in the messages.
    MitgliederImport(int vereinId, const QString& datei, Feedback& feedback);

    // Called once the members are deleted, before the first row.
    std::function<void()> Geloescht;
    // A row's message for the user, before the row is stored; the user may stop the import
    // there (false). Unset: the messages are passed over.
    std::function<bool(const QString& meldung)> Zeilenmeldung;
    // Further writes of the import after its rows, in its transaction (they raise SqlExc);
    // a failure is reported under `WeitereTag` and the run is rolled back.
    std::function<void()> Weitere;
    QString WeitereTag;

    // Deletes the club's members, stores the rows section by section and commits.
    ImportEnde Ersetze(const QList<MitgliederImportAbschnitt>& abschnitte);
    // The rows as one section without a progress of its own.
    ImportEnde Ersetze(const QList<MitgliederImportZeile>& zeilen);

    // After a run that stopped: what to tell the user ("Der Import der Datei ... wurde
    // abgebrochen ..." with the reason, or a halting row's message); empty when it was stored,
    // the user stopped it, or the feedback has reported the failure.
    const QString& Meldung() const { return m_meldung; }
    const QString& Datei() const { return m_datei; }
    int Verein() const { return m_verein; }
    // The engine's failure that stopped the run (deleting the members, the commit), for its
    // sentence in the message; none otherwise.
    const std::optional<SqlExc>& Fehler() const { return m_fehler; }

private:
    void abbruch(const QString& grund);

    const int m_verein;
    const QString m_datei;
    Feedback& m_feedback;
    QString m_meldung;
    std::optional<SqlExc> m_fehler;
};
