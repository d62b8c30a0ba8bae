/*
 * Passes an import run's failures and messages to boxes and turns each progress step into the row
 * number stored at that position, shown in the import window.
 */
#include "import/ImportFortschritt.h"

#include "import/WithImportProgress.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

ImportFortschritt::ImportFortschritt(WithImportProgress& fenster, QList<int> zeilen,
                                     bool schlussZeigen)
    : m_fenster(fenster), m_zeilen(std::move(zeilen)), m_schlussZeigen(schlussZeigen) {}

void ImportFortschritt::Failure(const QString& tag, const SqlExc& e) {
    ShowSqlFailure(tag, e);
}

void ImportFortschritt::Meldung(const QString& text) {
    Prompt::Exclamation(text);
}

void ImportFortschritt::ProgressStep(qint64 pos, qint64 total) {
    // A position outside the list of row numbers shows nothing.
    if (pos < 0 || pos >= m_zeilen.size())
        return;
    const int zeile = m_zeilen[pos];
    // Zeige bypasses the 50 ms throttle that Zeile applies.
    if (m_schlussZeigen && pos == total - 1)
        m_fenster.Zeige(QString::number(zeile)); // the last one, however quickly it came
    else
        m_fenster.Zeile(zeile);
}
