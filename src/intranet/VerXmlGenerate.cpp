#include "core/intranet/ClubDocument.h"
#include "intranet/DocumentCopy.h"
#include "intranet/IntranetClient.h"
#include "intranet/IntranetSitzung.h"
#include "ui/FileChooser.h"
#include "ui/SqlFailure.h"

// The club document of the selected club, sent under the current user
// (core/intranet/ClubDocument), and the menu command that saves it to a file.

QByteArray IntranetClient::GenerateVerXML() {
    return ClubDocument::GenerateVerXML(SelectedVereinId(), Sitzung().AktuellerBenutzer());
}

// Menu command "XML Vereinsdaten auslesen".
void IntranetClient::VereinsdatenXmlSpeichern() {
    if (!VereinGewaehlt())
        return;
    if (!UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, fenster.vereinsdatenSeiten))
        return;
    const QString path = FileChooser::ExecuteSaveAs(QStringLiteral("Zelvor Vereinsdaten speichern"),
                                                    {QStringLiteral("Zelvor Dateien (*.xml)")});
    if (path.isEmpty())
        return;
    QByteArray document;
    if (!TrySql("[ZelvorMain::VereinsdatenXmlSpeichern()", [&] { document = GenerateVerXML(); }))
        return; // no file with a part of the club's data missing
    DocumentCopy::SaveAs(path, document);
}
