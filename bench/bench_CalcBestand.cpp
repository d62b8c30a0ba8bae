// The census of a generated club of 10,000 members with departments, computed and stored as
// "Bestandserhebung neu berechnen" does it, against one SQL GROUP BY over the same tables that
// yields the same counts (the floor). Prints the ratio of the two times.
#include "core/census/BestandRechnung.h"
#include "core/census/BestandSpeicher.h"
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/SqlSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {
constexpr int Verein = 3, Gesamt = 1, Jahr = 2026, Mitglieder = 10000;

void exec(Sql& sql, const QString& text, const QVariantList& binds = {}) {
    if (!sql.Execute(text, binds)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(text), qPrintable(sql.GetLastError()));
        std::exit(1);
    }
}

void generate() {
    QRandomGenerator rnd(4711);
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    Sql sql;
    exec(sql, "delete from FACHVERBAND");
    exec(sql,
         "insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values (1, 'KVQ', 0, 'G')");
    for (int v = 2; v <= 31; ++v)
        exec(sql, "insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values (?, ?, ?, ?)",
             {v, "V" + QString::number(v), v, "Verband " + QString::number(v)});
    // 24 departments per club; most belong to one association, a few to none, some share one.
    for (int verein : {Verein, 4})
        for (int a = 0; a < 24; ++a) {
            const int id = verein * 100 + a;
            exec(sql, "insert into Abteilung (ID, NAME, Verein_ID) values (?, ?, ?)",
                 {id, "Abteilung " + QString::number(a), verein});
            if (a % 6 != 5)
                exec(sql,
                     "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) "
                     "values (?, ?, ?)",
                     {id, 2 + a % 20, verein});
        }
    int person = 1;
    for (int verein : {Verein, 4})
        for (int i = 0; i < (verein == Verein ? Mitglieder : 2000); ++i, ++person) {
            const QDate geburt(1930 + int(rnd.bounded(90)), 1 + int(rnd.bounded(12)),
                               1 + int(rnd.bounded(28)));
            const char* sex = rnd.bounded(2) ? "Frau" : "Mann";
            exec(sql,
                 "insert into PERSON (ID, Verein_ID, NachName, VorName, GeburtsDatum, "
                 "Geschlecht, MitgliedArt) values (?, ?, ?, ?, ?, ?, ?)",
                 {person, verein, "Name" + QString::number(person), "V", Sql::dateText(geburt), sex,
                  i % 50 == 0 ? 0 : 1});
            const int n = int(rnd.bounded(4));
            for (int d = 0; d < n; ++d)
                exec(sql, "insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (?, ?)",
                     {person, verein * 100 + int(rnd.bounded(24))});
        }
    db.commit();
}

// The floor: the same counts from one GROUP BY.
BestandMap groupBy() {
    BestandMap map;
    Sql sql;
    exec(sql,
         "select verband, jahrgang, sum(geschlecht <> 'Frau' or geschlecht is null), "
         "sum(geschlecht = 'Frau') from ("
         "  select 1 as verband, cast(substr(p.GeburtsDatum, 1, 4) as integer) as jahrgang, "
         "         p.Geschlecht as geschlecht from PERSON p "
         "  where p.Verein_ID = ? and p.MitgliedArt > 0 and length(p.GeburtsDatum) >= 10 "
         "  union all "
         "  select x.vid, cast(substr(p.GeburtsDatum, 1, 4) as integer), p.Geschlecht from ("
         "    select distinct apz.Person_ID as pid, f.ID as vid from AbteilPersonZuordn apz "
         "    join AbteilVerbandZuordn avz on avz.Abteilung_ID = apz.Abteilung_ID "
         "    join FACHVERBAND f on f.ID = avz.Verband_ID and f.sparten_nr > 0) x "
         "  join PERSON p on p.ID = x.pid "
         "  where p.Verein_ID = ? and p.MitgliedArt > 0 and length(p.GeburtsDatum) >= 10) "
         "group by verband, jahrgang",
         {Verein, Verein});
    while (sql.Fetch())
        map[sql[0].toInt()][sql[1].toInt()] = {sql[2].toInt(), sql[3].toInt()};
    return map;
}

bool same(const BestandMap& a, const BestandMap& b) {
    if (a.keys() != b.keys())
        return false;
    for (auto v = a.cbegin(); v != a.cend(); ++v) {
        const auto& other = b[v.key()];
        if (v->keys() != other.keys())
            return false;
        for (auto j = v->cbegin(); j != v->cend(); ++j)
            if (j->maennlich != other[j.key()].maennlich || j->weiblich != other[j.key()].weiblich)
                return false;
    }
    return true;
}

template <class F> qint64 best(int runs, F&& f) {
    qint64 t = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t = std::min(t, timer.nsecsElapsed());
    }
    return t;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
        db.setDatabaseName(dir.filePath("bench.db3"));
        if (!db.open())
            return 1;
    }
    SqlSchema schema;
    All_Tables(schema);
    SqlSchema::RunScript(schema.Upgrade());
    SqlSchema::RunScript(schema.Attributes());
    generate();

    const BestandMap floorMap = groupBy();
    const BestandMap computed = BestandBerechnen(Verein, Gesamt).bestand;
    if (!same(floorMap, computed)) {
        std::fprintf(stderr, "the computation and the GROUP BY disagree\n");
        return 1;
    }
    constexpr int runs = 7;
    const qint64 floorNs = best(runs, [] { groupBy(); });
    const qint64 countNs = best(runs, [] { BestandBerechnen(Verein, Gesamt); });
    const qint64 runNs = best(runs, [] {
        const BestandMap m = BestandBerechnen(Verein, Gesamt).bestand;
        BestandErsetzen(Jahr, Verein, m);
    });
    std::printf("census of %d members, %lld association and birth-year rows\n", Mitglieder,
                static_cast<long long>(BestandEintraege(computed)));
    std::printf("floor (one GROUP BY):            %8.2f ms\n", floorNs / 1e6);
    std::printf("computation:                     %8.2f ms  ratio %.2f\n", countNs / 1e6,
                double(countNs) / double(floorNs));
    std::printf("computation and storing (run):   %8.2f ms  ratio %.2f\n", runNs / 1e6,
                double(runNs) / double(floorNs));
    return 0;
}
