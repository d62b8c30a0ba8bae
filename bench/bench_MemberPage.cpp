// The member page "Mitglieder Liste" of a large club in the shown window, at 1,000, 10,000 and
// 100,000 members, as the user works with it: choosing the club with the page in front, opening
// the page after the club was chosen on another page, typing a letter into the name filter and
// clearing the filter again. Each step is given through the window, timed until the window has
// also done what it left for its event loop (measuring the grid's columns, painting), and
// printed as a ratio to the member query (the club's members ordered by name, every value read)
// measured just before it in the same loop. Times are medians. The member page's own read of
// the list (in German name order, into its rows) is shown last, for comparison.

#include "BenchWindow.h"

#include "BenchBoxes.h"
#include "BenchClub.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "core/census/Mitglieder.h"
#include "support/WindowAccess.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/TabCtrl.h"

#include <QApplication>
#include <QMap>
#include <cstdio>
#include <vector>

namespace {

// The user presses a key in a control.
void press(QWidget& control, Qt::Key key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&control, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&control, &up);
}

// A step and the member query measured just before it.
struct Step {
    explicit Step(const char* n) : name(n) {}
    const char* name;
    std::vector<double> floor, ms;
};

} // namespace

int main(int argc, char** argv) {
    BenchOffscreen();
    QApplication app(argc, argv);
    BenchBoxes boxes;
    BenchWindow bench;
    ZelvorMain& w = bench.w;
    WindowAccess(w).SetGesamtVerbandID(Gesamt);
    DropList& sel = WindowAccess(w).VereinAuswahl();
    sel.Add(Klein, "SC Klein").Add(Gross, "TSV Groß");
    w.show();
    QCoreApplication::processEvents();
    TabCtrl& tabs = WindowAccess(w).Tabs();
    WithMitgliedImportDatenLayout& seite = WindowAccess(w).MitgliederPage().Layout();
    EditGrid& liste = *seite.MitgliederListe;
    EditString& name = *seite.NameEdit;

    // The steps of the page reload in the timed club choices; what the window did after the
    // reload (measuring, painting) counts as "after the reload".
    QMap<QString, std::vector<double>> schritte;
    ReloadSteps steps;
    steps.into = &schritte;

    // The sizes to run, by default all three; given as arguments to look at one alone.
    QList<int> sizes;
    for (const QString& arg : app.arguments().mid(1))
        sizes << arg.toInt();
    if (sizes.isEmpty())
        sizes = {1000, 10000, 100000};
    for (const int mitglieder : sizes) {
        generate(mitglieder);
        const int runs = mitglieder >= 100000 ? 5 : 7;
        Step waehlen("choose the club, member page in front");
        Step oeffnen("open the member page");
        Step tippen("type \"M\" into the name filter");
        Step leeren("clear the name filter");
        Step lesen("(the page's own read of the list)");
        auto timedStep = [](Step& step, auto&& f) {
            step.floor.push_back(timed(memberQuery));
            step.ms.push_back(settled(f));
        };
        auto expectRows = [&](bool all, const char* after) {
            if (all ? liste.GetRowCount() != mitglieder
                    : liste.GetRowCount() == 0 || liste.GetRowCount() >= mitglieder) {
                std::fprintf(stderr, "%s: the list has %d rows\n", after, liste.GetRowCount());
                std::exit(1);
            }
        };
        sel.SetIndex(0);
        WindowAccess(w).VereinsdatenLaden();
        for (int i = 0; i < runs; ++i) {
            tabs.setCurrentWidget(&seite);
            settled([&] { pickClub(sel, Qt::Key_Up); }); // the small club, not timed
            steps.begin();
            timedStep(waehlen, [&] {
                pickClub(sel, Qt::Key_Down);
                steps.mark("after the reload");
            });
            steps.end();
            if (sel.GetKey().toInt() != Gross)
                return std::fprintf(stderr, "the club was not chosen\n"), 1;
            expectRows(true, waehlen.name);

            settled([&] { pickClub(sel, Qt::Key_Up); });
            settled([&] { tabs.setCurrentIndex(0); });
            settled([&] { pickClub(sel, Qt::Key_Down); });
            timedStep(oeffnen, [&] { tabs.setCurrentWidget(&seite); });
            expectRows(true, oeffnen.name);

            timedStep(tippen, [&] { press(name, Qt::Key_M, "M"); });
            expectRows(false, tippen.name);
            timedStep(leeren, [&] { press(name, Qt::Key_Backspace); });
            expectRows(true, leeren.name);
            timedStep(lesen, [&] { census::LeseMitglieder(Gross); });
        }

        std::printf("%d members (medians of %d)\n", mitglieder, runs);
        for (const Step* s : {&waehlen, &oeffnen, &tippen, &leeren, &lesen}) {
            const double f = BenchMedian(s->floor), t = BenchMedian(s->ms);
            std::printf("  %-40s %9.1f ms; member query %7.1f ms; ratio %.1fx\n", s->name, t, f,
                        t / f);
            if (s == &waehlen)
                std::printf("    steps of 5 %% or more (ms): %s\n",
                            qPrintable(steps.large(schritte, t)));
        }
        schritte.clear();
        std::fflush(stdout);
    }
    return boxes.unexpected > 0 ? 1 : 0;
}
