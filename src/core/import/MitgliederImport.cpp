/*
 * Prepares parsed member rows for import and replaces one club's members with them inside a single
 * Transaction. OhneNachnamenUeberspringen and MitgliederOhneGeburtsjahr inspect the sections
 * first. MitgliederImport::Ersetze then deletes the club's members, stores each member row through
 * shared prepared statements, offers row messages and further work to the caller's callbacks, and
 * calls Commit only after all of these succeed. On any earlier return the Transaction leaves scope
 * without Commit, and m_meldung and m_fehler hold the reason.
 */
#include "core/import/MitgliederImport.h"

#include "core/Feedback.h"
#include "core/census/Mitglieder.h"
#include "db/Sql.h"
#include "db/SqlExc.h"
#include "db/Transaction.h"

#include <optional>
#include <utility>

namespace {

// The progress of a section with a title, closed however the section ends.
class AbschnittFortschritt {
public:
    // Only a titled section opens a progress display. The destructor closes it on every exit from
    // Ersetze, including the early returns, and deleted copying keeps it from closing twice.
    AbschnittFortschritt(Feedback& feedback, const QString& titel)
        : m_feedback(feedback), m_offen(!titel.isEmpty()) {
        if (m_offen)
            m_feedback.ProgressOpen(titel, titel);
    }
    ~AbschnittFortschritt() {
        if (m_offen)
            m_feedback.ProgressClose();
    }
    AbschnittFortschritt(const AbschnittFortschritt&) = delete;
    AbschnittFortschritt& operator=(const AbschnittFortschritt&) = delete;

private:
    Feedback& m_feedback;
    const bool m_offen;
};

} // namespace

// Counts every row whose kind is not Ohne, so rows marked by OhneNachnamenUeberspringen are left
// out.
qsizetype MitgliederZeilen(const QList<MitgliederImportAbschnitt>& abschnitte) {
    qsizetype n = 0;
    for (const MitgliederImportAbschnitt& abschnitt : abschnitte)
        for (const MitgliederImportZeile& z : abschnitt.zeilen)
            n += z.art != MitgliederImportZeile::Art::Ohne;
    return n;
}

namespace {
// A family name made only of whitespace counts as missing.
bool ohneNachnamen(const MitgliederImportZeile& z) {
    return z.art == MitgliederImportZeile::Art::Mitglied && z.mitglied.NachName.trimmed().isEmpty();
}

// Calls `f` with every row of the sections.
template <typename F> void jedeZeile(QList<MitgliederImportAbschnitt>& abschnitte, F f) {
    for (MitgliederImportAbschnitt& abschnitt : abschnitte)
        for (MitgliederImportZeile& z : abschnitt.zeilen)
            f(z);
}
} // namespace

void OhneNachnamenUeberspringen(QList<MitgliederImportAbschnitt>& abschnitte,
                                const QString& datei) {
    QList<int> ohne; // their lines
    jedeZeile(abschnitte, [&](const MitgliederImportZeile& z) {
        if (ohneNachnamen(z))
            ohne.append(z.mitglied.zeile);
    });
    if (ohne.isEmpty())
        return;
    // the lines, the first ten of them and how many more
    constexpr qsizetype Genannt = 10;
    QStringList nummern;
    for (qsizetype i = 0; i < std::min(ohne.size(), Genannt); ++i)
        nummern.append(QString::number(ohne[i]));
    QString zeilen;
    if (ohne.size() == 1)
        zeilen = QStringLiteral("Zeile ") + nummern.first();
    else if (ohne.size() <= Genannt)
        zeilen = QStringLiteral("Zeilen ") +
                 QStringList(nummern.mid(0, nummern.size() - 1)).join(", ") +
                 QStringLiteral(" und ") + nummern.last();
    else
        zeilen = QStringLiteral("Zeilen ") + nummern.join(", ") + QStringLiteral(" und ") +
                 QString::number(ohne.size() - Genannt) + QStringLiteral(" weitere");
    const QString meldung =
        (ohne.size() == 1 ? QStringLiteral("1 Zeile der Datei ") + datei +
                                QStringLiteral(" ohne Nachnamen wird übersprungen: ")
                          : QString::number(ohne.size()) + QStringLiteral(" Zeilen der Datei ") +
                                datei + QStringLiteral(" ohne Nachnamen werden übersprungen: ")) +
        zeilen + '.';
    // Only the first skipped row carries the message, so Ersetze shows it once; the other skipped
    // rows lose their own messages.
    bool gesagt = false;
    jedeZeile(abschnitte, [&](MitgliederImportZeile& z) {
        if (!ohneNachnamen(z))
            return;
        z.art = MitgliederImportZeile::Art::Ohne;
        z.meldung.clear();
        if (!std::exchange(gesagt, true))
            z.meldung = meldung;
    });
}

