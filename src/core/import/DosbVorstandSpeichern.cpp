/*
 * Stores each board record as a new person with its function, its links and its addresses. All
 * records are written inside one transaction, so a failure in any record leaves none stored. Each
 * record gets its own Sql object, and the person's generated id ties the function, the links and
 * the addresses to it.
 */
#include "core/import/DosbVorstandSpeichern.h"

#include "core/club/Funktionstraeger.h"
#include "db/Sql.h"
#include "db/Transaction.h"

namespace {
constexpr int AdresseStrasse = 1, AdressePostfach = 2; // ADRESSE_ART.Art
constexpr int IstPerson = 1;

void speichere(int verein, const DosbVorstandSatz& s) {
    Sql sql;
    // An absent federation number is stored as NULL through an invalid QVariant.
    sql.Insert(QStringLiteral("PERSON"), {{"op_id", s.op_id ? QVariant(*s.op_id) : QVariant()},
                                          {"Verein_ID", verein},
                                          {"kennzeichen", QStringLiteral("p")},
                                          {"freigabe", s.freigabe},
                                          {"anrede", s.anrede},
                                          {"GeburtsDatum", s.GeburtsDatum},
                                          {"NachName", s.NachName},
                                          {"VorName", s.VorName},
                                          {"Titel", s.Titel},
                                          {"Geschlecht", s.Geschlecht},
                                          {"MitgliedArt", 0}});
    // The new person's id is taken before the next insert runs on the same Sql object.
    const int person = int(sql.GetInsertedId());
    sql.Insert(QStringLiteral("FUNKTION_VERBINDUNG"),
               {{"Funktion_ID", s.Funktion_ID ? QVariant(*s.Funktion_ID) : QVariant()},
                {"FunktionsGeber_ID", verein},
                {"FunktionsNehmer_ID", person}});
    for (const auto& [art, verbindung] : s.verbindungen)
        NeueVerbindung(art, verbindung, s.freigabe, person, IstPerson);
    // Both addresses share the record's PLZ and ORT, and an empty street line adds no address of
    // its kind.
    if (!s.Strasse.isEmpty())
        NeueAdresse(s.ORT, s.PLZ, s.Strasse, AdresseStrasse, s.freigabe, IstPerson, person,
                    QVariant());
    if (!s.Strasse2.isEmpty())
        NeueAdresse(s.ORT, s.PLZ, s.Strasse2, AdressePostfach, s.freigabe, IstPerson, person,
                    QVariant());
}
} // namespace

void DosbVorstandSpeichern(int verein, const QList<DosbVorstandSatz>& saetze) {
    Transaction transaktion;
    for (const DosbVorstandSatz& s : saetze)
        speichere(verein, s);
    transaktion.Commit();
}
