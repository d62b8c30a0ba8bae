/*
 * Builds a later state of the sample login document by reading LoginDocument() as Latin-1 text and
 * applying a fixed series of text replacements. A sport entry and a function kind are inserted at
 * the head of their lists, and the first club's short name and bank record are swapped. One whole
 * person block is replaced, a function id is added to a list and an association id is changed.
 * Every edit matches exact text, including CRLF line ends and tab indentation, so any change to
 * LoginDocument() can break them.
 */
#include "intranet/sim/IntranetSimulator.h"

#include <QString>

// The sample's login document as a later download finds it: the first club (TSV Mühlbach) has
// a new short name and bank account, a new treasurer in place of the old one, a larger board
// and Leichtathletik in place of Tennis; the federation lists a new association and a new
// function kind (a program that has read the lists once keeps them). The second club is as
// before.

namespace {

// Replaces only the first occurrence of `from`. Where Q_ASSERT is active, a search text missing
// from the document stops the program, which shows at once that an edit no longer matches.
void replaceOnce(QString& text, const QString& from, const QString& to) {
    const qsizetype at = text.indexOf(from);
    Q_ASSERT(at >= 0);
    text.replace(at, from.size(), to);
}

} // namespace

QByteArray SampleFederation::LoginDocumentUpdate() {
    // Read as Latin-1 and written back as Latin-1 at the end; the accented letters used in the new
    // text all lie within Latin-1, so they survive the round trip.
    QString t = QString::fromLatin1(LoginDocument());
    // The anchors below include the line end, so they match only if the document uses CRLF after
    // these opening tags.
    const QString nl = QStringLiteral("\r\n");

    // Inserting right after the opening tag makes the new entry the first of the list.
    replaceOnce(t, "<kvqsportarten>" + nl,
                "<kvqsportarten>" + nl +
                    "\t\t<sportart><sparten_nr>8</sparten_nr><LangName>Ringerverband im KVQ "
                    "e.V.</LangName><Name>Ringen</Name><idobject>70</idobject></sportart>" +
                    nl);
    replaceOnce(t, "<FKT_ARTEN>" + nl,
                "<FKT_ARTEN>" + nl +
                    "\t\t<fktart><art>6</art><Bezeichnung>Sportwart(in)</Bezeichnung>"
                    "<idobject>7006</idobject></fktart>" +
                    nl);

    replaceOnce(t, QStringLiteral("<Kurzname>TSV Mühlbach</Kurzname>"),
                QStringLiteral("<Kurzname>TSV Mühlbach 1921</Kurzname>"));
    // The old idobject is part of the match, so only that bank record changes; its id changes
    // along with the account data.
    replaceOnce(t,
                QStringLiteral("<idobject>300101</idobject><KontoNr>12345678</KontoNr>"
                               "<BankName>Sparkasse Mühlbach-Süd</BankName>"),
                QStringLiteral("<idobject>300103</idobject><KontoNr>55667788</KontoNr>"
                               "<BankName>Raiffeisenbank Mühlbach-Nord</BankName>"));
    replaceOnce(t,
                QStringLiteral("<BankLeitZahl>76050101</BankLeitZahl><BIC>SSKNDE77XXX</BIC>"
                               "<IBAN>DE02760501010012345678</IBAN>"),
                QStringLiteral("<BankLeitZahl>76061482</BankLeitZahl><BIC>GENODEF1MBN</BIC>"
                               "<IBAN>DE12760614820055667788</IBAN>"));

    // the treasurer Käthe Schäfer leaves; Björn Weißenbäcker takes over
    const qsizetype old = t.indexOf(QStringLiteral("<idobject>200102</idobject>"));
    // Searching backwards from the old person's id finds the opening tag of the block that
    // encloses it.
    const qsizetype from = t.lastIndexOf(QStringLiteral("<person>"), old);
    // The 9 is the length of "</person>", so `to` points just past the closing tag and the range
    // [from, to) covers the whole block.
    const qsizetype to = t.indexOf(QStringLiteral("</person>"), old) + 9;
    // Six tabs are the indentation of the person tag; each child line gets one tab more, so the
    // new block lines up with its neighbours.
    const QString t6 = QStringLiteral("\t\t\t\t\t\t");
    t.replace(
        from, to - from,
        "<person>" + nl + t6 +
            QStringLiteral(
                "\t<idobject>200104</idobject><edvNr>900004</edvNr><Anrede>Herr</Anrede>"
                "<Titel></Titel><VorName>Björn</VorName><NachName>Weißenbäcker</NachName>"
                "<Geburtsname></Geburtsname><Geburtsdatum>08.11.1990</Geburtsdatum>"
                "<Sterbedatum></Sterbedatum>") +
            nl + t6 + "\t<verbindungen>" + nl + t6 +
            QStringLiteral("\t\t<verbindung><idobject>320501</idobject><verbindung_nr>7"
                           "</verbindung_nr><Verbindung>bjoern.weissenbaecker@mail.example"
                           "</Verbindung><Freigabe>1</Freigabe></verbindung>") +
            nl + t6 + "\t</verbindungen>" + nl + t6 + "\t<adressen>" + nl + t6 +
            QStringLiteral("\t\t<adressblock postanschrift=\"0\"><idobject>330501</idobject>"
                           "<adresse_nr>1</adresse_nr><adresse>Kirchgäßchen 2</adresse>"
                           "<PLZ>91234</PLZ><Ort>Mühlbach</Ort><AdrFreigabe>1</AdrFreigabe>"
                           "</adressblock>") +
            nl + t6 + "\t</adressen>" + nl + t6 + "\t<funktionen>" + nl + t6 +
            QStringLiteral("\t\t<funktion><idobject>400204</idobject><FunktionNr>3</FunktionNr>"
                           "<Funktionsart>Kassenwart(in)</Funktionsart><FunktionAnfang>01.02.2025"
                           "</FunktionAnfang><FunktionEnde></FunktionEnde><IBezeichnung>"
                           "Kassenwart</IBezeichnung></funktion>") +
            nl + t6 + "\t</funktionen>" + nl + t6 + "</person>");

    // Adds 7002 between the two existing entries, keeping the list in ascending order.
    replaceOnce(t, QStringLiteral("<verein26liste><fkt>7001</fkt><fkt>7003</fkt></verein26liste>"),
                QStringLiteral("<verein26liste><fkt>7001</fkt><fkt>7002</fkt><fkt>7003</fkt>"
                               "</verein26liste>"));
    // Moves the club from association 51 to association 28.
    replaceOnce(t, QStringLiteral("<verband><idobject>51</idobject></verband>"),
                QStringLiteral("<verband><idobject>28</idobject></verband>"));
    return t.toLatin1();
}
