/*
 * Builds the sample federation's documents, for the sample user and password, as ISO-8859-1 bytes
 * with CRLF line ends. The login document comes from a fixed text template whose two placeholders
 * get the user number and the password's hash. The census document is generated from nested tables
 * of clubs, sports blocks and birth years, with the current year as the census year. Two functions
 * give a third club that a test can splice into either document: its login record and its census
 * item. The census's perspective ids and op_ids match those of the login document's clubs.
 */
#include "core/Clock.h"
#include "core/Md5.h"
#include "intranet/sim/IntranetSimulator.h"

#include <QString>
#include <initializer_list>
#include <tuple>

// The sample federation of the intranet simulator: one user with two clubs. The documents are
// written here as text and served as ISO-8859-1 bytes, the way the intranet sends them.

namespace {

// The login document. Function kinds: 1 chair, 2 deputy, 3 treasurer, 4 secretary, 5 youth
// warden, 20 holder of the club's postal address, 502 intranet user. Communication kinds
// (verbindung_nr) and address kinds (adresse_nr) use the built-in kind numbers.
const char* const LoginTemplate =
    R"XML(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes" ?>
<kvqdat>
	<logininfo><benutzer>%USER%</benutzer><userMD5>%MD5%</userMD5><defaultperspective>100101</defaultperspective></logininfo>
	<kvqsportarten>
		<sportart><sparten_nr>0</sparten_nr><LangName>Gesamtverein</LangName><Name>Gesamtverein</Name><idobject>1</idobject></sportart>
		<sportart><sparten_nr>1</sparten_nr><LangName>Fußball-Verband im KVQ e.V.</LangName><Name>Fußball</Name><idobject>16</idobject></sportart>
		<sportart><sparten_nr>2</sparten_nr><LangName>Handball-Verband im KVQ e.V.</LangName><Name>Handball</Name><idobject>20</idobject></sportart>
		<sportart><sparten_nr>3</sparten_nr><LangName>Leichtathletik-Verband im KVQ e.V.</LangName><Name>Leichtathletik</Name><idobject>28</idobject></sportart>
		<sportart><sparten_nr>4</sparten_nr><LangName>Tennis-Verband im KVQ e.V.</LangName><Name>Tennis</Name><idobject>51</idobject></sportart>
		<sportart><sparten_nr>5</sparten_nr><LangName>Tischtennis-Verband im KVQ e.V.</LangName><Name>Tischtennis</Name><idobject>52</idobject></sportart>
		<sportart><sparten_nr>6</sparten_nr><LangName>Turnverband im KVQ e.V.</LangName><Name>Turnen</Name><idobject>54</idobject></sportart>
		<sportart><sparten_nr>7</sparten_nr><LangName>Schwimmverband im KVQ e.V.</LangName><Name>Schwimmen</Name><idobject>60</idobject></sportart>
	</kvqsportarten>
	<FKT_ARTEN>
		<fktart><art>1</art><Bezeichnung>Vorsitzende(r)</Bezeichnung><idobject>7001</idobject></fktart>
		<fktart><art>2</art><Bezeichnung>Stellvertretende(r) Vorsitzende(r)</Bezeichnung><idobject>7002</idobject></fktart>
		<fktart><art>3</art><Bezeichnung>Kassenwart(in)</Bezeichnung><idobject>7003</idobject></fktart>
		<fktart><art>4</art><Bezeichnung>Schriftführer(in)</Bezeichnung><idobject>7004</idobject></fktart>
		<fktart><art>5</art><Bezeichnung>Jugendwart(in)</Bezeichnung><idobject>7005</idobject></fktart>
		<fktart><art>20</art><Bezeichnung>Postanschrift des Vereins</Bezeichnung><idobject>7020</idobject></fktart>
		<fktart><art>502</art><Bezeichnung>Intranet-Nutzer</Bezeichnung><idobject>7502</idobject></fktart>
	</FKT_ARTEN>
	<kvqperspectives>
		<perspective>
			<verein>
				<idobject>100101</idobject><op_id>4711</op_id><kennzeichen>v</kennzeichen><GruendungsDatum>1921-05-01</GruendungsDatum>
				<Kurzname>TSV Mühlbach</Kurzname><Name>Turn- und Sportverein Mühlbach 1921 e.V.</Name><E_V>1</E_V><MitgliedStatus>1</MitgliedStatus><Sitz>Mühlbach</Sitz>
				<konten>
					<kontoblock><idobject>300101</idobject><KontoNr>12345678</KontoNr><BankName>Sparkasse Mühlbach-Süd</BankName><KontoInhaber>TSV Mühlbach 1921 e.V.</KontoInhaber><BankLeitZahl>76050101</BankLeitZahl><BIC>SSKNDE77XXX</BIC><IBAN>DE02760501010012345678</IBAN></kontoblock>
				</konten>
				<Freistellungen>
					<Freistellung><idobject>310101</idobject><Bis>2024</Bis><FStellungsDatum>15.03.2025</FStellungsDatum><FinanzAmt>Finanzamt Mühlbach</FinanzAmt><GemeinNuetzNr>241/123/45678</GemeinNuetzNr><GemeinNuetzigkeit>Förderung des Sports</GemeinNuetzigkeit><GueltigkeitsDatum>31.12.2029</GueltigkeitsDatum><AusstellungsDatum>15.03.2025</AusstellungsDatum><Von>2022</Von></Freistellung>
				</Freistellungen>
				<verbindungen>
					<verbindung><idobject>320101</idobject><verbindung_nr>7</verbindung_nr><Verbindung>info@tsv-muehlbach.example</Verbindung><Freigabe>1</Freigabe></verbindung>
					<verbindung><idobject>320102</idobject><verbindung_nr>9</verbindung_nr><Verbindung>www.tsv-muehlbach.example</Verbindung><Freigabe>1</Freigabe></verbindung>
					<verbindung><idobject>320103</idobject><verbindung_nr>1</verbindung_nr><Verbindung>09123 45678</Verbindung><Freigabe>0</Freigabe></verbindung>
				</verbindungen>
				<adressen>
					<adressblock postanschrift="0"><idobject>330101</idobject><adresse_nr>1</adresse_nr><adresse>Am Sportplatz 3</adresse><PLZ>91234</PLZ><Ort>Mühlbach</Ort><AdrFreigabe>1</AdrFreigabe></adressblock>
					<adressblock postanschrift="1"><idobject>330102</idobject><adresse_nr>1</adresse_nr><adresse>Lindenstraße 7</adresse><PLZ>91234</PLZ><Ort>Mühlbach</Ort><AdrFreigabe>1</AdrFreigabe></adressblock>
				</adressen>
				<funktionsinhaber>
					<person>
						<idobject>200101</idobject><edvNr>900001</edvNr><Anrede>Herr</Anrede><Titel>Dr.</Titel><VorName>Jürgen</VorName><NachName>Größer</NachName><Geburtsname></Geburtsname><Geburtsdatum>12.04.1961</Geburtsdatum><Sterbedatum></Sterbedatum>
						<verbindungen>
							<verbindung><idobject>320201</idobject><verbindung_nr>7</verbindung_nr><Verbindung>j.groesser@mail.example</Verbindung><Freigabe>1</Freigabe></verbindung>
							<verbindung><idobject>320202</idobject><verbindung_nr>5</verbindung_nr><Verbindung>0171 2345678</Verbindung><Freigabe>0</Freigabe></verbindung>
						</verbindungen>
						<adressen>
							<adressblock postanschrift="0"><idobject>330201</idobject><adresse_nr>1</adresse_nr><adresse>Lindenstraße 7</adresse><PLZ>91234</PLZ><Ort>Mühlbach</Ort><AdrFreigabe>0</AdrFreigabe></adressblock>
						</adressen>
						<funktionen>
							<funktion><idobject>400101</idobject><FunktionNr>1</FunktionNr><Funktionsart>Vorsitzende(r)</Funktionsart><FunktionAnfang>01.01.2019</FunktionAnfang><FunktionEnde></FunktionEnde><IBezeichnung>1. Vorsitzender</IBezeichnung></funktion>
							<funktion><idobject>400102</idobject><FunktionNr>20</FunktionNr><Funktionsart>Postanschrift des Vereins</Funktionsart><FunktionAnfang>01.01.2019</FunktionAnfang><FunktionEnde></FunktionEnde><IBezeichnung>Postanschrift</IBezeichnung></funktion>
							<funktion><idobject>400103</idobject><FunktionNr>502</FunktionNr><Funktionsart>Intranet-Nutzer</Funktionsart><FunktionAnfang>01.01.2020</FunktionAnfang><FunktionEnde></FunktionEnde><IBezeichnung>Zugang zum Intranet</IBezeichnung></funktion>
						</funktionen>
					</person>
					<person>
						<idobject>200102</idobject><edvNr>900002</edvNr><Anrede>Frau</Anrede><Titel></Titel><VorName>Käthe</VorName><NachName>Schäfer</NachName><Geburtsname>Müller</Geburtsname><Geburtsdatum>03.09.1975</Geburtsdatum><Sterbedatum></Sterbedatum>
						<verbindungen>
							<verbindung><idobject>320301</idobject><verbindung_nr>7</verbindung_nr><Verbindung>kaethe.schaefer@mail.example</Verbindung><Freigabe>1</Freigabe></verbindung>
						</verbindungen>
						<adressen>
							<adressblock postanschrift="0"><idobject>330301</idobject><adresse_nr>1</adresse_nr><adresse>Mühlenweg 12</adresse><PLZ>91234</PLZ><Ort>Mühlbach</Ort><AdrFreigabe>1</AdrFreigabe></adressblock>
						</adressen>
						<funktionen>
							<funktion><idobject>400201</idobject><FunktionNr>3</FunktionNr><Funktionsart>Kassenwart(in)</Funktionsart><FunktionAnfang>15.03.2021</FunktionAnfang><FunktionEnde></FunktionEnde><IBezeichnung>Kassenwartin</IBezeichnung></funktion>
							<funktion><idobject>400202</idobject><FunktionNr>2</FunktionNr><Funktionsart>Stellvertretende(r) Vorsitzende(r)</Funktionsart><FunktionAnfang>01.01.2015</FunktionAnfang><FunktionEnde>31.12.2020</FunktionEnde><IBezeichnung>2. Vorsitzende</IBezeichnung></funktion>
						</funktionen>
					</person>
				</funktionsinhaber>
				<verein26liste><fkt>7001</fkt><fkt>7003</fkt></verein26liste>
			</verein>
			<verbaende>
				<verband><idobject>16</idobject></verband>
				<verband><idobject>54</idobject></verband>
				<verband><idobject>51</idobject></verband>
			</verbaende>
		</perspective>
		<perspective>
			<verein>
				<idobject>100102</idobject><op_id>4712</op_id><kennzeichen>v</kennzeichen><GruendungsDatum>1974-09-15</GruendungsDatum>
				<Kurzname>SV Großenbrück</Kurzname><Name>Schwimmverein Großenbrück e.V.</Name><E_V>1</E_V><MitgliedStatus>3</MitgliedStatus><Sitz>Großenbrück</Sitz>
				<konten>
					<kontoblock><idobject>300102</idobject><KontoNr>7654321</KontoNr><BankName>Volksbank Großenbrück</BankName><KontoInhaber>Schwimmverein Großenbrück e.V.</KontoInhaber><BankLeitZahl>76069559</BankLeitZahl><BIC>GENODEF1GBR</BIC><IBAN>DE44760695590007654321</IBAN></kontoblock>
				</konten>
				<Freistellungen>
					<Freistellung><idobject>310102</idobject><Bis>2023</Bis><FStellungsDatum>02.11.2024</FStellungsDatum><FinanzAmt>Finanzamt Großenbrück</FinanzAmt><GemeinNuetzNr>238/987/65432</GemeinNuetzNr><GemeinNuetzigkeit>Förderung des Sports und der Jugendhilfe</GemeinNuetzigkeit><GueltigkeitsDatum>31.12.2028</GueltigkeitsDatum><AusstellungsDatum>02.11.2024</AusstellungsDatum><Von>2021</Von></Freistellung>
				</Freistellungen>
				<verbindungen>
					<verbindung><idobject>320111</idobject><verbindung_nr>7</verbindung_nr><Verbindung>vorstand@sv-grossenbrueck.example</Verbindung><Freigabe>1</Freigabe></verbindung>
				</verbindungen>
				<adressen>
					<adressblock><idobject>330111</idobject><adresse_nr>1</adresse_nr><adresse>Badstraße 1</adresse><PLZ>91300</PLZ><Ort>Großenbrück</Ort><AdrFreigabe>1</AdrFreigabe></adressblock>
				</adressen>
				<funktionsinhaber>
					<person>
						<idobject>200103</idobject><edvNr>900003</edvNr><Anrede>Herr</Anrede><Titel></Titel><VorName>Özgür</VorName><NachName>Weiß</NachName><Geburtsname></Geburtsname><Geburtsdatum>27.02.1983</Geburtsdatum><Sterbedatum></Sterbedatum>
						<verbindungen>
							<verbindung><idobject>320401</idobject><verbindung_nr>1</verbindung_nr><Verbindung>09130 1122</Verbindung><Freigabe>1</Freigabe></verbindung>
						</verbindungen>
						<adressen>
							<adressblock postanschrift="0"><idobject>330401</idobject><adresse_nr>1</adresse_nr><adresse>Seeufer 4</adresse><PLZ>91300</PLZ><Ort>Großenbrück</Ort><AdrFreigabe>1</AdrFreigabe></adressblock>
						</adressen>
						<funktionen>
							<funktion><idobject>400301</idobject><FunktionNr>1</FunktionNr><Funktionsart>Vorsitzende(r)</Funktionsart><FunktionAnfang>01.04.2022</FunktionAnfang><FunktionEnde></FunktionEnde><IBezeichnung>Vorsitzender</IBezeichnung></funktion>
							<funktion><idobject>400302</idobject><FunktionNr>20</FunktionNr><Funktionsart>Postanschrift des Vereins</Funktionsart><FunktionAnfang>01.04.2022</FunktionAnfang><FunktionEnde></FunktionEnde><IBezeichnung>Postanschrift</IBezeichnung></funktion>
						</funktionen>
					</person>
					<person>
						<idobject>200101</idobject><edvNr>900001</edvNr><Anrede>Herr</Anrede><Titel>Dr.</Titel><VorName>Jürgen</VorName><NachName>Größer</NachName><Geburtsname></Geburtsname><Geburtsdatum>12.04.1961</Geburtsdatum><Sterbedatum></Sterbedatum>
						<verbindungen></verbindungen>
						<adressen></adressen>
						<funktionen>
							<funktion><idobject>400303</idobject><FunktionNr>502</FunktionNr><Funktionsart>Intranet-Nutzer</Funktionsart><FunktionAnfang>01.01.2023</FunktionAnfang><FunktionEnde></FunktionEnde><IBezeichnung>Zugang zum Intranet</IBezeichnung></funktion>
						</funktionen>
					</person>
				</funktionsinhaber>
				<verein26liste><fkt>7001</fkt></verein26liste>
			</verein>
			<verbaende>
				<verband><idobject>60</idobject></verband>
				<verband><idobject>54</idobject></verband>
			</verbaende>
		</perspective>
	</kvqperspectives>
</kvqdat>
)XML";

