/*
 * Runs one member-list replacement inside a database transaction. Beginne opens the transaction
 * and deletes the club's members. Speichere inserts rows through m_anweisungen, which is created
 * on first use. Abschliessen commits. Any failure goes through Abbruch, which discards statements
 * and transaction and shows the file name and the reason in one box.
 */
#include "import/MitgliederImportLauf.h"

#include "core/census/Mitglieder.h"
#include "core/import/MitgliedZeile.h"
#include "db/SqlExc.h"
#include "ui/Prompt.h"

MitgliederImportLauf::MitgliederImportLauf(int vereinId, const QString& datei)
    : m_verein(vereinId), m_datei(datei) {}

void MitgliederImportLauf::Abbruch(const QString& grund) {
    Verwerfe();
    Prompt::Exclamation(QStringLiteral("Der Import der Datei ") + m_datei +
                        QStringLiteral(" wurde abgebrochen, die bisherigen Mitglieder bleiben "
                                       "erhalten.\n") +
                        grund);
}

bool MitgliederImportLauf::Beginne() {
    try {
        // The transaction is opened before the delete, so MitglClear runs inside it.
        m_transaktion.emplace();
        census::MitglClear(m_verein);
        return true;
    } catch (const SqlExc& e) {
        Abbruch(QStringLiteral("Die Mitglieder können nicht gelöscht werden: ") + e.text());
        return false;
    }
}

bool MitgliederImportLauf::Speichere(const MitgliedZeile& m, const QString& GeburtsDatum) {
    QStringList fehler;
    if (!m_anweisungen)
        m_anweisungen.emplace();
    const bool gespeichert =
        census::ImportZeile(m_verein, m.NachName, m.VorName, GeburtsDatum, m.Geschlecht,
                            m.Abteilungen, fehler, *m_anweisungen);
    // A row counts as stored only when ImportZeile succeeded and left no error text; either
    // failure alone stops the run.
    if (gespeichert && fehler.isEmpty())
        return true;
    Abbruch(QStringLiteral("Zeile ") + QString::number(m.zeile) +
            QStringLiteral(" kann nicht gespeichert werden: ") + fehler.join(QStringLiteral("; ")));
    return false;
}

void MitgliederImportLauf::Verwerfe() {
    // The statements go first, before the transaction they run in.
    m_anweisungen.reset();
    m_transaktion.reset();
}

bool MitgliederImportLauf::Abschliessen() {
    // The statements are released before the commit.
    m_anweisungen.reset();
    try {
        m_transaktion->Commit();
        m_transaktion.reset();
        return true;
    } catch (const SqlExc& e) {
        Abbruch(QStringLiteral("Die Mitgliederliste kann nicht gespeichert werden: ") + e.text());
        return false;
    }
}
