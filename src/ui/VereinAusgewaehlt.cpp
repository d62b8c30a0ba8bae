/*
 * Gives true when a club is chosen; otherwise it shows one information box, either the plain
 * request or the no-club message followed by `nicht`, and gives false.
 */
#include "ui/VereinAusgewaehlt.h"

#include "ui/Prompt.h"

bool VereinAusgewaehlt(const std::optional<int>& verein, const QString& nicht) {
    if (verein)
        return true;
    Prompt::Information(nicht.isEmpty()
                            ? QStringLiteral("Bitte zuerst einen Verein auswählen!")
                            : QStringLiteral("Es ist kein Verein ausgewählt: ") + nicht);
    return false;
}