// One birth year of a sports block with its counts of active men and women. The order is jahr,
// mann, frau, so {1983, 3, 4} means 3 men and 4 women; the output writes aktiv_frau 4 before
// aktiv_mann 3.
struct Jahrgang {
    int jahr;
    int mann;
    int frau;
};

// A sports block of a club's census. idobject and spartenNr are the sport's idobject and
// sparten_nr in the login document's kvqsportarten: Fußball is 16 and 1, and the whole club is 1
// and 0.
struct Block {
    int idobject;
    const char* name;
    int spartenNr;
    // Holds only a view of the braced list's elements. Its backing array lives as long as the
    // named Perspective whose initialisation created it.
    std::initializer_list<Jahrgang> jahrgaenge;
};

// One club in the census: its idobject (written as the perspective's attribute) and the op_id it
// has in the login document.
struct Perspective {
    int idobject;
    int opId;
    std::initializer_list<Block> blocks;
};

// The census of both clubs. The later census (a second download) changes the second club:
// other counts, a new birth year, athletics instead of gymnastics.
QString censusText(bool later) {
    // Read once, so every Bestand in this document has the same ErfassungsJahr.
    const int year = Clock::currentYear();
    // Named variables, so the nested lists live as long as the function runs.
    const Perspective zweiterVereinFrueher{
        100102,
        4712,
        {{1, "Gesamtverein", 0, {{1983, 3, 4}, {2001, 5, 6}, {2012, 8, 9}}},
         {60, "Schwimmen", 7, {{1983, 3, 4}, {2001, 5, 5}, {2012, 8, 9}}},
         {54, "Turnen", 6, {{2012, 2, 3}}}}};
    // Against the earlier state: other counts in 1983 and 2001, the new birth year 2015 in the
    // whole club, and athletics (28, sparten_nr 3) in place of gymnastics (54).
    const Perspective zweiterVereinSpaeter{
        100102,
        4712,
        {{1, "Gesamtverein", 0, {{1983, 3, 5}, {2001, 6, 6}, {2012, 8, 9}, {2015, 4, 2}}},
         {60, "Schwimmen", 7, {{1983, 3, 5}, {2001, 6, 6}, {2012, 8, 9}}},
         {28, "Leichtathletik", 3, {{2015, 4, 2}}}}};
    // A reference, so the chosen variable's nested lists stay owned by that named object.
    const Perspective& zweiterVerein = later ? zweiterVereinSpaeter : zweiterVereinFrueher;
    // Copying a Perspective copies only the initializer_list views, not their elements. The
    // entries here still point at arrays that the named variables above keep alive, so those
    // variables must outlive this array.
    const Perspective clubs[] = {
        {100101,
         4711,
         {{1,
           "Gesamtverein",
           0,
           {{1958, 4, 3}, {1975, 6, 5}, {1990, 9, 4}, {2008, 12, 7}, {2014, 15, 11}}},
          {16, "Fußball", 1, {{1990, 7, 1}, {2008, 10, 2}, {2014, 12, 3}}},
          {54, "Turnen", 6, {{1958, 4, 3}, {1975, 2, 5}, {2014, 3, 8}}},
          {51, "Tennis", 4, {{1975, 4, 2}, {1990, 2, 3}}}}},
        zweiterVerein,
    };
    // Every line ends in CR LF, like the login document after its conversion.
    const QString nl = QStringLiteral("\r\n");
    // The declaration names ISO-8859-1, which matches the toLatin1() conversion in the callers.
    QString t =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>") + nl +
        "<kvqdat>" + nl + "\t<kvqperspectives>" + nl;
    // One perspective per club, first club first. Here the club's id is an attribute, whereas the
    // login document writes it as a child element.
    for (const Perspective& p : clubs) {
        t += QStringLiteral("\t\t<perspective idobject=\"%1\">").arg(p.idobject) + nl +
             "\t\t\t<sportarten>" + nl;
        // Blocks are written in list order: the whole club first, then each sport.
        for (const Block& b : p.blocks) {
            t += QStringLiteral("\t\t\t\t<sartblock><idobject>%1</idobject><Name>%2</Name>"
                                "<sparten_nr>%3</sparten_nr>")
                     .arg(b.idobject)
                     .arg(QString::fromUtf8(b.name))
                     .arg(b.spartenNr) +
                 nl + "\t\t\t\t\t<bestandliste>" + nl;
            // One Bestand per birth year. The passive counts are always empty elements.
            for (const Jahrgang& j : b.jahrgaenge)
                t += QStringLiteral("\t\t\t\t\t\t<Bestand><ErfassungsJahr>%1</ErfassungsJahr>"
                                    "<jahrgang>%2</jahrgang><aktiv_frau>%3</aktiv_frau>"
                                    "<aktiv_mann>%4</aktiv_mann><passiv_frau/><passiv_mann/>"
                                    "</Bestand>")
                         .arg(year)
                         .arg(j.jahr)
                         .arg(j.frau)
                         .arg(j.mann) +
                     nl;
            // Closes the block. The next block or the end of sportarten follows on a new line.
            t += "\t\t\t\t\t</bestandliste>" + nl + "\t\t\t\t</sartblock>" + nl;
        }
        // The closing part names the club's op_id and the sample user number as benutzer. It does
        // not use a user from a data folder.
        t += "\t\t\t</sportarten>" + nl +
             QStringLiteral("\t\t\t<kennzeichen>s</kennzeichen><op_id>%1</op_id>"
                            "<benutzer>%2</benutzer>")
                 .arg(p.opId)
                 .arg(QString::fromLatin1(SampleFederation::User)) +
             nl + "\t\t</perspective>" + nl;
    }
    // Only the two clubs above are written; NewClubCensus is added by whoever splices it in.
    t += "\t</kvqperspectives>" + nl + "</kvqdat>" + nl;
    return t;
}

} // namespace

