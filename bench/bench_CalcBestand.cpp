// The census of a generated club of 1,000, 10,000 and 100,000 members with departments,
// computed and stored as "Bestandserhebung neu berechnen" does it. Two floors measured in the
// same run: one SQL GROUP BY over the same tables that yields the same counts (for the
// computation), and that GROUP BY stored by SQL alone, the club's census deleted and the same
// rows written by one INSERT ... SELECT in one transaction (for computation and storing).
// Both floors are checked against the program's results first. Each time is the median of
// seven runs.
#include "BenchSql.h"
#include "core/census/BestandRechnung.h"
#include "core/census/BestandStorage.h"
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
#include <vector>

namespace {
// Verein is the club that is counted and stored. Gesamt is the association id the whole club is
// counted under by BestandBerechnen, matching the 1 bound into the GROUP BY and the storing floor.
// Jahr is the census year that both writers replace and stored() reads back.
constexpr int Verein = 3, Gesamt = 1, Jahr = 2026;

// Every table is cleared and refilled inside one transaction, so each size starts from the same
// kind of data. The fixed seed 4711 makes every run draw the same birth dates, sexes and
// department links.
void generate(int Mitglieder) {
    QRandomGenerator rnd(4711);
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    Sql sql;
    for (const char* table :
         {"FACHVERBAND", "Abteilung", "AbteilVerbandZuordn", "PERSON", "AbteilPersonZuordn"})
        BenchExec(sql, QStringLiteral("delete from ") + table);
    // Association 1 has sparten_nr 0, so the GROUP BY's join on sparten_nr > 0 never reaches it
    // through departments. It receives only the whole-club rows.
    BenchExec(
        sql, "insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values (1, 'KVQ', 0, 'G')");
    for (int v = 2; v <= 31; ++v)
        BenchExec(sql,
                  "insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values (?, ?, ?, ?)",
                  {v, "V" + QString::number(v), v, "Verband " + QString::number(v)});
    // 24 departments per club; most belong to one association, a few to none, some share one.
    for (int verein : {Verein, 4})
        for (int a = 0; a < 24; ++a) {
            // Department ids are club * 100 + index. For example, club 3's department 7 is 307, so
            // the two clubs' departments never share an id.
            const int id = verein * 100 + a;
            BenchExec(sql, "insert into Abteilung (ID, NAME, Verein_ID) values (?, ?, ?)",
                      {id, "Abteilung " + QString::number(a), verein});
            // Departments 5, 11, 17 and 23 get no association. 2 + a % 20 gives departments 0 and
            // 20 both association 2, 1 and 21 both 3, and 2 and 22 both 4.
            if (a % 6 != 5)
                BenchExec(sql,
                          "insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) "
                          "values (?, ?, ?)",
                          {id, 2 + a % 20, verein});
        }
    // Person ids run on across both clubs. Club 4's 2000 members follow the counted club's, so the
    // counts must filter by Verein_ID.
    int person = 1;
    for (int verein : {Verein, 4})
        for (int i = 0; i < (verein == Verein ? Mitglieder : 2000); ++i, ++person) {
            const QDate geburt(1930 + int(rnd.bounded(90)), 1 + int(rnd.bounded(12)),
                               1 + int(rnd.bounded(28)));
            const char* sex = rnd.bounded(2) ? "Frau" : "Mann";
            // Every fiftieth member (i = 0, 50, 100, ...) gets MitgliedArt 0, which the GROUP BY's
            // MitgliedArt > 0 leaves out.
            BenchExec(sql,
                      "insert into PERSON (ID, Verein_ID, NachName, VorName, GeburtsDatum, "
                      "Geschlecht, MitgliedArt) values (?, ?, ?, ?, ?, ?, ?)",
                      {person, verein, "Name" + QString::number(person), "V", Sql::dateText(geburt),
                       sex, i % 50 == 0 ? 0 : 1});
            // Zero to three department links per member. The same department can be drawn twice;
            // the GROUP BY's select distinct over person and association counts such a member once
            // per association.
            const int n = int(rnd.bounded(4));
            for (int d = 0; d < n; ++d)
                BenchExec(sql,
                          "insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (?, ?)",
                          {person, verein * 100 + int(rnd.bounded(24))});
        }
    db.commit();
}

// Reads the GROUP BY into the map shape the computation returns: association, then birth year,
// then the men and women pair. The binds are association 1 for the whole-club half and the club
// for both halves of the union.
BestandMap groupBy() {
    BestandMap map;
    Sql sql;
    BenchExec(sql, BenchCensusGroupBy, {1, Verein, Verein});
    while (sql.Fetch())
        map[sql[0].toInt()][sql[1].toInt()] = {sql[2].toInt(), sql[3].toInt()};
    return map;
}

// The storing floor, the whole club under association 1.
void groupByStored() {
    BenchCensusStored(Verein, Jahr, 1);
}

// The club's stored census of the year, "association|birth year|men|women" in order.
QStringList stored() {
    QStringList rows;
    Sql sql;
    // Ordered by association and birth year, so two reads of the same rows give equal lists and
    // can be compared with !=.
    BenchExec(sql,
              "select Verband_ID, jahrgang, aktiv_mann, aktiv_frau from BESTAND "
              "where Verein_ID = ? and ErfassungsJahr = ? order by Verband_ID, jahrgang",
              {Verein, Jahr});
    while (sql.Fetch())
        rows << QStringList{sql[0].toString(), sql[1].toString(), sql[2].toString(),
                            sql[3].toString()}
                    .join(u'|');
    return rows;
}

// Both levels compare key lists first, and QMap keys come sorted, so a missing or extra
// association or birth year fails before any count is compared.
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

// Runs f `runs` times and returns the middle time in nanoseconds after sorting. With 7 runs that
// is the fourth, so a single slow run does not move it.
template <class F> qint64 median(int runs, F&& f) {
    std::vector<qint64> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(timer.nsecsElapsed());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void program() {
    // The timed run: computed, then stored over the year's rows through the program's own storage.
    const BestandMap m = BestandBerechnen(Verein, Gesamt).bestand;
    BestandStorage::BestandErsetzen(Verein, Jahr, m);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    {
        // The handle is scoped to this block; the default connection that addDatabase registered
        // is what Sql uses below.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
        db.setDatabaseName(dir.filePath("bench.db3"));
        if (!db.open())
            return 1;
    }
    // Creates the program's tables in the empty file by running the schema's upgrade and attribute
    // scripts, giving generate() its tables.
    SqlSchema schema;
    All_Tables(schema);
    SqlSchema::RunScript(schema.Upgrade());
    SqlSchema::RunScript(schema.Attributes());

    for (const int mitglieder : {1000, 10000, 100000}) {
        generate(mitglieder);
        const BestandMap computed = BestandBerechnen(Verein, Gesamt).bestand;
        // Checked before any timing, since a floor that counts differently would not measure the
        // same work.
        if (!same(groupBy(), computed)) {
            std::fprintf(stderr, "the computation and the GROUP BY disagree\n");
            return 1;
        }
        // The program stores first and its rows are read back. Then the floor replaces them; equal
        // lists show both write the same rows.
        program();
        const QStringList written = stored();
        groupByStored();
        if (stored() != written) {
            std::fprintf(stderr, "the program and the storing floor write different rows\n");
            return 1;
        }
        constexpr int runs = 7;
        // The store floor and the run each delete the year's rows before inserting, so seven
        // repetitions replace the rows rather than add to them.
        const qint64 floorNs = median(runs, [] { groupBy(); });
        const qint64 countNs = median(runs, [] { BestandBerechnen(Verein, Gesamt); });
        const qint64 storeFloorNs = median(runs, groupByStored);
        const qint64 runNs = median(runs, program);
        std::printf("census of %d members, %lld association and birth-year rows (medians of %d)\n",
                    mitglieder, static_cast<long long>(BestandEintraege(computed)), runs);
        std::printf("  floor: one GROUP BY                        %8.2f ms\n", floorNs / 1e6);
        // Each ratio divides by its own floor. For example, 2.00 means the median took twice the
        // floor's median.
        std::printf("  computation                                %8.2f ms  ratio %.2f\n",
                    countNs / 1e6, double(countNs) / double(floorNs));
        std::printf("  floor: GROUP BY stored (delete + INSERT ... SELECT, one transaction)"
                    " %8.2f ms\n",
                    storeFloorNs / 1e6);
        std::printf("  computation and storing (the run)          %8.2f ms  ratio %.2f\n",
                    runNs / 1e6, double(runNs) / double(storeFloorNs));
        std::fflush(stdout);
    }
    return 0;
}
