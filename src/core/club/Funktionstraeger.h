#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The officials of a club: a person (PERSON) holds a function (FUNKTION_VERBINDUNG) whose
// giver is the club; the function's kind is the number FUNKTION.Art. A function is current
// while its end date is empty or later than today, and ended as soon as an end date is set.
//
// The list readers run through the logging execute (a failing query gives no rows); writers,
// and the checks they decide by, raise SqlExc with the engine's text.

// The four lists of officials.
enum class FunktionstraegerSeite {
    Vorstand,       // current functions other than the intranet user: the board page
    Ehemalige,      // ended functions of any kind
    IntranetNutzer, // current intranet-user functions
    Sonstige,       // current functions that are neither intranet user nor § 26 BGB kinds
};

// Today as the tables compare it: YYYY-MM-DD.
QString HeuteText(const QDate& heute);

// One official of a list: the person grid's cells (ID, op_id, anrede, Titel, VorName,
// NachName, GeburtsName, GeburtsDatum, SterbeDatum, idobject; dates as QDate or Null) and
// whether the person belongs to the club's board under § 26 BGB (linked to the club and
// holding, without an end date, one of the club's § 26 BGB kinds).
struct FunktionstraegerZeile {
    QVariantList Zellen;
    bool Bgb26Vorstand = false;
};

// The living persons with at least one function at the club that puts them on the list, each
// once, by last and first name. No club (Null) gives no one.
QList<FunktionstraegerZeile> LeseFunktionstraeger(FunktionstraegerSeite seite,
                                                  const QVariant& verein, const QDate& heute);

// The detail grids of one person. Functions: ID, kind name, IBezeichnung, Beginn, Ende; on
// the board and other-officials lists the person's current functions at every club, on the
// other lists the functions at the given club only. Links: ID, kind name, VerbindungStr,
// v_freigabe. Addresses: ID, kind name, STRASSE, HausNummer, PLZ, ORT, freigabe. Rows whose
// kind has no kind row are left out. Each raises SqlExc when it cannot be read: details shown
// as none would be added to a second time.
QList<QVariantList> LeseFunktionen(FunktionstraegerSeite seite, int person, const QVariant& verein,
                                   const QDate& heute);
QList<QVariantList> LesePersonVerbindungen(int person);
QList<QVariantList> LesePersonAdressen(int person);

// ---- writers ----------------------------------------------------------------------------

// The personal data of an official; Geschlecht takes the salutation as well.
struct FunktionstraegerDaten {
    QVariant anrede, GeburtsDatum, SterbeDatum, NachName, VorName, Titel, GeburtsName;
};
void AenderePerson(const FunktionstraegerDaten& daten, int person);

// Removes an official from a club, all or nothing: the functions at the club and the links
// to it; when the person is neither a member nor linked to another club, also the person
// with its communication links and addresses.
void EntferneFunktionstraeger(int person, int verein);

// Ends the club's current postal-address functions (kind 20) with today's date.
void BeendePostanschrift(int verein, const QDate& heute);

// A function at the club; returns the new row's ID.
int NeueFunktion(const QVariant& Beginn, const QVariant& Ende, int art, int verein, int person,
                 const QVariant& IBezeichnung);
void AendereFunktion(const QVariant& Beginn, const QVariant& Ende, const QVariant& IBezeichnung,
                     int art, int verein, int person, int id);

// A communication link or an address of a person (IstPerson 1) or club (0); the inserts
// return the new row's ID.
int NeueVerbindung(int art, const QVariant& VerbindungStr, const QVariant& v_freigabe, int owner,
                   int istPerson);
void AendereVerbindung(int art, const QVariant& VerbindungStr, const QVariant& v_freigabe, int id);
void LoescheVerbindung(int id);
int NeueAdresse(const QVariant& ORT, const QVariant& PLZ, const QVariant& STRASSE, int art,
                const QVariant& freigabe, int istPerson, int owner, const QVariant& HausNummer);
void AendereAdresse(const QVariant& ORT, const QVariant& PLZ, const QVariant& STRASSE, int art,
                    const QVariant& freigabe, const QVariant& HausNummer, int id);
void LoescheAdresse(int id);

// A new person of the club (PERSON.Verein_ID); returns its ID.
struct NeuePersonDaten {
    QVariant kennzeichen, freigabe, anrede, GeburtsDatum, SterbeDatum, GeburtsName, NachName,
        VorName, Titel, MitgliedArt;
};
int NeuePerson(const NeuePersonDaten& daten, const QVariant& verein);
// A person's link to a club (PERSON_VEREIN) and whether one exists (raises SqlExc when that
// cannot be read).
void VerknuepfePerson(int person, const QVariant& verein);
bool IstVerknuepft(int person, const QVariant& verein);

// "Person Anlegen": a new official of the club with what the dialog holds, whole or nothing
// in one transaction. A person found in the database (`gefunden`) gets the function and the
// link to the club unless the person has it; otherwise the person is created and linked to
// the club, gets the function, a telephone and an e-mail link where they are given (not
// empty) and the address. Returns the person's ID; raises SqlExc, and then nothing is stored.
struct NeuerFunktionstraeger {
    std::optional<int> gefunden;
    NeuePersonDaten person;
    QVariant Beginn, Ende, IBezeichnung;
    int art = 0; // the function's kind
    QString telefon, email;
    QVariant kommFreigabe;
    QVariant ORT, PLZ, STRASSE, adrFreigabe;
    int adrArt = 0;
};
int FunktionstraegerAnlegen(const NeuerFunktionstraeger& neu, const QVariant& verein);

// The IDs of the persons (members and officials of any club) with exactly this last name,
// first name and birth date. Raises SqlExc when they cannot be read: the person would
// otherwise be created a second time.
QList<int> FindePersonen(const QString& NachName, const QString& VorName, const QDate& geburt);
