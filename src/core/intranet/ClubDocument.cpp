/*
 * Builds the club document as XML bytes from the database. GenerateVerXML turns the club's VEREIN
 * row into the general leaves and then appends each part generator's items in their containers.
 * The holder list runs three per-person generators for each function holder. Every part generator
 * goes through items, which runs one query and concatenates one element per row in the query's
 * order. Each value is written as raw stored bytes (roh), lossy Latin-1 text (latin1), a
 * dd.MM.yyyy date (datum) or a mapped code (Freigabe, mitgliedStatus).
 */
#include "core/intranet/ClubDocument.h"

#include "core/XmlTag.h"
#include "db/Sql.h"

#include <QDate>
#include <QList>
#include <functional>

namespace ClubDocument {

namespace {

// A stored value as it stands: the text's bytes (links and codes may hold bytes that are not
// UTF-8), an integer in decimal digits; empty for NULL. The queries read such columns with
// CAST(... AS BLOB).
QByteArray roh(const QVariant& v) {
    // Because the query casts the column to BLOB, the value turns into bytes without any text
    // decoding.
    return v.toByteArray();
}

// A free text converted to ISO-8859-1.
QByteArray latin1(const QVariant& v) {
    // A NULL gives an empty string and so an empty leaf.
    return ToLatin1Lossy(v.toString());
}

// A date column as dd.MM.yyyy; empty for NULL.
QByteArray datum(const QVariant& v) {
    // Sql::dateFrom decides how the column becomes a date, and an invalid result is written as an
    // empty element. Single-digit days and months get a leading zero.
    const QDate d = Sql::dateFrom(v);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() : QByteArray();
}

// The stored text is compared with the five known wordings, and its position 0 to 4 is the code
// written: 'kein Mitglied' gives 4. Any other text, NULL included, gives an empty element. The
// list is decoded with fromUtf8 so that the entry with ß compares as a character.
QByteArray mitgliedStatus(const QString& stored) {
    static const char* const status[] = {"undefiniert", "ordentliches Mitglied",
                                         "Mitglied mit besonderem Status",
                                         "außerordentliches Mitglied", "kein Mitglied"};
    for (int i = 0; i < 5; ++i)
        if (stored == QString::fromUtf8(status[i]))
            return QByteArray::number(i);
    return QByteArray();
}

QByteArray leaf(const char* tag, const QByteArray& text) {
    return XmlTag(tag).Text(text);
}

// The items of one selection, each written from its row; raises SqlExc when the query fails.
QByteArray items(const QString& query, const QVariantList& binds,
                 const std::function<QByteArray(const Sql&)>& item) {
    // The query runs before any item is built, and an empty result gives empty bytes.
    QByteArray out;
    Sql sql;
    sql.ExecuteX(query, binds);
    while (sql.Fetch())
        out += item(sql);
    return out;
}

} // namespace

// Quotes are replaced rather than removed, so the length stays the same. The last quote is
// searched after the first was blanked, so a single quote gives one blank. For example, "x"
// becomes " x ".
QString QuotesToBlanks(QString text) {
    const qsizetype first = text.indexOf('"');
    if (first < 0)
        return text;
    text[first] = ' ';
    const qsizetype last = text.lastIndexOf('"');
    if (last >= 0)
        text[last] = ' ';
    return text;
}

// The comparison is exact and case-sensitive, so 'Ja' gives empty.
QByteArray Freigabe(const QString& stored) {
    if (stored == QLatin1String("ja"))
        return "1";
    if (stored == QLatin1String("nein"))
        return "0";
    return QByteArray();
}

QByteArray GenerateVerXMLAdr(int verein) {
    // IstPerson = 0 selects the club's own addresses; the person generators use 1 on the same
    // tables. Rows are ordered by address row, then address kind.
    return items("select CAST(ADRESSE_ART.BEZEICHNUNG AS BLOB), ADRESSE.freigabe, "
                 "ADRESSE.STRASSE, CAST(ADRESSE.PLZ AS BLOB), ADRESSE.ORT "
                 "from ADRESSE join ADRESSE_ART on ADRESSE.Adresse_Art_ID = ADRESSE_ART.Art "
                 "where ADRESSE.AdrPerson_ID = ? and +ADRESSE.IstPerson = 0 "
                 "order by ADRESSE.ID, ADRESSE_ART.ID",
                 {verein}, [](const Sql& sql) {
                     // Every club address is marked postanschrift 0 and addressed to the fixed
                     // Geschäftstelle, which is converted to Latin-1 like the free texts.
                     return XmlTag("adresseblock")
                         .Attr("postanschrift", QByteArray("0"))
                         .Nest(leaf("an", ToLatin1Lossy(QStringLiteral("Geschäftstelle"))) +
                               leaf("adresse_art", roh(sql[0])) +
                               leaf("AdrFreigabe", Freigabe(sql[1].toString())) +
                               leaf("adresse", latin1(sql[2])) + leaf("PLZ", roh(sql[3])) +
                               leaf("Ort", latin1(sql[4])));
                 });
}

QByteArray GenerateVerXMLBank(int verein) {
    // Account number and bank code go as stored bytes; bank name and holder go as Latin-1 text.
    return items("select CAST(KontoNr AS BLOB), CAST(BLZ AS BLOB), BankName, KontoInhaber "
                 "from BANKVERBINDUNG where Verein_ID = ? order by ID",
                 {verein}, [](const Sql& sql) {
                     return XmlTag("kontoblock")
                         .Nest(leaf("KontoNr", roh(sql[0])) + leaf("BankLeitZahl", roh(sql[1])) +
                               leaf("BankName", latin1(sql[2])) +
                               leaf("KontoInhaber", latin1(sql[3])));
                 });
}

QByteArray GenerateVerXMLVerb(int verein) {
    // Ordered by link kind first, so the links of one kind stay together.
    return items("select CAST(VERBINDUNG_ART.BEZEICHNUNG AS BLOB), "
                 "CAST(VERBINDUNG.VerbindungStr AS BLOB), VERBINDUNG.v_freigabe "
                 "from VERBINDUNG join VERBINDUNG_ART "
                 "on VERBINDUNG.Verbindung_Art_ID = VERBINDUNG_ART.Art "
                 "where VERBINDUNG.VerbPerson_ID = ? and +VERBINDUNG.IstPerson = 0 "
                 "order by VERBINDUNG.Verbindung_Art_ID, VERBINDUNG.ID, VERBINDUNG_ART.ID",
                 {verein}, [](const Sql& sql) {
                     return XmlTag("verbindungblock")
                         .Nest(leaf("verbindung_art", roh(sql[0])) +
                               leaf("Verbindung", roh(sql[1])) +
                               leaf("Freigabe", Freigabe(sql[2].toString())));
                 });
}

QByteArray GenerateFktXMLFunk(int person, int verein) {
    // Only the functions the person holds at this club count, through FunktionsGeber_ID, and kind
    // 502 is always left out. The holder list does not exclude 502, so a holder with only that
    // kind gets empty functions.
    return items(
        "select CAST(FUNKTION_VERBINDUNG.Funktion_ID AS BLOB), FUNKTION.BEZEICHNUNG, "
        "FUNKTION_VERBINDUNG.Beginn, FUNKTION_VERBINDUNG.Ende "
        "from FUNKTION_VERBINDUNG join FUNKTION "
        "on FUNKTION_VERBINDUNG.Funktion_ID = FUNKTION.Art "
        "where FUNKTION_VERBINDUNG.FunktionsNehmer_ID = ? "
        "and FUNKTION_VERBINDUNG.FunktionsGeber_ID = ? and FUNKTION.Art <> 502 "
        "order by FUNKTION_VERBINDUNG.ID, FUNKTION.ID",
        {person, verein}, [](const Sql& sql) {
            // A function without an Ende writes an empty FunktionEnde.
            return XmlTag("funktionenblock")
                .Nest(leaf("FunktionNr", roh(sql[0])) + leaf("Funktionsart", latin1(sql[1])) +
                      leaf("FunktionAnfang", datum(sql[2])) + leaf("FunktionEnde", datum(sql[3])));
        });
}

QByteArray GenerateFktXMLAdr(int person) {
    // Unlike the club's adresseblock, the kind's number is written as AdresseNr, and AdrFreigabe
    // comes last.
    return items("select CAST(ADRESSE.Adresse_Art_ID AS BLOB), "
                 "CAST(ADRESSE_ART.BEZEICHNUNG AS BLOB), ADRESSE.STRASSE, "
                 "CAST(ADRESSE.PLZ AS BLOB), ADRESSE.ORT, ADRESSE.freigabe "
                 "from ADRESSE join ADRESSE_ART on ADRESSE.Adresse_Art_ID = ADRESSE_ART.Art "
                 "where ADRESSE.AdrPerson_ID = ? and +ADRESSE.IstPerson = 1 "
                 "order by ADRESSE.Adresse_Art_ID, ADRESSE.ID, ADRESSE_ART.ID",
                 {person}, [](const Sql& sql) {
                     return XmlTag("adresseblock")
                         .Nest(leaf("AdresseNr", roh(sql[0])) + leaf("adresse_art", roh(sql[1])) +
                               leaf("adresse", latin1(sql[2])) + leaf("PLZ", roh(sql[3])) +
                               leaf("Ort", latin1(sql[4])) +
                               leaf("AdrFreigabe", Freigabe(sql[5].toString())));
                 });
}

QByteArray GenerateFktXMLVerb(int person) {
    // This is the same selection as the club's links but with IstPerson = 1. It is written as
    // kommunikationblock with the kind's number first.
    return items("select CAST(VERBINDUNG.Verbindung_Art_ID AS BLOB), "
                 "CAST(VERBINDUNG_ART.BEZEICHNUNG AS BLOB), "
                 "CAST(VERBINDUNG.VerbindungStr AS BLOB), VERBINDUNG.v_freigabe "
                 "from VERBINDUNG join VERBINDUNG_ART "
                 "on VERBINDUNG.Verbindung_Art_ID = VERBINDUNG_ART.Art "
                 "where VERBINDUNG.VerbPerson_ID = ? and +VERBINDUNG.IstPerson = 1 "
                 "order by VERBINDUNG.Verbindung_Art_ID, VERBINDUNG.ID, VERBINDUNG_ART.ID",
                 {person}, [](const Sql& sql) {
                     return XmlTag("kommunikationblock")
                         .Nest(leaf("VerbindungNr", roh(sql[0])) +
                               leaf("verbindungart", roh(sql[1])) +
                               leaf("verbindung", roh(sql[2])) +
                               leaf("KommFreigabe", Freigabe(sql[3].toString())));
                 });
}

QByteArray GenerateFktXMLListe(int verein) {
    // The values stay QVariant, so roh, latin1 and datum convert them only when the element is
    // written.
    struct Inhaber {
        int id = 0;
        QVariant idobject, op_id, anrede, titel, vorname, nachname, geburtsname, geburtsdatum;
    };
    // All holders are read before the per-person queries run.
    QList<Inhaber> liste;
    {
        // The inner scope destroys this query object once the list is read.
        Sql sql;
        // distinct gives one row per person even when the person holds several functions at the
        // club. order by PERSON.ID fixes the holder order.
        sql.ExecuteX("select distinct PERSON.ID, CAST(PERSON.idobject AS BLOB), "
                     "CAST(PERSON.op_id AS BLOB), CAST(PERSON.anrede AS BLOB), "
                     "CAST(PERSON.Titel AS BLOB), PERSON.VorName, PERSON.NachName, "
                     "PERSON.GeburtsName, PERSON.GeburtsDatum "
                     "from PERSON join FUNKTION_VERBINDUNG "
                     "on FUNKTION_VERBINDUNG.FunktionsNehmer_ID = PERSON.ID "
                     "where FUNKTION_VERBINDUNG.FunktionsGeber_ID = ? order by PERSON.ID",
                     {verein});
        while (sql.Fetch())
            liste.append(
                {sql[0].toInt(), sql[1], sql[2], sql[3], sql[4], sql[5], sql[6], sql[7], sql[8]});
    }
    QByteArray out;
    for (const Inhaber& p : liste) {
        // The parts are generated as links, addresses, functions, but written as functions,
        // addresses, links after the personal leaves.
        const QByteArray kommunikation = XmlTag("kommunikation").Nest(GenerateFktXMLVerb(p.id));
        const QByteArray adressen = XmlTag("adressen").Nest(GenerateFktXMLAdr(p.id));
        const QByteArray funktionen = XmlTag("funktionen").Nest(GenerateFktXMLFunk(p.id, verein));
        out += XmlTag("FunktionsVerbindung")
                   .Nest(leaf("idobject", roh(p.idobject)) + leaf("edvNr", roh(p.op_id)) +
                         leaf("Anrede", roh(p.anrede)) + leaf("Titel", roh(p.titel)) +
                         leaf("VorName", latin1(p.vorname)) + leaf("NachName", latin1(p.nachname)) +
                         leaf("Geburtsname", latin1(p.geburtsname)) +
                         leaf("Geburtsdatum", datum(p.geburtsdatum)) + funktionen + adressen +
                         kommunikation);
    }
    return out;
}

QByteArray GenerateVer26BGB(int verein) {
    // The subquery selects the function kinds that VereinBGB26 lists for the club. Their idobject
    // values are written in FUNKTION.ID order.
    return items("select CAST(idobject AS BLOB) from FUNKTION where Art in "
                 "(select Funktion from VereinBGB26 where Organisation = ?) order by ID",
                 {verein}, [](const Sql& sql) { return leaf("funktion_idobject", roh(sql[0])); });
}

QByteArray GenerateVerXML(int verein, const QString& benutzer) {
    QByteArray allgemein;
    {
        Sql sql;
        // An unknown club id leaves allgemein empty, and the other parts are still generated for
        // that id.
        sql.ExecuteX("select CAST(OP_ID AS BLOB), CAST(KENNZEICHEN AS BLOB), NAME, SITZ, "
                     "CAST(GJAHR AS BLOB), MSTATUS, E_V, CAST(idobject AS BLOB), KURZNAME "
                     "from VEREIN where ID = ?",
                     {verein});
        if (sql.Fetch())
            allgemein = leaf("idobject", roh(sql[7])) + leaf("op_id", roh(sql[0])) +
                        leaf("kennzeichen", roh(sql[1])) + leaf("GruendungsDatum", roh(sql[4])) +
                        leaf("Kurzname", ToLatin1Lossy(QuotesToBlanks(sql[8].toString()))) +
                        leaf("Name", ToLatin1Lossy(QuotesToBlanks(sql[2].toString()))) +
                        leaf("Sitz", latin1(sql[3])) + leaf("benutzer", benutzer.toUtf8()) +
                        leaf("E_V", Freigabe(sql[6].toString())) +
                        leaf("MitgliedStatus", mitgliedStatus(sql[5].toString()));
    }
    // The parts are generated left to right. The first that raises SqlExc ends the function, so no
    // partial document is returned.
    const QByteArray verein_ = allgemein + XmlTag("adressen").Nest(GenerateVerXMLAdr(verein)) +
                               XmlTag("konten").Nest(GenerateVerXMLBank(verein)) +
                               XmlTag("verbindungen").Nest(GenerateVerXMLVerb(verein)) +
                               XmlTag("funktionsinhaber").Nest(GenerateFktXMLListe(verein)) +
                               XmlTag("verein26liste").Nest(GenerateVer26BGB(verein));
    // The verein element sits inside kvqperspectives inside kvqdat, after XmlHeader.
    return XmlHeader() +
           XmlTag("kvqdat").Nest(XmlTag("kvqperspectives").Nest(XmlTag("verein").Nest(verein_)));
}

} // namespace ClubDocument
