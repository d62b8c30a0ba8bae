#pragma once

#include <QString>

// Qt's own texts in German: the file dialogs ("Dateiname:", "Suchen in:"), the standard
// buttons of Qt's boxes ("Abbrechen"), the print dialog and the key names. The program's own
// texts are not translated; they stand as written.
class QtTranslation {
public:
    // Installs Qt's German translation "qtbase_de.qm" from `folder` (Qt's translations folder
    // when empty) into the application. A file that is missing or unreadable is written to the
    // log and false returned; Qt's texts then stay English.
    static bool Install(const QString& folder = QString());
};
