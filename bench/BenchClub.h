#pragma once

// What the benchmarks of a large club in the window share: the two clubs, the member query
// that is their floor, and steps given through the window and timed.

#include "BenchSql.h"
#include "app/ZelvorMain.h"
#include "db/Sql.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/Prompt.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The large club, the small club, the whole-club association.
constexpr int Gross = 3, Klein = 4, Gesamt = 1;

// The large club with `mitglieder` members and 24 departments, a small one with 500 members
// and 6 departments; associations for most departments.
inline void generate(int mitglieder) {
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
inline void memberQuery() {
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
inline void pickClub(DropList& sel, Qt::Key key) {
    sel.setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&sel, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&sel, &release);
}

// The time of each step of the page reload (WindowAccess::setReloadObserver), by its name, in ms,
// over the timed club choices: begin() before a timed choice, end() after it; mark() names a
// step of one's own that lasts until the next one.
class ReloadSteps {
public:
    ReloadSteps() {
        WindowAccess::setReloadObserver([this](const char* name) { mark(name); });
    }
    ~ReloadSteps() { WindowAccess::setReloadObserver({}); }
    ReloadSteps(const ReloadSteps&) = delete;
    ReloadSteps& operator=(const ReloadSteps&) = delete;

    void begin() {
        m_step.clear();
        m_on = true;
    }
    void mark(const char* name) {
        close();
        m_step = QString::fromLatin1(name);
        m_timer.start();
    }
    void end() {
        close();
        m_on = false;
    }
    // The steps of 5 % or more of `whole` ms, as "name ms, ...".
    QString large(const QMap<QString, std::vector<double>>& times, double whole) const {
        QStringList t;
        for (auto it = times.cbegin(); it != times.cend(); ++it)
            if (BenchMedian(it.value()) >= 0.05 * whole)
                t << it.key() + " " + QString::number(BenchMedian(it.value()), 'f', 1);
        return t.join(", ");
    }

    QMap<QString, std::vector<double>>* into = nullptr; // where the times go

private:
    void close() {
        if (m_on && into && !m_step.isEmpty())
            (*into)[m_step].push_back(double(m_timer.nsecsElapsed()) / 1e6);
    }
    QString m_step;
    QElapsedTimer m_timer;
    bool m_on = false;
};
