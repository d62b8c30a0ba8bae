/*
 * Writes and reads the census document exchanged with the intranet. GenerateBeXML takes the club's
 * stored census per association and birth year from BestandStorage, looks up each association's
 * federation data with HoleFachverbandInfo, and nests sartblock, bestandliste and Bestand
 * elements. ParseBeDat parses the text and walks each club element under kvqperspectives. For each
 * club stored here, it clears that club's census of the given year and inserts the document's
 * rows, all within one transaction that is rolled back when an SqlExc arrives.
 */
#include "core/intranet/CensusDocument.h"

#include "core/Feedback.h"
#include "core/XmlTag.h"
#include "core/XmlTree.h"
#include "core/census/BestandStorage.h"
#include "core/club/VereinInfo.h"
#include "core/intranet/LoginDatRead.h"
#include "db/Sql.h"
#include "db/SqlFailureSentence.h"
#include "db/Transaction.h"

namespace CensusDocument {

namespace {
// The first and the last double quote of an association's name go; a single one goes too.
QString ohneAnfuehrungszeichen(QString name) {
    // The first quote is removed before the last is searched, so a name with one quote finds none
    // (-1) and loses only that one. For example, x"y"z becomes xyz.
    const qsizetype first = name.indexOf('"');
    if (first < 0)
        return name;
    name.remove(first, 1);
    const qsizetype last = name.lastIndexOf('"');
    if (last >= first)
        name.remove(last, 1);
    return name;
}

int wert(const XmlNode& parent, const char* tag) {
    // Reads the text of the named child element and converts it with the same number reader used
    // for the clubs' idobject attributes.
    return LoginDat::ReadNumber(parent[QString::fromLatin1(tag)].GetText());
}
} // namespace

FachverbandInfo HoleFachverbandInfo(int verbandId) {
    FachverbandInfo info;
    Sql sql;
    // An id without a row leaves info at its defaults, and ExecuteX raises SqlExc when the query
    // itself fails.
    sql.ExecuteX("select idobject, NAME,sparten_nr from FACHVERBAND where ID=?", {verbandId});
    if (sql.Fetch()) {
        info.idobject = sql[0].toInt();
        info.Name = sql[1].toString();
        info.sparten_nr = sql[2].toInt();
    }
    return info;
}

QByteArray GenerateBeXML(int verein, int erfassungsJahr, const QString& benutzer) {
    const VereinInfo info = ReadVereinInfo(verein);
    // The document follows the iteration order of bestand: the outer key is the association id,
    // the inner key the birth year.
    const BestandMap bestand = BestandStorage::getBestand(verein, erfassungsJahr);

    QByteArray sportarten;
    for (auto fv = bestand.cbegin(); fv != bestand.cend(); ++fv) {
        QByteArray liste;
        for (auto jg = fv->cbegin(); jg != fv->cend(); ++jg)
            liste += XmlTag("Bestand")(
                XmlTag("ErfassungsJahr").Text(erfassungsJahr) + XmlTag("jahrgang").Text(jg.key()) +
                XmlTag("aktiv_frau").Text(jg->weiblich) + XmlTag("aktiv_mann").Text(jg->maennlich) +
                XmlTag("passiv_frau")() + XmlTag("passiv_mann")());
        // One query per association. An association without a FACHVERBAND row is written with
        // idobject 0, an empty name and sparten_nr 0.
        const FachverbandInfo verband = HoleFachverbandInfo(fv.key());
        sportarten += XmlTag("sartblock")(
            XmlTag("idobject").Text(verband.idobject) +
            XmlTag("Name").Text(ToLatin1Lossy(ohneAnfuehrungszeichen(verband.Name))) +
            XmlTag("sparten_nr").Text(verband.sparten_nr) + XmlTag("bestandliste")(liste));
    }
    // kennzeichen is always the fixed text s, and the user number goes as its UTF-8 bytes.
    const QByteArray perspective =
        XmlTag("perspective")
            .Attr("idobject", info.idobject)(
                XmlTag("sportarten")(sportarten) + XmlTag("kennzeichen").Text(QByteArray("s")) +
                XmlTag("op_id").Text(info.op_id) + XmlTag("benutzer").Text(benutzer.toUtf8()));
    // The kvqdat / kvqperspectives / perspective nesting is the one ParseBeDat walks through
    // FirstElement()["kvqperspectives"].
    return XmlHeader() + XmlTag("kvqdat")(XmlTag("kvqperspectives")(perspective));
}

std::optional<QString> ParseBeDat(const QByteArray& text, int erfassungsJahr, Feedback& feedback) {
    XmlNode doc;
    try {
        // A parse failure returns the parser's message before any database work, so nothing is
        // touched.
        doc = ParseXml(text);
    } catch (const XmlError& e) {
        return "XML parsing error: " + e.message;
    }
    return ParseBeDat(doc, erfassungsJahr, feedback);
}

std::optional<QString> ParseBeDat(const XmlNode& doc, int erfassungsJahr, Feedback& feedback) {
    // The whole document is stored in one transaction: all of it or, when a row cannot be
    // written, nothing.
    std::optional<Transaction> transaction;
    bool fortschritt = false; // a progress window is open
    try {
        // The transaction is begun inside the try, so a failing begin also reaches the SqlExc
        // handler. The optional tells the handler whether there is anything to roll back.
        transaction.emplace();
        // The root is the document's first element whatever its name, and every child element of
        // kvqperspectives is treated as a club.
        const QList<const XmlNode*> vereine = doc.FirstElement()["kvqperspectives"].Elements();
        bool gespeichert = false; // a club of the document is stored here
        Sql rows;                 // one insert statement for all the rows
        for (const XmlNode* p : vereine) {
            Sql sql;
            // a look-up that fails stops the document: never a census under club 0
            sql.ExecuteX("select ID, KURZNAME from VEREIN where idobject = ?",
                         {LoginDat::ReadNumber(p->Attr("idobject"))});
            // the census of a club not stored here is left out: it belongs to no club
            if (!sql.Fetch())
                continue;
            // The club's census of erfassungsJahr is cleared only after the club is found, and
            // inside the transaction, so a later failure restores it.
            gespeichert = true;
            const int verein = sql[0].toInt();
            const QString kurzname = sql[1].toString();
            BestandStorage::ClearBestand(verein, erfassungsJahr);

            for (const XmlNode* s : (*p)["sportarten"].Elements()) {
                // An association unknown here is stored under 0 rather than stopping the import.
                int verband = 0;
                sql.ExecuteX("select ID from FACHVERBAND where idobject = ?",
                             {wert(*s, "idobject")});
                if (sql.Fetch())
                    verband = sql[0].toInt();

                // One progress window per association. fortschritt lets the handler close it when
                // an insert throws midway.
                feedback.ProgressOpen(QStringLiteral("BE-Daten Importieren"),
                                      "BE-Daten für " + kurzname + ", Sparte " +
                                          (*s)["Name"].GetText() + " speichern");
                fortschritt = true;
                const QList<const XmlNode*> jahrgaenge = (*s)["bestandliste"].Elements();
                const int n = int(jahrgaenge.size());
                // ProgressStep receives the 0-based index after each row, so the last step reports
                // n-1 of n.
                for (int i = 0; i < n; ++i) {
                    const XmlNode& b = *jahrgaenge[i];
                    // Only the active counts of each Bestand element are read; its ErfassungsJahr
                    // and passive counts are ignored.
                    BestandStorage::InsertBestand(rows, verein, erfassungsJahr, verband,
                                                  wert(b, "jahrgang"), wert(b, "aktiv_mann"),
                                                  wert(b, "aktiv_frau"));
                    feedback.ProgressStep(i, n);
                }
                feedback.ProgressClose();
                fortschritt = false;
            }
        }
        // Reached only when no club matched, so nothing was cleared or inserted. An empty
        // kvqperspectives skips this check and commits an empty transaction.
        if (!vereine.isEmpty() && !gespeichert)
            return QStringLiteral("Die Bestandsdaten gehören zu keinem der gespeicherten "
                                  "Vereine.\nDie gespeicherten Bestandsdaten bleiben unverändert.");
        transaction->Commit();
    } catch (const SqlExc& e) {
        // The window of the association being stored when the failure came is closed before the
        // rollback.
        if (fortschritt)
            feedback.ProgressClose();
        if (transaction)
            transaction->Rollback();
        // SqlFailureSentence may give an empty text, and then the message starts directly with the
        // fixed sentence.
        const QString sentence = SqlFailureSentence(e);
        return (sentence.isEmpty() ? QString() : sentence + '\n') +
               "Die Bestandserhebungsdaten konnten nicht gespeichert werden: " + e.text() +
               "\nDie gespeicherten Bestandsdaten bleiben unverändert.";
    }
    // nullopt means success, including a document that names no club.
    return std::nullopt;
}

} // namespace CensusDocument
