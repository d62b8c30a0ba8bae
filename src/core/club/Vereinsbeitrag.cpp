/*
 * Reads and writes rows of the Vereinsbeitrag table and formats their amounts for the fee list,
 * the edit field and storage. The list reader resolves group and interval codes to their names
 * through a join with the two lookup tables. LeseBeitrag and FindeBeitrag raise on a failed read,
 * while LeseBeitraege returns no lines instead. Amounts go to the database as text with a point,
 * as BetragSpeicherText writes them, and AufMonat can first turn a yearly amount into a monthly
 * one.
 */
#include "core/club/Vereinsbeitrag.h"

#include "db/Sql.h"

#include <cmath>

namespace Vereinsbeitrag {

namespace {
// Fixed notation with `decimals` digits, trailing zeros and a then trailing point dropped.
QString ohneNullen(double v, int decimals) {
    // QString::number with 'f' always writes a point, whatever the locale, and never an exponent,
    // so zeros are only dropped after a point. For example, 100 with 2 decimals gives "100.00",
    // then "100.", then "100".
    QString t = QString::number(v, 'f', decimals);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A small negative value rounds to "-0.00" and ends as "-0", which is shown as "0".
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

} // namespace

QString BetragText(const QVariant& betrag) {
    // Ten decimals keep a stored amount as exact as it is while ohneNullen drops the padding. For
    // example, 12.5 gives "12.5", which is padded below to "12.50 €", and 10 gives "10", which is
    // padded to "10.00 €".
    QString t = isNull(betrag) ? QString() : ohneNullen(betrag.toDouble(), 10);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        t += QStringLiteral(".00");
    else if (t.size() - point - 1 == 1)
        t += QLatin1Char('0');
    return t + QStringLiteral(" €");
}

QString BetragEditText(const QVariant& betrag) {
    return isNull(betrag) ? QString() : QString::number(betrag.toDouble(), 'f', 2);
}

// For example, 120 a year gives {Monatlich, 10}, and 100 a year gives 8.333…, which
// BetragSpeicherText stores as "8.33".
Monatsbeitrag AufMonat(int zahlArt, double betrag) {
    if (zahlArt == Jaehrlich)
        return {Monatlich, betrag / 12.0};
    return {zahlArt, betrag};
}

QString BetragSpeicherText(double betrag) {
    return ohneNullen(betrag, 2);
}

QList<Zeile> LeseBeitraege(int verein, int jahr) {
    QList<Zeile> zeilen;
    Sql sql;
    // The join drops fees whose BeitragsTyp or BeitragsArt has no row in its lookup table.
    if (!sql.Execute(QStringLiteral("select Vereinsbeitrag.ID, Vereinsbeitrag.ErfassungsJahr, "
                                    "VereinsbeitragTyp.BEZEICHNUNG, "
                                    "VereinsbeitragZahlArt.BEZEICHNUNG, "
                                    "Vereinsbeitrag.IBezeichnung, Vereinsbeitrag.Betrag "
                                    "from Vereinsbeitrag, VereinsbeitragTyp, VereinsbeitragZahlArt "
                                    "where Vereinsbeitrag.Verein_ID = ? "
                                    "and Vereinsbeitrag.ErfassungsJahr = ? "
                                    "and Vereinsbeitrag.BeitragsTyp = VereinsbeitragTyp.Art "
                                    "and Vereinsbeitrag.BeitragsArt = VereinsbeitragZahlArt.Art "
                                    "order by Vereinsbeitrag.ID"),
                     {verein, jahr}))
        return zeilen;
    while (sql.Fetch())
        zeilen.append(
            {sql[0].toInt(), sql[1], sql[2].toString(), sql[3].toString(), sql[4], sql[5]});
    return zeilen;
}

ArtenListe LeseTypen() {
    return LeseArten(QStringLiteral("select Art, BEZEICHNUNG from VereinsbeitragTyp"));
}

ArtenListe LeseZahlArten() {
    return LeseArten(QStringLiteral("select Art, BEZEICHNUNG from VereinsbeitragZahlArt"));
}

std::optional<Beitrag> LeseBeitrag(int id) {
    Sql sql;
    sql.ExecuteX(QStringLiteral("select BeitragsTyp, BeitragsArt, IBezeichnung, Betrag "
                                "from Vereinsbeitrag where ID = ?"),
                 {id});
    if (sql.Fetch())
        return Beitrag{sql[0], sql[1], sql[2], sql[3]};
    return std::nullopt;
}

// The rows are ordered by ID, so with several rows the lowest id is returned.
std::optional<int> FindeBeitrag(int verein, int jahr, int typ) {
    Sql sql;
    sql.ExecuteX(QStringLiteral("select ID from Vereinsbeitrag where Verein_ID = ? "
                                "and ErfassungsJahr = ? and BeitragsTyp = ? order by ID"),
                 {verein, jahr, typ});
    if (sql.Fetch())
        return sql[0].toInt();
    return std::nullopt;
}

void Update(int id, int zahlArt, const QString& betrag, const QString& iBezeichnung) {
    Sql().Update(QStringLiteral("Vereinsbeitrag"),
                 {{"Betrag", betrag}, {"BeitragsArt", zahlArt}, {"IBezeichnung", iBezeichnung}},
                 QStringLiteral("ID = ?"), {id});
}

int Insert(int verein, int jahr, int typ, int zahlArt, const QString& betrag,
           const QString& iBezeichnung) {
    Sql sql;
    sql.Insert(QStringLiteral("Vereinsbeitrag"), {{"BeitragsTyp", typ},
                                                  {"Betrag", betrag},
                                                  {"BeitragsArt", zahlArt},
                                                  {"IBezeichnung", iBezeichnung},
                                                  {"Verein_ID", verein},
                                                  {"ErfassungsJahr", jahr}});
    // The generated id of the new row, narrowed to int.
    return int(sql.GetInsertedId());
}

void Loesche(int id) {
    Sql().ExecuteX(QStringLiteral("delete from Vereinsbeitrag where ID = ?"), {id});
}

} // namespace Vereinsbeitrag
