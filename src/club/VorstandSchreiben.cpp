/*
 * Wraps each single write for officials in TrySql under a tag naming the window handler it serves,
 * so a database failure is reported through TrySql instead of leaving these functions. Each bool
 * function returns TrySql's result. Each insert returns the new row's number from the core call,
 * or 0 when the write did not complete. Apart from UeberpruefungPostanschrift, which adds today's
 * date, and UpdateVorstandAllgemein, which packs its seven person values into one list, every
 * function passes its arguments through unchanged.
 */
#include "club/VorstandSchreiben.h"

#include "core/Clock.h"
#include "core/club/Funktionstraeger.h"
#include "ui/SqlFailure.h"

namespace VorstandSchreiben {

bool UpdateVorstandAllgemein(const QVariant& anrede, const QVariant& GeburtsDatum,
                             const QVariant& SterbeDatum, const QVariant& NachName,
                             const QVariant& VorName, const QVariant& Titel,
                             const QVariant& GeburtsName, int person) {
    return TrySql(QStringLiteral("ZelvorMain::UpdateVorstandAllgemein()"), [&] {
        // The seven values go in the order salutation, birth date, death date, last name, first
        // name, title, birth name; swapping parameters here changes which database field each
        // value ends up in.
        AenderePerson({anrede, GeburtsDatum, SterbeDatum, NachName, VorName, Titel, GeburtsName},
                      person);
    });
}

bool LoescheVorstandMitglied(int person, int verein) {
    return TrySql(QStringLiteral("ZelvorMain::LoescheVorstandMitglied()"),
                  [&] { EntferneFunktionstraeger(person, verein); });
}

int InsertVorstandFunktion(const QVariant& Beginn, const QVariant& Ende, int art, int verein,
                           int person, const QVariant& IBezeichnung) {
    // id is assigned only inside the lambda, so if NeueFunktion does not return it stays 0, the
    // value that marks a failed insert.
    int id = 0;
    TrySql(QStringLiteral("ZelvorMain::InsertVorstandFunktion()"),
           [&] { id = NeueFunktion(Beginn, Ende, art, verein, person, IBezeichnung); });
    return id;
}

bool UpdateVorstandFunktion(const QVariant& Beginn, const QVariant& Ende,
                            const QVariant& IBezeichnung, int art, int verein, int person, int id) {
    return TrySql(QStringLiteral("ZelvorMain::UpdateVorstandFunktion()"),
                  [&] { AendereFunktion(Beginn, Ende, IBezeichnung, art, verein, person, id); });
}

bool UeberpruefungPostanschrift(int verein) {
    // The postal address is ended as of the day of the call, taken from Clock::today().
    return TrySql(QStringLiteral("ZelvorMain::UeberpruefungPostanschrift ["),
                  [&] { BeendePostanschrift(verein, Clock::today()); });
}

int InsertVereinVorstandKommunikation(int art, const QVariant& VerbindungStr,
                                      const QVariant& v_freigabe, int person, int IstPerson) {
    int id = 0;
    // The same 0-on-failure rule as the function insert holds for the new link's number.
    TrySql(QStringLiteral("ZelvorMain::InsertVereinVorstandKommunikation"),
           [&] { id = NeueVerbindung(art, VerbindungStr, v_freigabe, person, IstPerson); });
    return id;
}

bool UpdateVereinVorstandKommunikation(int art, const QVariant& VerbindungStr,
                                       const QVariant& v_freigabe, int id) {
    return TrySql(QStringLiteral("ZelvorMain::UpdateVereinVorstandKommunikation()"),
                  [&] { AendereVerbindung(art, VerbindungStr, v_freigabe, id); });
}

bool RemoveVereinVorstandKommunikation(int id) {
    return TrySql(QStringLiteral("ZelvorMain::RemoveVereinVorstandKommunikation()"),
                  [&] { LoescheVerbindung(id); });
}

int InsertVereinVorstandAdr(const QVariant& ORT, const QVariant& PLZ, const QVariant& STRASSE,
                            int art, const QVariant& freigabe, int IstPerson, int person,
                            const QVariant& HausNummer) {
    // The same 0-on-failure rule holds for the new address's number.
    int id = 0;
    TrySql(QStringLiteral("ZelvorMain::InsertVereinVorstandAdr()"), [&] {
        id = NeueAdresse(ORT, PLZ, STRASSE, art, freigabe, IstPerson, person, HausNummer);
    });
    return id;
}

bool UpdateVereinVorstandAdr(const QVariant& ORT, const QVariant& PLZ, const QVariant& STRASSE,
                             int art, const QVariant& freigabe, const QVariant& HausNummer,
                             int id) {
    return TrySql(QStringLiteral("ZelvorMain::UpdateVereinVorstandAdr()"),
                  [&] { AendereAdresse(ORT, PLZ, STRASSE, art, freigabe, HausNummer, id); });
}

bool RemoveVereinVorstandAdr(int id) {
    return TrySql(QStringLiteral("ZelvorMain::RemoveVereinVorstandAdr()"),
                  [&] { LoescheAdresse(id); });
}

} // namespace VorstandSchreiben
