#include "app/ZelvorMain.h"
#include "core/XmlTree.h"
#include "db/Sql.h"
#include "intranet/LoginDatRead.h"
#include "ui/EventPump.h"
#include "ui/ProgressDialog.h"
#include "ui/Prompt.h"

#include <QLabel>

// One club record of the login document: the club row, its association memberships, bank
// account, tax exemption, links and addresses, its officials with their functions and its
// board under § 26 BGB.
//
// A club or person whose row could not be written gets nothing written under it: its
// dependent rows would otherwise land under the id 0.

using namespace LoginDat;

void ZelvorMain::ProcVerein(const XmlNode& perspective) {
    const XmlNode& verein = perspective["verein"];
    const QString kurzname = verein["Kurzname"].GetText();

    WithProgressDialog progress;
    CtrlLayoutProgress(progress, QStringLiteral("Vereinsdaten Importieren"));
    progress.StatusTxt->setText("Vereinsdaten für " + kurzname + " speichern");
    progress.Step(0, 100);
    progress.OpenMain();
    EventPump::Run();

    const int club = ProcVereinAllg(verein);
    progress.Step(20, 100);
    if (club != 0) {
        ProcVerbaende(perspective["verbaende"], club);
        ProcKonten(verein["konten"]["kontoblock"], club);
        progress.Step(21, 100);
        ProcFreistellungen(verein["Freistellungen"]["Freistellung"], club);
        progress.Step(22, 100);
        ProcVerbindungen(verein["verbindungen"], club, 0);
        progress.Step(23, 100);
        ProcAdressen(verein["adressen"], club, 0);
        progress.Step(24, 100);
        progress.Step(30, 100);
        ProcPerson(verein["funktionsinhaber"], club);
        progress.Step(80, 100);
        ProcV26BGB(verein["verein26liste"], club);
        progress.Step(99, 100);
    }
    LoadPerspektive();
    progress.hide();
}

int ZelvorMain::ProcVereinAllg(const XmlNode& verein) {
    const QString idobject = verein["idobject"].GetText();
    ClearVereinByIdobject(ReadNumber(idobject));
    return SaveVereinAllg(verein["op_id"].GetText(), verein["kennzeichen"].GetText(),
                          verein["GruendungsDatum"].GetText().left(4), verein["Kurzname"].GetText(),
                          verein["Name"].GetText(), MapEV(verein["E_V"].GetText()),
                          MapMStatus(verein["MitgliedStatus"].GetText()), idobject,
                          verein["Sitz"].GetText());
}

int ZelvorMain::SaveVereinAllg(const QString& op_id, const QString& kennzeichen,
                               const QString& GJAHR, const QString& Kurzname, const QString& Name,
                               const QString& E_V, const QString& MSTATUS, const QString& idobject,
                               const QString& Sitz) {
    try {
        // the status is stored as text: its names are ours (UTF-8), the numbers it keeps as
        // sent are plain digits
        Sql sql;
        InsertRow(sql, QStringLiteral("VEREIN"),
                  {Sent("OP_ID", op_id), Sent("KENNZEICHEN", kennzeichen), Sent("GJAHR", GJAHR),
                   Val("KURZNAME", Kurzname), Val("NAME", Name), Sent("E_V", E_V),
                   Val("MSTATUS", MSTATUS), Sent("idobject", idobject), Val("SITZ", Sitz)});
        return int(sql.GetInsertedId());
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SaveVereinAllg " + e.text() + "]");
        return 0;
    }
}

void ZelvorMain::ProcVerbaende(const XmlNode& verbaende, int verein) {
    for (const XmlNode* item : verbaende.Elements())
        SaveVereinFachverband((*item)["idobject"].GetText(), verein);
}

void ZelvorMain::SaveVereinFachverband(const QString& idobject, int verein) {
    int verband = 0;
    {
        Sql sql;
        if (sql.Execute(QStringLiteral("select ID from FACHVERBAND where idobject = ?"),
                        {idobject}) &&
            sql.Fetch())
            verband = sql[0].toInt();
    }
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("VereinFachverbandZuordnung"),
                  {Val("Verein_ID", verein), Val("Fachverband_ID", verband)});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SaveVereinFachverband " + e.text() + "]");
    }
}

void ZelvorMain::ProcKonten(const XmlNode& kontoblock, int verein) {
    SaveBankVerbind(kontoblock["idobject"].GetText(), kontoblock["KontoNr"].GetText(),
                    kontoblock["BankName"].GetText(), kontoblock["KontoInhaber"].GetText(),
                    kontoblock["BankLeitZahl"].GetText(), verein, kontoblock["BIC"].GetText(),
                    kontoblock["IBAN"].GetText());
}

