#include "import/ImportDriver.h"

#include "core/import/MitgliederImport.h"
#include "import/WithImportProgress.h"
#include "import/ZeilenMeldungen.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/VereinAusgewaehlt.h"

#include <memory>

// What the member-list imports share: the run over their rows, and after it the pages
// reloaded, the departments without an association offered for assignment, the census
// computed anew.

ImportDriver::ImportDriver(Fenster f) : fenster(std::move(f)) {}

std::optional<int> ImportDriver::Verein(const QString& nicht) const {
    const std::optional<int> verein = fenster.verein();
    if (!VereinAusgewaehlt(verein, nicht))
        return std::nullopt;
    return verein;
}

bool ImportDriver::EingabenVerwerfen(Neuladen seiten) const {
    switch (seiten) {
    case Neuladen::Bestand:
        return UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, fenster.bestandSeiten);
    case Neuladen::MitgliederUndBestand:
        return UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, fenster.mitgliederUndBestandSeiten);
    case Neuladen::Alle:
        break;
    }
    return UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, {});
}

ImportEnde ImportDriver::ImportLauf(MitgliederImport& lauf,
                                    QList<MitgliederImportAbschnitt> abschnitte,
                                    WithImportProgress* progress) {
    // A file misread as a whole (another line end, another encoding, another kind of file)
    // gives no member (a row that halts the run changes nothing anyway): the club's members are
    // not replaced by nothing unless the user says so. A file whose members give no birth year
    // (a list of names only, or a letter) is read only when the user says so, then as its
    // format reads a missing year. The DOSB census import writes a census instead of members
    // and is not asked. Rows without a family name are skipped (said once).
    const bool mitgliederliste = !lauf.Weitere;
    if (mitgliederliste) {
        OhneNachnamenUeberspringen(abschnitte, lauf.Datei());
        const qsizetype ohneJahr = MitgliederOhneGeburtsjahr(abschnitte);
        const qsizetype zeilen = MitgliederZeilen(abschnitte);
        if ((ohneJahr > 0 || zeilen == 0) &&
            !LeerOderOhneJahrLesen(lauf.Verein(), lauf.Datei(), ohneJahr))
            return ImportEnde::NichtGeloescht;
    }
    // The pages are read again after the run: typed input on them goes first, or the run does
    // not start. Asked after the question above, so that input is not given up for a run the
    // user then cancels.
    if (!EingabenVerwerfen(Neuladen::MitgliederUndBestand))
        return ImportEnde::NichtGeloescht;
    // The box of the skipped rows, where the import has no line messages of its own.
    if (!lauf.Zeilenmeldung)
        lauf.Zeilenmeldung = [meldungen = std::make_shared<ZeilenMeldungen>(lauf.Datei())](
                                 const QString& meldung) { return meldungen->Zeige(meldung); };
    if (progress) {
        progress->Zeige(QStringLiteral("Lösche alle Mitgliederdaten"));
        lauf.Geloescht = [this] { fenster.mitgliederGeloescht(); };
    }
    const ImportEnde ende = lauf.Ersetze(abschnitte);
    if (!lauf.Meldung().isEmpty()) {
        // The engine's failure in German first, as every failed write says it.
        const QString satz = lauf.Fehler() ? SqlFailureSentence(*lauf.Fehler()) : QString();
        Prompt::Exclamation(satz.isEmpty() ? lauf.Meldung() : satz + "\n" + lauf.Meldung());
    }
    if (ende == ImportEnde::Abgebrochen)
        fenster.mitgliederLaden(); // the previous members again
    return ende;
}

bool ImportDriver::LeerOderOhneJahrLesen(int verein, const QString& datei,
                                         qsizetype ohneJahr) const {
    // When the count cannot be read, the user is asked as well.
    const std::optional<qint64> bisher = VereinsMitglieder(verein);
    const QString vorher = bisher ? QString::number(*bisher) + " " : QString();
    if (ohneJahr > 0) {
        QString frage = QStringLiteral("In der Datei ") + datei +
                        QStringLiteral(" nennt kein Eintrag ein Geburtsjahr, sie ist vielleicht "
                                       "keine Mitgliederliste.\nSoll sie trotzdem eingelesen "
                                       "werden?");
        if (bisher != 0)
            frage += (ohneJahr == 1 ? QStringLiteral(" Ihr Eintrag ersetzt")
                                    : QStringLiteral(" Ihre ") + QString::number(ohneJahr) +
                                          QStringLiteral(" Einträge ersetzen")) +
                     QStringLiteral(" dann die ") + vorher +
                     QStringLiteral("Mitglieder des Vereins.");
        return Prompt::OkCancelSafe(frage);
    }
    return bisher == 0 ||
           Prompt::OkCancelSafe(QStringLiteral("In der Datei ") + datei +
                                QStringLiteral(" wurden keine Mitglieder gefunden.\nSollen alle ") +
                                vorher + QStringLiteral("Mitglieder des Vereins gelöscht werden?"));
}

void ImportDriver::ImportAbschluss() {
    fenster.mitgliederLaden();
    fenster.verbaendeLaden();
    fenster.abteilungenLaden();
    CheckAbteilungVerband();
    fenster.bestandBerechnen();
}

void ImportDriver::CheckAbteilungVerband() {
    if (!fenster.freieAbteilungen())
        return;
    Prompt::Information(QStringLiteral(
        "Es hat einige Abteilungen während des Imports gegeben,\ndie keinem Landesfachverband "
        "des KVQs entsprechen!\nOrdnen Sie bitte Ihre Abteilungen den Landesfachverbänden zu!"));
    if (const std::optional<int> verein = fenster.verein())
        fenster.verbaendeZuordnen(*verein);
}
