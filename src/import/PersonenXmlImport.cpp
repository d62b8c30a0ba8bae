#include "import/ImportDriver.h"

#include "core/Log.h"
#include "core/XmlTree.h"
#include "core/census/Mitglieder.h"
#include "core/import/MitgliederImport.h"
#include "core/import/PersonenXml.h"
#include "ui/FileChooser.h"
#include "ui/ProgressDialog.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

// "XML Personendaten einlesen" and the persons file waiting at start-up ("pliste.xml"): the
// selected club's member list replaced by the persons of the file.

namespace {

// The progress of a persons import: a general progress window per club element of the file,
// titled and saying "XML Mitgliederliste importieren", its bar moved after each person.
class PersonenFortschritt : public Feedback {
public:
    void Failure(const QString& tag, const SqlExc& e) override { ShowSqlFailure(tag, e); }
    void Meldung(const QString& text) override { Prompt::Exclamation(text); }
    void ProgressOpen(const QString& title, const QString& status) override {
        m_fenster = std::make_unique<WithProgressDialog>();
        CtrlLayoutProgress(*m_fenster, title);
        m_fenster->StatusTxt->setText(status);
        m_fenster->Set(0, 100);
        m_fenster->OpenMain();
    }
    void ProgressStep(qint64 pos, qint64 total) override {
        if (m_fenster)
            m_fenster->Step(pos, total);
    }
    void ProgressClose() override { m_fenster.reset(); }

private:
    std::unique_ptr<WithProgressDialog> m_fenster;
};

} // namespace

void ImportDriver::PersonenXmlImportMenu() {
    if (!Verein())
        return;
    const QString path = FileChooser::ExecuteOpen(QStringLiteral("Zelvor Personen Datei Import"),
                                                  {QStringLiteral("Zelvor Dateien (*.xml) (*xml)"),
                                                   QStringLiteral("Alle Dateien (*.*) (*.*)")});
    if (!path.isEmpty())
        PersonenXmlImport(path);
}

void ImportDriver::PersonenXmlImport(const QString& path) {
    const std::optional<int> verein = Verein();
    if (!verein)
        return;
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QList<PersonenListe> listen;
    try {
        listen = ReadPersonenXml(bytes);
    } catch (const XmlError& e) {
        // The whole file is read before anything is deleted: the members and their census
        // stay as they were. A file refused before it was read says why.
        Prompt::Exclamation(QStringLiteral("Error reading the input file!") +
                            (e.uebermass ? "\n" + e.message : QString()));
        return;
    }
    // One section per club element, each with its progress window.
    QList<MitgliederImportAbschnitt> abschnitte;
    for (const PersonenListe& liste : listen) {
        // Every person goes to the selected club, whichever club the element names.
        MitgliederImportAbschnitt abschnitt{QStringLiteral("XML Mitgliederliste importieren"), {}};
        abschnitt.zeilen.reserve(liste.personen.size());
        for (const MitgliedZeile& m : liste.personen) {
            MitgliederImportZeile z;
            z.mitglied = m;
            // A person without a readable year is stored without a birth date.
            if (m.Jahr)
                z.GeburtsDatum = census::GeburtsDatumText(*m.Jahr, 1, 1);
            abschnitt.zeilen.append(std::move(z));
        }
        abschnitte.append(std::move(abschnitt));
    }
    PersonenFortschritt fortschritt;
    MitgliederImport lauf(*verein, path, fortschritt);
    if (ImportLauf(lauf, abschnitte, nullptr) != ImportEnde::Gespeichert)
        return;
    ImportAbschluss();
}

void ImportDriver::PlisteAutoImport() {
    const QDir dir = QDir::current();
    const QString xml = dir.filePath(QStringLiteral("pliste.xml"));
    const QFileInfo waiting(xml);
    if (!waiting.isFile() || !waiting.isReadable())
        return;
    // Without a club (none stored for the user yet, or the club list could not be read) the
    // file is not read and stays waiting for the next start.
    if (!Verein(QStringLiteral("Die Personenliste ") + xml +
                QStringLiteral(" wurde nicht eingelesen. Sie bleibt liegen und wird beim "
                               "nächsten Start eingelesen.")))
        return;
    PersonenXmlImport(xml);
    // Moved aside whether it could be read or not, so that it is not imported at every start;
    // a "pliste.wlm" of an earlier start is replaced.
    const QString wlm = dir.filePath(QStringLiteral("pliste.wlm"));
    // in one step: a failed move keeps the older "pliste.wlm" (QFile::rename replaces nothing)
    if (std::rename(QFile::encodeName(xml).constData(), QFile::encodeName(wlm).constData()) != 0)
        Log::write(QStringLiteral("pliste.xml nicht in pliste.wlm umbenannt: ") +
                   QString::fromLocal8Bit(std::strerror(errno)));
}
