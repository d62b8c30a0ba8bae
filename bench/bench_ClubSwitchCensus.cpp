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
// so that a machine whose pace changes during the run compares like with like.

#include "BenchWindow.h"

#include "BenchSql.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "db/Sql.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/Prompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMap>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Gross = 3, Klein = 4, Gesamt = 1;

// A message box would wait for a click: the benchmark counts and prints them instead.
class CountedPrompt : public Prompt::Backend {
public:
    bool show(Prompt::Kind, const QString&, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ++count;
        return true;
    }
    int count = 0;
};

// The large club with `mitglieder` members and 24 departments, a small one with 500 members
// and 6 departments; associations for most departments.
void generate(int mitglieder) {
    QRandomGenerator rnd(4711);
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    Sql sql;
    for (const char* table : {"FACHVERBAND", "Abteilung", "AbteilVerbandZuordn", "PERSON",
                              "AbteilPersonZuordn", "BESTAND", "VEREIN"})
        BenchExec(sql, QStringLiteral("delete from ") + table);
    BenchExec(sql, "insert into VEREIN (ID, KURZNAME) values (?, 'TSV Groß'), (?, 'SC Klein')",
              {Gross, Klein});
    BenchExec(
        sql, "insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values (1, 'KVQ', 0, 'G')");
    for (int v = 2; v <= 21; ++v)
        BenchExec(sql,
                  "insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values (?, ?, ?, ?)",
                  {v, "V" + QString::number(v), v, "Verband " + QString::number(v)});
    const char* const namen[] = {"Müller", "Schäfer", "Groß", "Weiß", "Köhler", "Bauer"};
    const char* const vornamen[] = {"Jürgen", "Änne", "Björn", "Sören", "Grete", "Paul"};
    int person = 1;
    for (const int verein : {Gross, Klein}) {
        const int abteilungen = verein == Gross ? 24 : 6;
        for (int a = 0; a < abteilungen; ++a) {
            const int id = verein * 100 + a;
            BenchExec(sql, "insert into Abteilung (ID, NAME, Verein_ID) values (?, ?, ?)",
                      {id, "Abteilung " + QString::number(a), verein});
            if (a % 6 != 5)
                BenchExec(sql,
                          "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) "
                          "values (?, ?, ?)",
                          {id, 2 + a % 20, verein});
        }
        const int n = verein == Gross ? mitglieder : 500;
        for (int i = 0; i < n; ++i, ++person) {
            const QDate geburt(1930 + int(rnd.bounded(90)), 1 + int(rnd.bounded(12)),
                               1 + int(rnd.bounded(28)));
            QStringList texte;
            QList<int> ids;
            for (int d = int(rnd.bounded(4)); d > 0; --d) {
                const int a = int(rnd.bounded(abteilungen));
                if (ids.contains(verein * 100 + a))
                    continue;
                ids << verein * 100 + a;
                texte << "Abteilung " + QString::number(a) + ";";
            }
            BenchExec(sql,
                      "insert into PERSON (ID, Verein_ID, NachName, VorName, GeburtsDatum, "
                      "Geschlecht, MitgliedArt, Abteilungen) values (?, ?, ?, ?, ?, ?, 1, ?)",
                      {person, verein,
                       QString::fromUtf8(namen[rnd.bounded(6)]) + "-" + QString::number(person),
                       QString::fromUtf8(vornamen[rnd.bounded(6)]), Sql::dateText(geburt),
                       rnd.bounded(2) ? "Frau" : "Mann", texte.join(u' ')});
            for (int id : ids)
                BenchExec(sql,
                          "insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (?, ?)",
                          {person, id});
        }
    }
    db.commit();
}

// The floor of the club choice: the large club's members as the member list asks for them.
void memberQuery() {
    Sql sql;
    BenchExec(
        sql,
        "select PERSON.ID, NachName, VorName, Geschlecht, GeburtsDatum, Abteilungen from PERSON "
        "where PERSON.Verein_ID = ? and PERSON.MitgliedArt > 0 order by NachName, VorName",
        {Gross});
    qint64 n = 0;
    while (sql.Fetch())
        for (int c = 0; c < 6; ++c)
            n += sql[c].isNull() ? 0 : 1;
    if (n == 0)
        std::exit(1);
}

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

template <class F> double timed(F&& f) {
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e6;
}