// Returns 0 as soon as one member has a birth year, and also when there are no member rows.
// Otherwise it returns the number of members, all without a year.
qsizetype MitgliederOhneGeburtsjahr(const QList<MitgliederImportAbschnitt>& abschnitte) {
    qsizetype mitglieder = 0;
    for (const MitgliederImportAbschnitt& abschnitt : abschnitte)
        for (const MitgliederImportZeile& z : abschnitt.zeilen)
            if (z.art == MitgliederImportZeile::Art::Mitglied) {
                if (z.mitglied.mitGeburtsjahr)
                    return 0;
                ++mitglieder;
            }
    return mitglieder;
}

std::optional<qint64> VereinsMitglieder(int vereinId) {
    // The members MitglClear deletes.
    Sql sql;
    // Yields nullopt when the query fails or returns no row.
    if (!sql.Execute("select count(*) from PERSON where Verein_ID = ? and MitgliedArt > 0",
                     {vereinId}) ||
        !sql.Fetch())
        return std::nullopt;
    return sql[0].toLongLong();
}

MitgliederImport::MitgliederImport(int vereinId, const QString& datei, Feedback& feedback)
    : m_verein(vereinId), m_datei(datei), m_feedback(feedback) {}

void MitgliederImport::abbruch(const QString& grund) {
    m_meldung = QStringLiteral("Der Import der Datei ") + m_datei +
                QStringLiteral(" wurde abgebrochen, die bisherigen Mitglieder bleiben "
                               "erhalten.\n") +
                grund;
}

ImportEnde MitgliederImport::Ersetze(const QList<MitgliederImportZeile>& zeilen) {
    // Wraps the list in one untitled section, so no section progress is opened.
    return Ersetze(QList<MitgliederImportAbschnitt>{{QString(), zeilen}});
}

ImportEnde MitgliederImport::Ersetze(const QList<MitgliederImportAbschnitt>& abschnitte) {
    // Cleared so that nothing from an earlier call remains.
    m_meldung.clear();
    m_fehler.reset();
    // Kept optional so that a Transaction constructor that throws is told apart from a failing
    // MitglClear; only a created transaction is rolled back.
    std::optional<Transaction> transaktion;
    try {
        transaktion.emplace();
        census::MitglClear(m_verein);
    } catch (const SqlExc& e) {
        if (transaktion)
            transaktion->Rollback();
        m_fehler = e;
        abbruch(QStringLiteral("Die Mitglieder können nicht gelöscht werden: ") + e.text());
        return ImportEnde::NichtGeloescht;
    }
    // Runs after the deletion and before any row is stored or committed.
    if (Geloescht)
        Geloescht();
    {
        // Each statement prepared once for all rows; they end before the transaction does.
        census::ImportAnweisungen anweisungen;
        for (const MitgliederImportAbschnitt& abschnitt : abschnitte) {
            AbschnittFortschritt fortschritt(m_feedback, abschnitt.titel);
            const qint64 n = abschnitt.zeilen.size();
            for (qint64 i = 0; i < n; ++i) {
                const MitgliederImportZeile& z = abschnitt.zeilen[i];
                // A Halt row ends the import before any later row is stored, with its own message
                // and without Commit.
                if (z.art == MitgliederImportZeile::Art::Halt) {
                    m_meldung = z.meldung;
                    return ImportEnde::Abgebrochen;
                }
                // A row's message is offered before the row is stored, including on skipped rows;
                // a false answer ends the import without Commit.
                if (!z.meldung.isEmpty() && Zeilenmeldung && !Zeilenmeldung(z.meldung))
                    return ImportEnde::Abgebrochen; // stopped by the user
                if (z.art == MitgliederImportZeile::Art::Mitglied) {
                    const MitgliedZeile& m = z.mitglied;
                    try {
                        census::ImportZeile(m_verein, m.NachName, m.VorName, z.GeburtsDatum,
                                            m.Geschlecht, m.Abteilungen, anweisungen);
                    } catch (const SqlExc& e) {
                        abbruch(QStringLiteral("Zeile ") + QString::number(m.zeile) +
                                QStringLiteral(" kann nicht gespeichert werden: ") + e.text());
                        return ImportEnde::Abgebrochen;
                    }
                }
                // Steps for every row, stored or not, with i counted from 0 within the section.
                m_feedback.ProgressStep(i, n);
            }
        }
    }
    // The further work runs through Feedback::Try under WeitereTag after all rows are stored. Its
    // failure returns before Commit.
    if (Weitere && !m_feedback.Try(WeitereTag, Weitere))
        return ImportEnde::Abgebrochen;
    try {
        transaktion->Commit();
    } catch (const SqlExc& e) {
        m_fehler = e;
        abbruch(QStringLiteral("Die Mitgliederliste kann nicht gespeichert werden: ") + e.text());
        return ImportEnde::Abgebrochen;
    }
    return ImportEnde::Gespeichert;
}
