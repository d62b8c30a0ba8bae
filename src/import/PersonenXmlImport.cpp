#include "app/ZelvorMain.h"
#include "core/XmlTree.h"
#include "core/census/Mitglieder.h"
#include "core/import/PersonenXml.h"
#include "db/Sql.h"
#include "import/MitgliederImportLauf.h"
#include "ui/FileChooser.h"
#include "ui/ProgressDialog.h"
#include "ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

// "XML Personendaten einlesen" and the persons file waiting at start-up ("pliste.xml"): the
// selected club's member list replaced by the persons of the file.

void ZelvorMain::PersonenXmlImportMenu() {
    const QString path = FileChooser::ExecuteOpen(QStringLiteral("Zelvor Personen Datei Import"),
                                                  {QStringLiteral("Zelvor Dateien (*.xml) (*xml)"),
                                                   QStringLiteral("Alle Dateien (*.*) (*.*)")});
    if (!path.isEmpty())
        PersonenXmlImport(path);
}

void ZelvorMain::PersonenXmlImport(const QString& path) {
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QList<PersonenListe> listen;
    try {
        listen = ReadPersonenXml(bytes);
    } catch (const XmlError&) {
        // The whole file is read before anything is deleted: the members and their census
        // stay as they were.
        Prompt::Exclamation(QStringLiteral("Error reading the input file!"));
        return;
    }
    MitgliederImportLauf lauf(SelectedVerein().value_or(0), path);
    if (!lauf.Beginne())
        return;
    for (const PersonenListe& liste : listen) {
        // The club the element names is looked up, but every person goes to the selected club.
        (void)getVereinInfoByIdobject(liste.idobject);
        if (!ImportPersonenliste(lauf, liste)) {
            ImportBeenden(lauf, false);
            return;
        }
    }
    if (!ImportBeenden(lauf, true))
        return;
    ImportAbschluss();
}

bool ZelvorMain::ImportPersonenliste(MitgliederImportLauf& lauf, const PersonenListe& liste) {
    WithProgressDialog progress;
    CtrlLayoutProgress(progress, QStringLiteral("XML Mitgliederliste importieren"));
    progress.StatusTxt->setText(QStringLiteral("XML Mitgliederliste importieren"));
    progress.Set(0, 100);
    progress.OpenMain();
    const qint64 n = liste.personen.size();
    for (qint64 i = 0; i < n; ++i) {
        const MitgliedZeile& m = liste.personen[i];
        // A person without a readable year is stored without a birth date.
        const QString datum = m.Jahr ? census::GeburtsDatumText(*m.Jahr, 1, 1) : QString();
        if (!lauf.Speichere(m, datum))
            return false;
        progress.Step(i, n);
    }
    return true;
}

ZelvorMain::VereinRecord ZelvorMain::getVereinInfoByIdobject(int idobject) {
    VereinRecord r;
    Sql sql;
    if (sql.Execute(QStringLiteral("select ID, op_id, idobject, KURZNAME from VEREIN where "
                                   "idobject = ?"),
                    {idobject}) &&
        sql.Fetch()) {
        r.ID = sql[0].toInt();
        r.op_id = sql[1].toInt();
        r.idobject = sql[2].toInt();
        r.KURZNAME = sql[3].toString();
    }
    return r;
}

void ZelvorMain::PlisteAutoImport() {
    const QDir dir = QDir::current();
    const QString xml = dir.filePath(QStringLiteral("pliste.xml"));
    const QFileInfo waiting(xml);
    if (!waiting.isFile() || !waiting.isReadable())
        return;
    PersonenXmlImport(xml);
    // Moved aside whether it could be read or not, so that it is not imported at every start;
    // a "pliste.wlm" of an earlier start is replaced.
    const QString wlm = dir.filePath(QStringLiteral("pliste.wlm"));
    QFile::remove(wlm);
    QFile::rename(xml, wlm);
}
