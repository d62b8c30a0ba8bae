#pragma once

#include <QVariant>

// The writers of the officials pages. Each runs its core writer (core/club/Funktionstraeger)
// and reports a failure itself: "<tag> <engine text>]". The inserts return the new row's ID,
// 0 after a failure; the others whether they were stored.
namespace VorstandSchreiben {
bool UpdateVorstandAllgemein(const QVariant& anrede, const QVariant& GeburtsDatum,
                             const QVariant& SterbeDatum, const QVariant& NachName,
                             const QVariant& VorName, const QVariant& Titel,
                             const QVariant& GeburtsName, int person);
bool LoescheVorstandMitglied(int person, int verein);
int InsertVorstandFunktion(const QVariant& Beginn, const QVariant& Ende, int art, int verein,
                           int person, const QVariant& IBezeichnung);
bool UpdateVorstandFunktion(const QVariant& Beginn, const QVariant& Ende,
                            const QVariant& IBezeichnung, int art, int verein, int person, int id);
// Ends the club's current postal-address holders.
bool UeberpruefungPostanschrift(int verein);
int InsertVereinVorstandKommunikation(int art, const QVariant& VerbindungStr,
                                      const QVariant& v_freigabe, int person, int IstPerson);
bool UpdateVereinVorstandKommunikation(int art, const QVariant& VerbindungStr,
                                       const QVariant& v_freigabe, int id);
bool RemoveVereinVorstandKommunikation(int id);
int InsertVereinVorstandAdr(const QVariant& ORT, const QVariant& PLZ, const QVariant& STRASSE,
                            int art, const QVariant& freigabe, int IstPerson, int person,
                            const QVariant& HausNummer);
bool UpdateVereinVorstandAdr(const QVariant& ORT, const QVariant& PLZ, const QVariant& STRASSE,
                             int art, const QVariant& freigabe, const QVariant& HausNummer, int id);
bool RemoveVereinVorstandAdr(int id);
} // namespace VorstandSchreiben
