#include "app/ZelvorMain.h"
#include "core/intranet/ClubDocument.h"
#include "intranet/IntranetSitzung.h"
#include "ui/FileChooser.h"
#include "ui/SqlFailure.h"

#include <QFile>

// The club document of the selected club, sent under the current user
// (core/intranet/ClubDocument), and the menu command that saves it to a file.

namespace {
int verein(const ZelvorMain& w) {
    return w.SelectedVerein().value_or(0);
}
} // namespace

QByteArray ZelvorMain::GenerateVerXML() {
    return ClubDocument::GenerateVerXML(verein(*this), Sitzung().AktuellerBenutzer());
}

// Menu command "XML Vereinsdaten auslesen".
void ZelvorMain::VereinsdatenXmlSpeichern() {
    const QString path = FileChooser::ExecuteSaveAs(QStringLiteral("Zelvor Vereinsdaten speichern"),
                                                    {QStringLiteral("Zelvor Dateien (*.xml)")});
    if (path.isEmpty())
        return;
    QByteArray document;
    if (!TrySql("[ZelvorMain::VereinsdatenXmlSpeichern()", [&] { document = GenerateVerXML(); }))
        return; // no file with a part of the club's data missing
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(document);
}