void ZelvorMain::SaveBankVerbind(const QString& idobject, const QString& KontoNr,
                                 const QString& BankName, const QString& KontoInhaber,
                                 const QString& BLZ, int verein, const QString& BIC,
                                 const QString& IBAN) {
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("BANKVERBINDUNG"),
                  {Sent("idobject", idobject), Sent("KontoNr", KontoNr), Val("BankName", BankName),
                   Val("KontoInhaber", KontoInhaber), Sent("BLZ", BLZ), Val("Verein_ID", verein),
                   Sent("BIC", BIC), Sent("IBAN", IBAN)});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SaveBankVerbind " + e.text() + "]");
    }
}

void ZelvorMain::ProcFreistellungen(const XmlNode& freistellung, int verein) {
    const XmlNode& f = freistellung;
    SaveFreisetellung(f["idobject"].GetText(), f["Bis"].GetText(),
                      ReadDate(f["FStellungsDatum"].GetText()), f["FinanzAmt"].GetText(),
                      f["GemeinNuetzNr"].GetText(), f["GemeinNuetzigkeit"].GetText(),
                      ReadDate(f["GueltigkeitsDatum"].GetText()),
                      ReadDate(f["AusstellungsDatum"].GetText()), f["Von"].GetText(), verein);
}

void ZelvorMain::SaveFreisetellung(const QString& idobject, const QString& Bis,
                                   const QDate& FStellungsDatum, const QString& FinanzAmt,
                                   const QString& GemeinNuetzNr, const QString& GemeinNuetzigkeit,
                                   const QDate& GueltigkeitsDatum, const QDate& AusstellungsDatum,
                                   const QString& Von, int verein) {
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("FREISTELLUNG"),
                  {Sent("idobject", idobject), Sent("BIS", Bis),
                   Val("FStellungsDatum", FStellungsDatum), Val("FinanzAmt", FinanzAmt),
                   Sent("GemeinNuetzNr", GemeinNuetzNr),
                   Val("Gueltigkeitssdatum", GueltigkeitsDatum), Val("FB_Art", GemeinNuetzigkeit),
                   Val("Ausstellungsdatum", AusstellungsDatum), Sent("VON", Von),
                   Val("Verein_ID", verein)});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SaveFreisetellung " + e.text() + "]");
    }
}

void ZelvorMain::ProcVerbindungen(const XmlNode& verbindungen, int owner, int istPerson) {
    for (const XmlNode* item : verbindungen.Elements()) {
        const XmlNode& v = *item;
        SaveVerbindung(v["idobject"].GetText(), v["verbindung_nr"].GetText(),
                       v["Verbindung"].GetText(), MapFreigabe(v["Freigabe"].GetText()), owner,
                       istPerson);
    }
}

void ZelvorMain::SaveVerbindung(const QString& idobject, const QString& art,
                                const QString& Verbindung, const QString& Freigabe, int owner,
                                int istPerson) {
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("VERBINDUNG"),
                  {Sent("idobject", idobject), Sent("Verbindung_Art_ID", art),
                   Sent("VerbindungStr", Verbindung), Sent("v_freigabe", Freigabe),
                   Val("VerbPerson_ID", owner), Val("IstPerson", istPerson)});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SaveVerbindung " + e.text() + "]");
    }
}

void ZelvorMain::ProcAdressen(const XmlNode& adressen, int owner, int istPerson) {
    for (const XmlNode* item : adressen.Elements()) {
        const XmlNode& a = *item;
        const QString post = a.Attr(QStringLiteral("postanschrift"));
        if (!post.isEmpty() && post != QLatin1String("0"))
            continue;
        SaveAdresse(a["idobject"].GetText(), a["adresse_nr"].GetText(), a["adresse"].GetText(),
                    a["PLZ"].GetText(), a["Ort"].GetText(),
                    MapAdrFreigabe(a["AdrFreigabe"].GetText()), istPerson, owner);
    }
}

void ZelvorMain::SaveAdresse(const QString& idobject, const QString& art, const QString& adresse,
                             const QString& PLZ, const QString& Ort, const QString& freigabe,
                             int istPerson, int owner) {
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("ADRESSE"),
                  {Sent("idobject", idobject), Sent("Adresse_Art_ID", art), Val("STRASSE", adresse),
                   Sent("PLZ", PLZ), Val("Ort", Ort), Sent("freigabe", freigabe),
                   Val("IstPerson", istPerson), Val("AdrPerson_ID", owner)});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SaveAdresse " + e.text() + "]");
    }
}