// Builds the login document from LoginTemplate. The result is the same on every call.
QByteArray SampleFederation::LoginDocument() {
    // The template holds non-ASCII characters (ü, ß, Ö) in the source's UTF-8, so it is read as
    // UTF-8 before it is re-encoded.
    QString t = QString::fromUtf8(LoginTemplate);
    // Replaces every occurrence of %USER%; the template has one, in logininfo's benutzer.
    t.replace("%USER%", QString::fromLatin1(User));
    // The userMD5 element gets the hex MD5 of the password, which is the hash the simulator
    // compares login responses against.
    t.replace("%MD5%", md5hex(QByteArray(Password)));
    // Converts each line end, inside the template and at its end, to CR LF.
    t.replace("\n", "\r\n");
    // Every character of the template is in ISO-8859-1, so each becomes one byte, as the XML
    // declaration announces.
    return t.toLatin1();
}

// The census for the first download: the second club in its earlier state.
QByteArray SampleFederation::CensusDocument() {
    return censusText(false).toLatin1();
}

// The same census but for the second club, which takes its later state; the first club is
// unchanged.
QByteArray SampleFederation::LaterCensusDocument() {
    return censusText(true).toLatin1();
}

// Returns a bare perspective item without an XML declaration, indented two tabs so that it fits
// inside an existing kvqperspectives.
QByteArray SampleFederation::NewClubRecord() {
    const QString nl = QStringLiteral("\r\n");
    // The club has no accounts, exemptions, contacts, addresses or office holders, and its one
    // association is gymnastics (54).
    const QString t =
        "\t\t<perspective>" + nl + "\t\t\t<verein>" + nl +
        "\t\t\t\t<idobject>100199</idobject><op_id>4799</op_id><kennzeichen>v</kennzeichen>"
        "<GruendungsDatum>1908-06-01</GruendungsDatum>" +
        nl +
        QStringLiteral("\t\t\t\t<Kurzname>TV Neudorf</Kurzname><Name>Turnverein Neudorf "
                       "1908 e.V.</Name><E_V>1</E_V><MitgliedStatus>1</MitgliedStatus>"
                       "<Sitz>Neudorf</Sitz>") +
        nl +
        "\t\t\t\t<konten></konten><Freistellungen></Freistellungen><verbindungen>"
        "</verbindungen><adressen></adressen><funktionsinhaber></funktionsinhaber>"
        "<verein26liste></verein26liste>" +
        nl + "\t\t\t</verein>" + nl +
        "\t\t\t<verbaende><verband><idobject>54</idobject></verband></verbaende>" + nl +
        "\t\t</perspective>" + nl;
    // All the text is ASCII, so the Latin-1 bytes equal the characters.
    return t.toLatin1();
}

