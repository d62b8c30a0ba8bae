#include "app/ZelvorMain.h"
#include "core/Clock.h"
#include "core/club/Funktionstraeger.h"
#include "db/ConfigDefaults.h"
#include "ui/DropList.h"
#include "ui/SqlFailure.h"

// The writers of the officials pages and of the new-official dialog. Each runs its statement
// and reports a failure itself: "<tag> <engine text>]".

QString ZelvorMain::AenderungsEMail() const {
    const QString mail = getConfigVal(AenderungsEMailKey);
    return mail.isEmpty() ? ConfigDefault(AenderungsEMailKey) : mail;
}

bool ZelvorMain::UpdateVorstandAllgemein(const QVariant& anrede, const QVariant& GeburtsDatum,
                                         const QVariant& SterbeDatum, const QVariant& NachName,
                                         const QVariant& VorName, const QVariant& Titel,
                                         const QVariant& GeburtsName, int person) {
    return TrySql(QStringLiteral("ZelvorMain::UpdateVorstandAllgemein()"), [&] {
        AenderePerson({anrede, GeburtsDatum, SterbeDatum, NachName, VorName, Titel, GeburtsName},
                      person);
    });
}

bool ZelvorMain::LoescheVorstandMitglied(int person) {
    const int verein = PersDropList->GetKey().toInt();
    return TrySql(QStringLiteral("ZelvorMain::LoescheVorstandMitglied()"),
                  [&] { EntferneFunktionstraeger(person, verein); });
}

int ZelvorMain::InsertVorstandFunktion(const QVariant& Beginn, const QVariant& Ende, int art,
                                       int verein, int person, const QVariant& IBezeichnung) {
    int id = 0;
    TrySql(QStringLiteral("ZelvorMain::InsertVorstandFunktion()"),
           [&] { id = NeueFunktion(Beginn, Ende, art, verein, person, IBezeichnung); });
    return id;
}

void ZelvorMain::UpdateVorstandFunktion(const QVariant& Beginn, const QVariant& Ende,
                                        const QVariant& IBezeichnung, int art, int verein,
                                        int person, int id) {
    TrySql(QStringLiteral("ZelvorMain::UpdateVorstandFunktion()"),
           [&] { AendereFunktion(Beginn, Ende, IBezeichnung, art, verein, person, id); });
}

bool ZelvorMain::UeberpruefungPostanschrift() {
    const int verein = PersDropList->GetKey().toInt();
    return TrySql(QStringLiteral("ZelvorMain::UeberpruefungPostanschrift ["),
                  [&] { BeendePostanschrift(verein, Clock::today()); });
}

int ZelvorMain::InsertVereinVorstandKommunikation(int art, const QVariant& VerbindungStr,
                                                  const QVariant& v_freigabe, int person,
                                                  int IstPerson) {
    int id = 0;
    TrySql(QStringLiteral("ZelvorMain::InsertVereinVorstandKommunikation"),
           [&] { id = NeueVerbindung(art, VerbindungStr, v_freigabe, person, IstPerson); });
    return id;
}

void ZelvorMain::UpdateVereinVorstandKommunikation(int art, const QVariant& VerbindungStr,
                                                   const QVariant& v_freigabe, int id) {
    TrySql(QStringLiteral("ZelvorMain::UpdateVereinVorstandKommunikation()"),
           [&] { AendereVerbindung(art, VerbindungStr, v_freigabe, id); });
}

void ZelvorMain::RemoveVereinVorstandKommunikation(int id) {
    TrySql(QStringLiteral("ZelvorMain::RemoveVereinVorstandKommunikation()"),
           [&] { LoescheVerbindung(id); });
}

int ZelvorMain::InsertVereinVorstandAdr(const QVariant& ORT, const QVariant& PLZ,
                                        const QVariant& STRASSE, int art, const QVariant& freigabe,
                                        int IstPerson, int person, const QVariant& HausNummer) {
    int id = 0;
    TrySql(QStringLiteral("ZelvorMain::InsertVereinVorstandAdr()"), [&] {
        id = NeueAdresse(ORT, PLZ, STRASSE, art, freigabe, IstPerson, person, HausNummer);
    });
    return id;
}

void ZelvorMain::UpdateVereinVorstandAdr(const QVariant& ORT, const QVariant& PLZ,
                                         const QVariant& STRASSE, int art, const QVariant& freigabe,
                                         const QVariant& HausNummer, int id) {
    TrySql(QStringLiteral("ZelvorMain::UpdateVereinVorstandAdr()"),
           [&] { AendereAdresse(ORT, PLZ, STRASSE, art, freigabe, HausNummer, id); });
}

void ZelvorMain::RemoveVereinVorstandAdr(int id) {
    TrySql(QStringLiteral("ZelvorMain::RemoveVereinVorstandAdr()"), [&] { LoescheAdresse(id); });
}
