#include "app/ZelvorMain.h"
#include "ui/FileChooser.h"

#include <QFile>

// Menu command "XML Bestandserhebungdaten auslesen": the census document of the selected club
// into a file of the user's choice.
void ZelvorMain::BeXmlSpeichern() {
    const QString path =
        FileChooser::ExecuteSaveAs(QStringLiteral("Zelvor Bestandserhebungdaten speichern"),
                                   {QStringLiteral("Zelvor Dateien (*.xml)")});
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(GenerateBeXML());
}