// A census perspective item for club 100199 with op_id 4799, the same as in NewClubRecord, meant
// to go inside a census document's kvqperspectives.
QByteArray SampleFederation::NewClubCensus() {
    const QString nl = QStringLiteral("\r\n");
    // As in censusText, the id is an attribute of the perspective, with no XML declaration before
    // it.
    QString t = "\t\t<perspective idobject=\"100199\">" + nl + "\t\t\t<sportarten>" + nl;
    // Two blocks: the whole club (1, sparten_nr 0) and gymnastics (54, sparten_nr 6).
    for (const auto& [idobject, name, sparte] :
         {std::tuple{1, "Gesamtverein", 0}, std::tuple{54, "Turnen", 6}}) {
        // Both names are ASCII, so reading them as Latin-1 gives the same text as UTF-8 would.
        // Unlike censusText, the block's contents stay on its one line.
        t += QStringLiteral("\t\t\t\t<sartblock><idobject>%1</idobject><Name>%2</Name>"
                            "<sparten_nr>%3</sparten_nr><bestandliste>")
                 .arg(idobject)
                 .arg(QString::fromLatin1(name))
                 .arg(sparte);
        // The birth years 1980 and 2010, each with 7 active women and 9 active men. Each block
        // therefore counts 14 women and 18 men.
        for (const int jahrgang : {1980, 2010})
            t += QStringLiteral("<Bestand><ErfassungsJahr>%1</ErfassungsJahr><jahrgang>%2"
                                "</jahrgang><aktiv_frau>7</aktiv_frau><aktiv_mann>9</aktiv_mann>"
                                "<passiv_frau/><passiv_mann/></Bestand>")
                     .arg(Clock::currentYear())
                     .arg(jahrgang);
        // Only the block's end is followed by a line end.
        t += "</bestandliste></sartblock>" + nl;
    }
    // The same closing as in censusText: kennzeichen s, the club's op_id and the sample user.
    t += "\t\t\t</sportarten>" + nl +
         QStringLiteral("\t\t\t<kennzeichen>s</kennzeichen><op_id>4799</op_id>"
                        "<benutzer>%1</benutzer>")
             .arg(QString::fromLatin1(SampleFederation::User)) +
         nl + "\t\t</perspective>" + nl;
    // Encoded like the other documents, so it can be spliced into them byte for byte.
    return t.toLatin1();
}
