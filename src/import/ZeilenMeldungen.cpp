/*
 * Counts the boxes shown for one file and, at each multiple of Frage, asks whether to continue.
 */
#include "import/ZeilenMeldungen.h"

#include "ui/Prompt.h"

ZeilenMeldungen::ZeilenMeldungen(const QString& datei) : m_datei(datei) {}

bool ZeilenMeldungen::Zeige(const QString& text) {
    Prompt::Exclamation(text);
    // With Frage at 10, boxes 10, 20 and 30 ask; the others return true without a question.
    if (++m_gezeigt % Frage != 0)
        return true;
    return Prompt::OkCancelSafe(
        QStringLiteral("Zu ") + QString::number(m_gezeigt) + QStringLiteral(" Zeilen der Datei ") +
        m_datei +
        QStringLiteral(" wurde bereits eine Meldung angezeigt.\n"
                       "Soll der Import fortgesetzt werden?\n\n"
                       "OK: weiter einlesen.\nAbbrechen: den Import beenden, "
                       "die bisherigen Mitglieder bleiben erhalten."));
}
