#include "intranet/DocumentCopy.h"
#include "intranet/IntranetClient.h"
#include "ui/FileChooser.h"
#include "ui/SqlFailure.h"

// Menu command "XML Bestandserhebungdaten auslesen": the census document of the selected club
// into a file of the user's choice.
void IntranetClient::BeXmlSpeichern() {
    if (!VereinGewaehlt())
        return;
    if (!UnsavedInput::MayGoOn(fenster.eingabenVerwerfen, fenster.bestandSeiten))
        return;
    const QString path =
        FileChooser::ExecuteSaveAs(QStringLiteral("Zelvor Bestandserhebungdaten speichern"),
                                   {QStringLiteral("Zelvor Dateien (*.xml)")});
    if (path.isEmpty())
        return;
    QByteArray document;
    if (!TrySql("[ZelvorMain::BeXmlSpeichern()", [&] { document = GenerateBeXML(); }))
        return;
    DocumentCopy::SaveAs(path, document);
}