void ZelvorMain::ProcPerson(const XmlNode& funktionsinhaber, int verein) {
    for (const XmlNode* item : funktionsinhaber.Elements()) {
        const XmlNode& p = *item;
        const QString idobject = p["idobject"].GetText();
        // An official without a federation id is always a new person: matching on the empty
        // id would take any person without one, such as an imported member.
        int person = 0;
        if (!idobject.isEmpty()) {
            Sql sql;
            if (sql.Execute(QStringLiteral("select id from PERSON where idobject = ? limit 1"),
                            {idobject}) &&
                sql.Fetch())
                person = sql[0].toInt();
        }
        if (person == 0) {
            person = SavePerson(verein, QStringLiteral("p"), p["Anrede"].GetText(),
                                ReadDate(p["Geburtsdatum"].GetText()),
                                ReadDate(p["Sterbedatum"].GetText()), p["NachName"].GetText(),
                                p["Geburtsname"].GetText(), p["VorName"].GetText(),
                                p["Titel"].GetText(), 0, p["edvNr"].GetText(), idobject);
            if (person == 0)
                continue;
            ProcVerbindungen(p["verbindungen"], person, 1);
            ProcAdressen(p["adressen"], person, 1);
        } else {
            SavePers_Ver(person, verein);
        }
        ProcFunktionen(p["funktionen"], person, verein);
    }
}

int ZelvorMain::SavePerson(int verein, const QString& kennzeichen, const QString& Anrede,
                           const QDate& Geburtsdatum, const QDate& Sterbedatum,
                           const QString& NachName, const QString& Geburtsname,
                           const QString& VorName, const QString& Titel, int MitgliedArt,
                           const QString& edvNr, const QString& idobject) {
    int person = 0;
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("PERSON"),
                  {Val("Verein_ID", verein), Sent("kennzeichen", kennzeichen),
                   Sent("anrede", Anrede), Val("GeburtsDatum", Geburtsdatum),
                   Val("SterbeDatum", Sterbedatum), Val("NachName", NachName),
                   Val("GeburtsName", Geburtsname), Val("VorName", VorName), Val("Titel", Titel),
                   Sent("Geschlecht", Anrede), Val("MitgliedArt", MitgliedArt),
                   Sent("op_id", edvNr), Sent("idobject", idobject)});
        person = int(sql.GetInsertedId());
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SavePerson " + e.text() + "]");
        return 0;
    }
    SavePers_Ver(person, verein);
    return person;
}

void ZelvorMain::SavePers_Ver(int person, int verein) {
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("PERSON_VEREIN"),
                  {Val("Person_ID", person), Val("Verein_ID", verein)});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SavePers_Ver " + e.text() + "]");
    }
}

void ZelvorMain::ProcFunktionen(const XmlNode& funktionen, int person, int verein) {
    for (const XmlNode* item : funktionen.Elements()) {
        const XmlNode& f = *item;
        SaveFunktionVerbindung(ReadDate(f["FunktionAnfang"].GetText()),
                               ReadDate(f["FunktionEnde"].GetText()), f["FunktionNr"].GetText(),
                               verein, person, f["IBezeichnung"].GetText(),
                               f["idobject"].GetText());
    }
}

void ZelvorMain::SaveFunktionVerbindung(const QDate& Beginn, const QDate& Ende,
                                        const QString& FunktionNr, int verein, int person,
                                        const QString& IBezeichnung, const QString& idobject) {
    try {
        Sql sql;
        InsertRow(sql, QStringLiteral("FUNKTION_VERBINDUNG"),
                  {Val("Beginn", Beginn), Val("Ende", Ende), Sent("Funktion_ID", FunktionNr),
                   Val("FunktionsGeber_ID", verein), Val("FunktionsNehmer_ID", person),
                   Val("IBezeichnung", IBezeichnung), Sent("idobject", idobject)});
    } catch (const SqlExc& e) {
        Prompt::Exclamation("ZelvorMain::SaveFunktionVerbindung " + e.text() + "]");
    }
}

void ZelvorMain::ProcV26BGB(const XmlNode& verein26liste, int verein) {
    const QList<const XmlNode*> items = verein26liste.Elements();
    if (items.isEmpty())
        return;
    try {
        Sql().Delete(QStringLiteral("VereinBGB26"), QStringLiteral("Organisation = ?"), {verein});
        for (const XmlNode* item : items) {
            int art = 0;
            {
                Sql sql;
                if (sql.Execute(QStringLiteral("select Art from FUNKTION where idobject = ?"),
                                {item->GetText()}) &&
                    sql.Fetch())
                    art = sql[0].toInt();
            }
            if (art == 0)
                continue;
            Sql().Insert(QStringLiteral("VereinBGB26"),
                         {{"Organisation", verein}, {"Funktion", art}});
        }
    } catch (const SqlExc& e) {
        Prompt::Exclamation("[ZelvorMain::ProcV26BGB " + e.text() + "]");
    }
}
