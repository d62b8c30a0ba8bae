/*
 * Stores a sample club office's data on the default connection of a made database. The simulated
 * federation's login and census documents are parsed first. The club and association lookups that
 * follow find their IDs by idobject in the rows those documents stored. Then it writes last year's
 * census, the members with their departments, the department-to-association links, two sports
 * activities and two fees.
 */
#include "support/SampleClubData.h"

#include "core/Clock.h"
#include "core/census/Mitglieder.h"
#include "core/census/VerbandZuordnung.h"
#include "core/intranet/CensusDocument.h"
#include "core/intranet/LoginDocument.h"
#include "db/Sql.h"
#include "intranet/sim/IntranetSimulator.h"
#include "support/QueryRows.h"
#include "ui/DialogFeedback.h"

#include <QStringList>

// The year comes from the clock on each call, so the stored census always belongs to the running
// year.
int SampleClubData::Jahr() {
    return Clock::currentYear();
}

void SampleClubData::Store() {
    DialogFeedback feedback;
    LoginDocument login(feedback);
    login.ParseLoginInfo(SampleFederation::LoginDocument());
    // Read once, so every row this call writes uses the same year, and last year's rows use jahr -
    // 1.
    const int jahr = Jahr();
    CensusDocument::ParseBeDat(SampleFederation::CensusDocument(), jahr, feedback);

    const int verein = QueryValue("select ID from VEREIN where idobject = 100101").toInt();
    // Maps an association's idobject to the table's own ID; the numbers in the tuples and pairs
    // below are idobjects, not IDs.
    const auto verband = [](int idobject) {
        return QueryValue(
                   QStringLiteral("select ID from FACHVERBAND where idobject = %1").arg(idobject))
            .toInt();
    };
    // Last year's census: fewer birth years than this year's.
    Sql sql;
    // Each tuple is association idobject, birth year, active men and active women. For example,
    // {16, 1990, 6, 1} stores 6 men and 1 woman born in 1990 for the association with idobject 16,
    // in year jahr - 1.
    for (const auto& [fv, jahrgang, mann, frau] :
         {std::tuple{1, 1958, 4, 2}, std::tuple{1, 1990, 8, 4}, std::tuple{16, 1990, 6, 1}})
        sql.ExecuteX("insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, "
                     "aktiv_mann, aktiv_frau) values (?, ?, ?, ?, ?, ?)",
                     {jahr - 1, verein, verband(fv), jahrgang, mann, frau});

    // The members with their departments (the department text creates and links them).
    const QList<QStringList> mitglieder{
        {"Großkopf", "Bärbel", "1968-02-11", "Frau", "Turnen; Tennis;"},
        {"Häberle", "Jörg", "1975-06-30", "Mann", "Fußball;"},
        {"Möllenbrink", "Käthe", "1952-09-04", "Frau", "Turnen;"},
        {"Süßmilch", "Ömer", "2009-01-17", "Mann", "Fußball; Tennis;"},
        {"Kranzhöfer", "Änne", "2014-12-01", "Frau", "Kinderturnen;"},
        {"Weißgerber", "Björn", "1983-04-23", "Mann", ""},
    };
    // These rows must be imported before the association links below, because those links look up
    // each department by name within this club.
    for (const QStringList& m : mitglieder)
        census::ImportZeile(verein, m[0], m[1], m[2], m[3], m[4]);
    // The departments' associations; "Kinderturnen" has none.
    for (const auto& [name, fv] :
         {std::pair{"Fußball", 16}, std::pair{"Turnen", 54}, std::pair{"Tennis", 51}})
        AbteilungZuordnen(
            QueryValue(QStringLiteral("select ID from Abteilung where Verein_ID = %1 and NAME = "
                                      "'%2'")
                           .arg(verein)
                           .arg(QString::fromUtf8(name)))
                .toInt(),
            verband(fv), verein);

    // Two sports activities and two fees of the census year.
    sql.ExecuteX("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) "
                 "select ?, ID, ? from SAktivitaet order by ID limit 2",
                 {verein, jahr});
    // Min and max of the type and payment-kind tables give the two fees different kinds without
    // naming them. "Erwachsene" (12.5) gets the lowest, and "Kinder" (6) gets the highest.
    sql.ExecuteX("insert into Vereinsbeitrag (Verein_ID, ErfassungsJahr, BeitragsTyp, BeitragsArt, "
                 "IBezeichnung, Betrag) values (?, ?, (select min(Art) from VereinsbeitragTyp), "
                 "(select min(Art) from VereinsbeitragZahlArt), 'Erwachsene', 12.5), (?, ?, "
                 "(select max(Art) from VereinsbeitragTyp), (select max(Art) from "
                 "VereinsbeitragZahlArt), 'Kinder', 6)",
                 {verein, jahr, verein, jahr});
}
