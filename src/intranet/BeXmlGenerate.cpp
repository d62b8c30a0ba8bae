#include "app/ZelvorMain.h"
#include "core/XmlTag.h"
#include "db/Sql.h"
#include "ui/DropList.h"

// The census document of the selected club for the census year in force, as the intranet
// takes it: ISO-8859-1, one sartblock per association in ascending id order (the whole club
// among them), one Bestand per birth year in ascending order.

ZelvorMain::FachverbandInfo ZelvorMain::HoleFachverbandInfo(int verbandId) {
    FachverbandInfo info;
    Sql sql;
    if (sql.Execute("select idobject, NAME,sparten_nr from FACHVERBAND where ID=?", {verbandId}) &&
        sql.Fetch()) {
        info.idobject = sql[0].toInt();
        info.Name = sql[1].toString();
        info.sparten_nr = sql[2].toInt();
    }
    return info;
}

namespace {
// The first and the last double quote of an association's name go; a single one goes too.
QString ohneAnfuehrungszeichen(QString name) {
    const qsizetype first = name.indexOf('"');
    if (first < 0)
        return name;
    name.remove(first, 1);
    const qsizetype last = name.lastIndexOf('"');
    if (last >= first)
        name.remove(last, 1);
    return name;
}
} // namespace

QByteArray ZelvorMain::GenerateBeXML() {
    const int verein = PersDropList->GetKey().toInt();
    const VereinInfo info = getVereinInfo(verein);
    const BestandMap bestand = getBestand(verein, AktuellesErfassungsJahr);

    QByteArray sportarten;
    for (auto fv = bestand.cbegin(); fv != bestand.cend(); ++fv) {
        QByteArray liste;
        for (auto jg = fv->cbegin(); jg != fv->cend(); ++jg)
            liste += XmlTag("Bestand")(XmlTag("ErfassungsJahr").Text(AktuellesErfassungsJahr) +
                                       XmlTag("jahrgang").Text(jg.key()) +
                                       XmlTag("aktiv_frau").Text(jg->weiblich) +
                                       XmlTag("aktiv_mann").Text(jg->maennlich) +
                                       XmlTag("passiv_frau")() + XmlTag("passiv_mann")());
        const FachverbandInfo verband = HoleFachverbandInfo(fv.key());
        sportarten += XmlTag("sartblock")(
            XmlTag("idobject").Text(verband.idobject) +
            XmlTag("Name").Text(ToLatin1Lossy(ohneAnfuehrungszeichen(verband.Name))) +
            XmlTag("sparten_nr").Text(verband.sparten_nr) + XmlTag("bestandliste")(liste));
    }
    const QByteArray perspective =
        XmlTag("perspective")
            .Attr("idobject", info.idobject)(XmlTag("sportarten")(sportarten) +
                                             XmlTag("kennzeichen").Text(QByteArray("s")) +
                                             XmlTag("op_id").Text(info.op_id) +
                                             XmlTag("benutzer").Text(AktuellerBenutzer.toUtf8()));
    return XmlHeader() + XmlTag("kvqdat")(XmlTag("kvqperspectives")(perspective));
}
