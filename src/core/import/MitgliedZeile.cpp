/*
 * Maps a sex field to "Mann" or "Frau" by its first character.
 */
#include "core/import/MitgliedZeile.h"

QString GeschlechtAus(const QString& text) {
    if (!text.isEmpty()) {
        const QChar c = text.at(0);
        if (c == 'M' || c == 'm' || c == 'H' || c == 'h')
            return QStringLiteral("Mann");
    }
    return QStringLiteral("Frau");
}