// A step given through the window, timed until the window has also done what the step left
// for its event loop (such as measuring a grid's cells): only then can the user go on.
template <class F> double settled(F&& f) {
    return timed([&] {
        f();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

// The user picks the entry above or below in the club selector with the keyboard.
void pickClub(DropList& sel, Qt::Key key) {
    sel.setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&sel, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&sel, &release);
}

} // namespace

int main(int argc, char** argv) {
    BenchOffscreen();
    QApplication app(argc, argv);
    CountedPrompt prompt;
    Prompt::setBackend(&prompt);
    BenchWindow bench;
    ZelvorMain& w = bench.w;
    WindowAccess(w).SetGesamtVerbandID(Gesamt);
    const int jahr = WindowAccess(w).GetAktuellesErfassungsJahr();
    DropList& sel = WindowAccess(w).VereinAuswahl();
    sel.Add(Klein, "SC Klein").Add(Gross, "TSV Groß");

    // The time of each step of the page reload, by its name, over the timed club choices.
    QMap<QString, std::vector<double>> schritte, schritteGespeichert;
    QMap<QString, std::vector<double>>* zuSchritten = &schritte;
    QString schritt;
    QElapsedTimer schrittZeit;
    bool messen = false;
    auto schrittEnde = [&] {
        if (messen && !schritt.isEmpty())
            (*zuSchritten)[schritt].push_back(double(schrittZeit.nsecsElapsed()) / 1e6);
    };
    ZelvorMain::setReloadObserver([&](const char* name) {
        schrittEnde();
        schritt = QString::fromLatin1(name);
        schrittZeit.start();
    });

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
        zuSchritten = &schritte;
        sel.SetIndex(0);
        w.VereinsdatenLaden();
        for (int i = 0; i < runs; ++i) {
            floorSwitch.push_back(timed(memberQuery));
            schritt.clear();
            messen = true;
            switchMs.push_back(settled([&] { pickClub(sel, Qt::Key_Down); }));
            schrittEnde();
            messen = false;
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
        zuSchritten = &schritteGespeichert;
        // The user chooses the club and presses the button; the floor runs before the club
        // is chosen, so that the button meets the pages as the club choice left them.
        for (int i = 0; i < runs; ++i) {
            floorCensus.push_back(timed([&] { censusStored(jahr); }));
            floorSwitchStored.push_back(timed(memberQuery));
            settled([&] { pickClub(sel, Qt::Key_Up); });
            schritt.clear();
            messen = true;
            switchStoredMs.push_back(settled([&] { pickClub(sel, Qt::Key_Down); }));
            schrittEnde();
            messen = false;
            censusMs.push_back(settled([&] { berechnen.click(); }));
        }
        // Pressed again at once.
        std::vector<double> againMs;
        for (int i = 0; i < runs; ++i)
            againMs.push_back(settled([&] { berechnen.click(); }));

        std::printf("%d members (medians of %d)\n", mitglieder, runs);
        const double fs = BenchMedian(floorSwitch), s = BenchMedian(switchMs);
        std::printf("  choose the club:        %9.1f ms; member query %7.1f ms; ratio %.1fx\n", s,
                    fs, s / fs);
        // The reload's steps that take 5 % or more of the club choice.
        auto teile = [](const QMap<QString, std::vector<double>>& zeiten, double ganz) {
            QStringList t;
            for (auto it = zeiten.cbegin(); it != zeiten.cend(); ++it)
                if (BenchMedian(it.value()) >= 0.05 * ganz)
                    t << it.key() + " " + QString::number(BenchMedian(it.value()), 'f', 1);
            return t.join(", ");
        };
        std::printf("    steps of 5 %% or more (ms): %s\n", qPrintable(teile(schritte, s)));
        const double ss = BenchMedian(switchStoredMs), fss = BenchMedian(floorSwitchStored);
        std::printf("  ... its census stored: %9.1f ms; member query %7.1f ms; ratio %.1fx\n", ss,
                    fss, ss / fss);
        std::printf("    steps of 5 %% or more (ms): %s\n",
                    qPrintable(teile(schritteGespeichert, ss)));
        const double fc = BenchMedian(floorCensus), c = BenchMedian(censusMs);
        std::printf("  census button:          %9.1f ms; GROUP BY + store %7.1f ms; ratio %.1fx\n",
                    c, fc, c / fc);
        std::printf("  census button again:    %9.1f ms; ratio %.1fx\n", BenchMedian(againMs),
                    BenchMedian(againMs) / fc);
        std::fflush(stdout);
    }
    ZelvorMain::setReloadObserver({});
    return prompt.count > 0 ? 1 : 0;
}
