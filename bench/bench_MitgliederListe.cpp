// The member list of a generated club of 10,000 members as the member page reads it (German
// order of surname and first name; the name filter that ignores case), against the same query
// in the bytes' order of SQLite (the floor). Prints the ratios of the times.
#include "BenchSql.h"
#include "core/census/Mitglieder.h"
#include "db/GermanCollation.h"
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
// Verein is the club ID that every generated member gets and every timed query filters on;
// Mitglieder is how many members are generated.
constexpr int Verein = 3, Mitglieder = 10000;

// The fixed seed 4711 gives every run the same names. Each surname gets a number from 0 to 99
// appended (e.g. "Müller42"). The umlaut names make German order differ from byte order.
// MitgliedArt 1 lets every row pass the MitgliedArt > 0 filter of both reads.
void generate() {
    const QStringList nach{"Müller", "Schmidt", "Schneider",  "Fischer",  "Weber",    "Meyer",
                           "Wagner", "Becker",  "Schulz",     "Hoffmann", "Schäfer",  "Koch",
                           "Bauer",  "Richter", "Klein",      "Wolf",     "Schröder", "Neumann",
                           "Öztürk", "Überall", "Weißgerber", "Großkopf", "Ähnlich",  "Zander"};
    const QStringList vor{"Anna", "Ömer", "Jürgen", "Lena", "Max",   "Sören",
                          "Ute",  "Karl", "Änne",   "Paul", "Maria", "Björn"};
    QRandomGenerator rnd(4711);
    QSqlDatabase db = QSqlDatabase::database();
    // One transaction around all 10,000 inserts, so they commit once instead of row by row.
    db.transaction();
    Sql sql;
    for (int i = 0; i < Mitglieder; ++i)
        BenchExec(sql,
                  "insert into PERSON (Verein_ID, NachName, VorName, GeburtsDatum, Geschlecht, "
                  "MitgliedArt) values (?, ?, ?, ?, ?, 1)",
                  {Verein, nach[int(rnd.bounded(nach.size()))] + QString::number(rnd.bounded(100)),
                   vor[int(rnd.bounded(vor.size()))], "1980-01-01", "Frau"});
    db.commit();
}

// The floor: the member list as it was read before, ordered and filtered by SQLite's own
// rules (bytes; ASCII letters only ignore case).
int floorQuery(const QString& filter) {
    Sql sql;
    QString text = "select PERSON.ID, NachName, VorName, Geschlecht, GeburtsDatum, Abteilungen "
                   "from PERSON where PERSON.Verein_ID = ? and PERSON.MitgliedArt > 0";
    QVariantList binds{Verein};
    if (!filter.isEmpty()) {
        text += " and NachName like ?";
        // A prefix match: "s" becomes "s%", matching surnames that begin with s or S.
        binds << filter + u'%';
    }
    BenchExec(sql, text + " order by NachName, VorName", binds);
    QList<census::Mitglied> rows;
    while (sql.Fetch()) {
        census::Mitglied m;
        m.id = sql[0].toLongLong();
        m.NachName = sql[1];
        m.VorName = sql[2];
        m.Geschlecht = sql[3];
        const QDate d = sql.GetDate(4);
        // A date that does not parse is stored as a null QVariant.
        m.GeburtsDatum = d.isValid() ? QVariant(d) : QVariant();
        m.Abteilungen = sql[5];
        rows << m;
    }
    return int(rows.size());
}

// Keeps the fastest of the runs, not the median; starting at the largest qint64 means the first
// run always replaces it.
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
        // Without the German collation registered on the connection, the page's read cannot order
        // its rows.
        if (!db.open() || !GermanCollation::Register(db))
            return 1;
    }
    SqlSchema schema;
    All_Tables(schema);
    SqlSchema::RunScript(schema.Upgrade());
    SqlSchema::RunScript(schema.Attributes());
    generate();

    constexpr int runs = 7;
    // The floor and the page's read alternate per case, each the best of seven runs, and each
    // ratio divides best by best.
    const qint64 floorNs = best(runs, [] { floorQuery(QString()); });
    const qint64 listNs = best(runs, [] { census::LeseMitglieder(Verein, 0); });
    const qint64 floorFilterNs = best(runs, [] { floorQuery("s"); });
    const qint64 filterNs = best(runs, [] { census::LeseMitglieder(Verein, 0, "s"); });
    std::printf("member list of %d members\n", Mitglieder);
    std::printf("floor (byte order):              %8.2f ms\n", floorNs / 1e6);
    std::printf("German order (LeseMitglieder):   %8.2f ms  ratio %.2f\n", listNs / 1e6,
                double(listNs) / double(floorNs));
    std::printf("floor, filter \"s\" (ASCII LIKE):  %8.2f ms\n", floorFilterNs / 1e6);
    std::printf("filter \"s\", German order:        %8.2f ms  ratio %.2f\n", filterNs / 1e6,
                double(filterNs) / double(floorFilterNs));
    return 0;
}
