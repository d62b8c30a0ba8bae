// Two everyday steps of a large club's office, given through the window as the user gives them,
// at 1,000, 10,000 and 100,000 members: choosing the club in the club selector (every page
// reloaded), and "Bestandserhebung neu berechnen" on the member page. Each is printed as a
// ratio to a floor measured in the same run: for the club choice the member query (the club's
// members ordered by name, every value read), for the census the same counts by one GROUP BY
// stored by SQL alone (the club's census deleted and written by one INSERT ... SELECT in one
// transaction), checked to write the same rows as the button. Times are medians; the club
// choice is broken down by the page reload's steps. A step is timed until the window has also
// done what it left for the event loop. The club is chosen before its census is computed and
// again with its census stored (the census report then has one block per association, written
// when its page is shown). Each floor is measured in the loop of the step it is compared with,
// so that a machine whose pace changes during the run compares like with like. With a census
// stored the button first asks whether it may be replaced: the user answers "Ja" in the box at
// once, and the time the box waited for that click is not the program's.

#include "BenchWindow.h"

#include "BenchBoxes.h"
#include "BenchClub.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "db/Sql.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"

#include <QApplication>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The floor of the census button: the counts by one GROUP BY, stored by SQL alone.
void censusStored(int jahr) {
    BenchCensusStored(Gross, jahr, Gesamt);
}

// The large club's census of the year, one "association|birth year|men|women" per row.
QStringList stored(int jahr) {
    QStringList rows;
    Sql sql;
    BenchExec(sql,
              "select Verband_ID, jahrgang, aktiv_mann, aktiv_frau from BESTAND "
              "where Verein_ID = ? and ErfassungsJahr = ? order by Verband_ID, jahrgang",
              {Gross, jahr});
    while (sql.Fetch())
        rows << QStringList{sql[0].toString(), sql[1].toString(), sql[2].toString(),
                            sql[3].toString()}
                    .join(u'|');
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    BenchOffscreen();
    QApplication app(argc, argv);
    BenchBoxes boxes;
    BenchWindow bench;
    ZelvorMain& w = bench.w;
    WindowAccess(w).SetGesamtVerbandID(Gesamt);
    const int jahr = WindowAccess(w).GetAktuellesErfassungsJahr();
    DropList& sel = WindowAccess(w).VereinAuswahl();
    sel.Add(Klein, "SC Klein").Add(Gross, "TSV Groß");
    boxes.Expect(QStringLiteral("Die Bestandserhebung %1 des Vereins TSV Groß wird aus der "
                                "Mitgliederliste neu berechnet.")
                     .arg(jahr),
                 QStringLiteral("Ja"));
    // The button pressed with the large club's census stored: the question answered with "Ja",
    // then the census computed and stored; the program's time, in ms.
    auto ersetzen = [&](Button& button) {
        const int answered = boxes.answered;
        const double waited = boxes.waitedMs;
        const double ms = settled([&] { button.click(); });
        if (boxes.answered != answered + 1) {
            std::fprintf(stderr, "the census button did not ask before replacing the census\n");
            std::exit(1);
        }
        return ms - (boxes.waitedMs - waited);
    };

    // The time of each step of the page reload, by its name, over the timed club choices.
    QMap<QString, std::vector<double>> schritte, schritteGespeichert;
    ReloadSteps steps;

    // The sizes to run, by default all three; given as arguments to look at one alone.
    QList<int> sizes;
    for (const QString& arg : app.arguments().mid(1))
        sizes << arg.toInt();
    if (sizes.isEmpty())
        sizes = {1000, 10000, 100000};
    for (const int mitglieder : sizes) {
        generate(mitglieder);
        const int runs = mitglieder >= 100000 ? 5 : 7;
        std::vector<double> floorSwitch, switchMs, floorCensus, censusMs, floorSwitchStored,
            switchStoredMs;
        schritte.clear();
        schritteGespeichert.clear();
        steps.into = &schritte;
        sel.SetIndex(0);
        WindowAccess(w).VereinsdatenLaden();
        for (int i = 0; i < runs; ++i) {
            floorSwitch.push_back(timed(memberQuery));
            steps.begin();
            switchMs.push_back(settled([&] { pickClub(sel, Qt::Key_Down); }));
            steps.end();
            if (sel.GetKey().toInt() != Gross) {
                std::fprintf(stderr, "the club was not chosen\n");
                return 1;
            }
            settled([&] { pickClub(sel, Qt::Key_Up); }); // back to the small club, not timed
        }
        pickClub(sel, Qt::Key_Down);
        Button& berechnen = *WindowAccess(w).MitgliederPage().Layout().BeBerechnBtn;
        berechnen.click();
        const QStringList written = stored(jahr);
        censusStored(jahr);
        if (stored(jahr) != written || written.isEmpty()) {
            std::fprintf(stderr, "the button and the storing floor write different rows\n");
            return 1;
        }
        steps.into = &schritteGespeichert;
        // The user chooses the club and presses the button; the floor runs before the club
        // is chosen, so that the button meets the pages as the club choice left them.
        for (int i = 0; i < runs; ++i) {
            floorCensus.push_back(timed([&] { censusStored(jahr); }));
            floorSwitchStored.push_back(timed(memberQuery));
            settled([&] { pickClub(sel, Qt::Key_Up); });
            steps.begin();
            switchStoredMs.push_back(settled([&] { pickClub(sel, Qt::Key_Down); }));
            steps.end();
            censusMs.push_back(ersetzen(berechnen));
        }
        // Pressed again at once.
        std::vector<double> againMs;
        for (int i = 0; i < runs; ++i)
            againMs.push_back(ersetzen(berechnen));

        std::printf("%d members (medians of %d)\n", mitglieder, runs);
        const double fs = BenchMedian(floorSwitch), s = BenchMedian(switchMs);
        std::printf("  choose the club:        %9.1f ms; member query %7.1f ms; ratio %.1fx\n", s,
                    fs, s / fs);
        std::printf("    steps of 5 %% or more (ms): %s\n", qPrintable(steps.large(schritte, s)));
        const double ss = BenchMedian(switchStoredMs), fss = BenchMedian(floorSwitchStored);
        std::printf("  ... its census stored: %9.1f ms; member query %7.1f ms; ratio %.1fx\n", ss,
                    fss, ss / fss);
        std::printf("    steps of 5 %% or more (ms): %s\n",
                    qPrintable(steps.large(schritteGespeichert, ss)));
        const double fc = BenchMedian(floorCensus), c = BenchMedian(censusMs);
        std::printf("  census button:          %9.1f ms; GROUP BY + store %7.1f ms; ratio %.1fx\n",
                    c, fc, c / fc);
        std::printf("  census button again:    %9.1f ms; ratio %.1fx\n", BenchMedian(againMs),
                    BenchMedian(againMs) / fc);
        std::fflush(stdout);
    }
    return boxes.unexpected > 0 ? 1 : 0;
}
