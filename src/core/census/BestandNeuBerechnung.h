#pragma once

#include "core/census/Bestand.h"

#include <QStringList>
#include <functional>

// "Bestandserhebung neu berechnen": the club's members are counted, their census is computed
// (BestandBerechnen) and stored in place of the club's census of the year
// (BestandStorage::BestandErsetzen).

// What the run reports while it works: the computation begins (the club has members), the
// store begins, and the progress after every member and then after every row stored.
struct BestandNeuSchritte {
    std::function<void()> rechnen;
    std::function<void()> speichern;
    BestandFortschritt fortschritt;
};

struct BestandNeu {
    bool gespeichert = false; // false: the club has no members and its stored census stays
    // The members left out for want of a readable birth date (see BestandRechnung); the log
    // counts them.
    QStringList ohneGeburtsdatum;
};

// Raises SqlExc when a read or the store fails. Every read is done before the first write,
// and the store is one transaction: after a failure the stored census is as it was.
BestandNeu BestandNeuBerechnen(int Verein_ID, int ErfassungsJahr, int GesamtVerbandID,
                               const BestandNeuSchritte& schritte = {});
