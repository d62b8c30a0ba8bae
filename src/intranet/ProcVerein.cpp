/*
 * Each ZelvorMain method here passes its arguments unchanged and in the same order to the method
 * of the same name on LoginDoc. Those that return an int give back LoginDoc's value as it is. None
 * of them keeps state of its own, so whatever the window class calls acts on the same reader.
 * Every argument is positional, and several methods mix ints, strings and dates whose order
 * differs from method to method, so a caller must keep to each signature exactly.
 */
#include "app/ZelvorMain.h"
#include "core/intranet/LoginDocument.h"

// One club record of the login document: fronts of the reader (core/intranet/LoginDocument).

void ZelvorMain::ProcVerein(const XmlNode& perspective) {
    LoginDoc->ProcVerein(perspective);
}

// The returned int is LoginDoc's and is not checked here.
int ZelvorMain::ProcVereinAllg(const XmlNode& verein) {
    return LoginDoc->ProcVereinAllg(verein);
}

// Nine strings in a row: a swapped pair still compiles, so a caller must keep this order.
int ZelvorMain::SaveVereinAllg(const QString& op_id, const QString& kennzeichen,
                               const QString& GJAHR, const QString& Kurzname, const QString& Name,
                               const QString& E_V, const QString& MSTATUS, const QString& idobject,
                               const QString& Sitz) {
    return LoginDoc->SaveVereinAllg(op_id, kennzeichen, GJAHR, Kurzname, Name, E_V, MSTATUS,
                                    idobject, Sitz);
}

void ZelvorMain::ProcVerbaende(const XmlNode& verbaende, int verein) {
    LoginDoc->ProcVerbaende(verbaende, verein);
}

void ZelvorMain::SaveVereinFachverband(const QString& idobject, int verein) {
    LoginDoc->SaveVereinFachverband(idobject, verein);
}

void ZelvorMain::ProcKonten(const XmlNode& kontoblock, int verein) {
    LoginDoc->ProcKonten(kontoblock, verein);
}

// The int verein sits between BLZ and BIC, after the five account strings.
void ZelvorMain::SaveBankVerbind(const QString& idobject, const QString& KontoNr,
                                 const QString& BankName, const QString& KontoInhaber,
                                 const QString& BLZ, int verein, const QString& BIC,
                                 const QString& IBAN) {
    LoginDoc->SaveBankVerbind(idobject, KontoNr, BankName, KontoInhaber, BLZ, verein, BIC, IBAN);
}

void ZelvorMain::ProcFreistellungen(const XmlNode& freistellung, int verein) {
    LoginDoc->ProcFreistellungen(freistellung, verein);
}

// The three QDate arguments are the third, seventh and eighth. Bis and Von are strings, and verein
// comes last.
void ZelvorMain::SaveFreisetellung(const QString& idobject, const QString& Bis,
                                   const QDate& FStellungsDatum, const QString& FinanzAmt,
                                   const QString& GemeinNuetzNr, const QString& GemeinNuetzigkeit,
                                   const QDate& GueltigkeitsDatum, const QDate& AusstellungsDatum,
                                   const QString& Von, int verein) {
    LoginDoc->SaveFreisetellung(idobject, Bis, FStellungsDatum, FinanzAmt, GemeinNuetzNr,
                                GemeinNuetzigkeit, GueltigkeitsDatum, AusstellungsDatum, Von,
                                verein);
}

// The owner comes before istPerson here, as in SaveVerbindung.
void ZelvorMain::ProcVerbindungen(const XmlNode& verbindungen, int owner, int istPerson) {
    LoginDoc->ProcVerbindungen(verbindungen, owner, istPerson);
}

void ZelvorMain::SaveVerbindung(const QString& idobject, const QString& art,
                                const QString& Verbindung, const QString& Freigabe, int owner,
                                int istPerson) {
    LoginDoc->SaveVerbindung(idobject, art, Verbindung, Freigabe, owner, istPerson);
}

void ZelvorMain::ProcAdressen(const XmlNode& adressen, int owner, int istPerson) {
    LoginDoc->ProcAdressen(adressen, owner, istPerson);
}

// istPerson comes before owner, the reverse of ProcAdressen. Both are ints, so a call with them
// swapped still compiles.
void ZelvorMain::SaveAdresse(const QString& idobject, const QString& art, const QString& adresse,
                             const QString& PLZ, const QString& Ort, const QString& freigabe,
                             int istPerson, int owner) {
    LoginDoc->SaveAdresse(idobject, art, adresse, PLZ, Ort, freigabe, istPerson, owner);
}

void ZelvorMain::ProcPerson(const XmlNode& funktionsinhaber, int verein) {
    LoginDoc->ProcPerson(funktionsinhaber, verein);
}

// verein comes first and MitgliedArt is the only int among the later arguments. The int returned
// is LoginDoc's, unchanged.
int ZelvorMain::SavePerson(int verein, const QString& kennzeichen, const QString& Anrede,
                           const QDate& Geburtsdatum, const QDate& Sterbedatum,
                           const QString& NachName, const QString& Geburtsname,
                           const QString& VorName, const QString& Titel, int MitgliedArt,
                           const QString& edvNr, const QString& idobject) {
    return LoginDoc->SavePerson(verein, kennzeichen, Anrede, Geburtsdatum, Sterbedatum, NachName,
                                Geburtsname, VorName, Titel, MitgliedArt, edvNr, idobject);
}

// The person comes first, then the club.
void ZelvorMain::SavePers_Ver(int person, int verein) {
    LoginDoc->SavePers_Ver(person, verein);
}

void ZelvorMain::ProcFunktionen(const XmlNode& funktionen, int person, int verein) {
    LoginDoc->ProcFunktionen(funktionen, person, verein);
}

// verein comes before person, the reverse of ProcFunktionen, which takes the person first.
void ZelvorMain::SaveFunktionVerbindung(const QDate& Beginn, const QDate& Ende,
                                        const QString& FunktionNr, int verein, int person,
                                        const QString& IBezeichnung, const QString& idobject) {
    LoginDoc->SaveFunktionVerbindung(Beginn, Ende, FunktionNr, verein, person, IBezeichnung,
                                     idobject);
}

// Like the other Proc methods, it passes the node and the club to LoginDoc and returns nothing.
void ZelvorMain::ProcV26BGB(const XmlNode& verein26liste, int verein) {
    LoginDoc->ProcV26BGB(verein26liste, verein);
}
