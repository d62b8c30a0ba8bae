#include "app/ZelvorMain.h"
#include "core/ScanInt.h"
#include "core/XmlTree.h"
#include "db/Sql.h"
#include "ui/ProgressDialog.h"

#include "ui/Prompt.h"
#include <QLabel>

// Reading a census document into BESTAND: each club of the document gets its census of the
// census year in force replaced by the document's, whatever year the document states.

namespace {
// A number from the leading digits of a value; 0 when there are none.
int zahl(const QString& text) {
    return ScanInt(text).value_or(0);
}

int wert(const XmlNode& parent, const char* tag) {
    return zahl(parent[QString::fromLatin1(tag)].GetText());
}
} // namespace

void ZelvorMain::ClearBe(int jahr, int vereinId) {
    Sql sql;
    sql.Execute("delete from BESTAND\r\nWhere Verein_ID = ?\r\nand ErfassungsJahr = ?\r\n",
                {vereinId, jahr});
}

void ZelvorMain::ParseBeDat(const QByteArray& text) {
    XmlNode doc;
    try {
        doc = ParseXml(text);
    } catch (const XmlError& e) {
        Prompt::Exclamation("XML parsing error: " + e.message);
        return;
    }
    const XmlNode& perspectives = doc.FirstElement()["kvqperspectives"];
    for (const XmlNode* p : perspectives.Elements()) {
        int verein = 0;
        QString kurzname;
        Sql sql;
        if (sql.Execute("select ID, KURZNAME from VEREIN where idobject = ?",
                        {zahl(p->Attr("idobject"))}) &&
            sql.Fetch()) {
            verein = sql[0].toInt();
            kurzname = sql[1].toString();
        }
        ClearBe(AktuellesErfassungsJahr, verein);

        for (const XmlNode* s : (*p)["sportarten"].Elements()) {
            int verband = 0;
            if (sql.Execute("select ID from FACHVERBAND where idobject = ?",
                            {wert(*s, "idobject")}) &&
                sql.Fetch())
                verband = sql[0].toInt();

            WithProgressDialog progress;
            CtrlLayoutProgress(progress, QStringLiteral("BE-Daten Importieren"));
            progress.StatusTxt->setText("BE-Daten für " + kurzname + ", Sparte " +
                                        (*s)["Name"].GetText() + " speichern");
            progress.OpenMain();
            const QList<const XmlNode*> jahrgaenge = (*s)["bestandliste"].Elements();
            const int n = int(jahrgaenge.size());
            for (int i = 0; i < n; ++i) {
                const XmlNode& b = *jahrgaenge[i];
                InsertBestand(AktuellesErfassungsJahr, verein, verband, wert(b, "jahrgang"),
                              wert(b, "aktiv_mann"), wert(b, "aktiv_frau"));
                progress.Step(i, n);
            }
            progress.hide();
        }
    }
}
