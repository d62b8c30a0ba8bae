#include "import/ImportDriver.h"

#include "import/ImportDatei.h"
#include "ui/FileChooser.h"

// "XML Bestandsdaten einlesen": the census of every club of a census document file (as the
// intranet sends it, or as "XML Bestandserhebungdaten auslesen" saved it) stored as that
// club's census of the census year. The members are not touched.
void ImportDriver::BestandslisteImport() {
    const QString path = FileChooser::ExecuteOpen(QStringLiteral("Zelvor Bestandsliste Import"),
                                                  {QStringLiteral("Zelvor Dateien (*.xml) (*xml)"),
                                                   QStringLiteral("Alle Dateien (*.*) (*.*)")});
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> text = LeseImportDatei(path);
    if (!text || !EingabenVerwerfen(Neuladen::Bestand))
        return;
    // A document that was not stored changed nothing (it has said why): the pages keep what
    // they show, which a read under another program's lock would blank.
    if (fenster.bestandsdokumentLesen(*text))
        fenster.bestandLaden();
}
