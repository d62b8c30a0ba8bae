#include "app/ZelvorMain.h"
#include "core/intranet/ClubDocument.h"
#include "ui/FileChooser.h"

#include <QFile>

// The club document of the selected club, sent under the current user
// (core/intranet/ClubDocument), and the menu command that saves it to a file.

namespace {
int verein(const ZelvorMain& w) {
    return w.SelectedVerein().value_or(0);
}
} // namespace

QByteArray ZelvorMain::GenerateVerXML() {
    return ClubDocument::GenerateVerXML(verein(*this), AktuellerBenutzer);
}
QByteArray ZelvorMain::GenerateVerXMLAdr() {
    return ClubDocument::GenerateVerXMLAdr(verein(*this));
}
QByteArray ZelvorMain::GenerateVerXMLBank() {
    return ClubDocument::GenerateVerXMLBank(verein(*this));
}
QByteArray ZelvorMain::GenerateVerXMLVerb() {
    return ClubDocument::GenerateVerXMLVerb(verein(*this));
}
QByteArray ZelvorMain::GenerateFktXMLListe() {
    return ClubDocument::GenerateFktXMLListe(verein(*this));
}
QByteArray ZelvorMain::GenerateFktXMLFunk(int person) {
    return ClubDocument::GenerateFktXMLFunk(person, verein(*this));
}
QByteArray ZelvorMain::GenerateFktXMLAdr(int person) {
    return ClubDocument::GenerateFktXMLAdr(person);
}
QByteArray ZelvorMain::GenerateFktXMLVerb(int person) {
    return ClubDocument::GenerateFktXMLVerb(person);
}
QByteArray ZelvorMain::GenerateVer26BGB() {
    return ClubDocument::GenerateVer26BGB(verein(*this));
}

// Menu command "XML Vereinsdaten auslesen".
void ZelvorMain::VereinsdatenXmlSpeichern() {
    const QString path = FileChooser::ExecuteSaveAs(QStringLiteral("Zelvor Vereinsdaten speichern"),
                                                    {QStringLiteral("Zelvor Dateien (*.xml)")});
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(GenerateVerXML());
}
