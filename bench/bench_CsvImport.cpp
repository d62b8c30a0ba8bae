// "Mitgliederdaten aus einer csv-Datei einlesen" with generated member lists of 1,000, 10,000
// and 100,000 lines with departments: once into a club without members, once more over the
// same members (a re-import replaces them). Each time is printed as a ratio to the floor: the
// sqlite3 command-line tool inserting the same member and department rows in one transaction into a
// copy of the database as it was before the import, measured in the same run. The time of the
// shared tail (page reloads and the census computation) is shown as a part of the whole. Times
// are medians of three runs (one run at 100,000 lines).

#include "BenchWindow.h"
#include "import/ImportDriver.h"

#include "BenchBoxes.h"

#include "BenchSql.h"
#include "db/Sql.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/FileChooser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Verein = 3;
constexpr int Departments = 12;

class ChosenFile : public FileChooser::Backend {
public:
    explicit ChosenFile(QString path) : m_path(std::move(path)) {}
    QString choose(bool, const QString&, const QStringList&, const QString&) override {
        return m_path;
    }

private:
    QString m_path;
};

void exec(const QString& statement) {
    Sql sql;
    if (!sql.Execute(statement)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(statement), qPrintable(sql.GetLastError()));
        std::exit(1);
    }
}

// Associations with the departments of the club, every department assigned, so that the
// import opens no assignment dialog.
void prepareClub() {
    exec("delete from FACHVERBAND");
    exec("insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values (1, 'KVQ', 0, 'G')");
    exec("insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) values (3, 1)");
    for (int v = 2; v <= 7; ++v) {
        exec(QStringLiteral("insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values "
                            "(%1, 'V%1', %1, 'Verband %1')")
                 .arg(v));
        exec(QStringLiteral("insert into VereinFachverbandZuordnung (Verein_ID, Fachverband_ID) "
                            "values (3, %1)")
                 .arg(v));
    }
    for (int a = 0; a < Departments; ++a) {
        exec(QStringLiteral("insert into Abteilung (ID, NAME, Verein_ID) values "
                            "(%1, 'Abteilung %1', 3)")
                 .arg(100 + a));
        exec(QStringLiteral("insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, "
                            "Verein_ID) values (%1, %2, 3)")
                 .arg(100 + a)
                 .arg(2 + a % 6));
    }
}

QByteArray csvFile(int year, int Lines) {
    QRandomGenerator rnd(4711);
    const char* const names[] = {"Müller", "Schäfer", "Groß", "Weiß", "Köhler", "Bauer"};
    const char* const first[] = {"Jürgen", "Änne", "Björn", "Sören", "Grete", "Paul"};
    QByteArray csv = "Name;Vorname;Geburtsjahr;Geschlecht;Abteilungen\n";
    for (int i = 1; i <= Lines; ++i) {
        csv += QByteArray(names[rnd.bounded(6)]) + "-" + QByteArray::number(i) + ";" +
               first[rnd.bounded(6)] + ";" + QByteArray::number(1930 + rnd.bounded(year - 1931)) +
               ";" + (rnd.bounded(2) ? "m" : "w") + ";";
        const int n = int(rnd.bounded(3));
        if (n > 0) {
            csv += "\"";
            for (int d = 0; d < n; ++d)
                csv += (d ? ";" : "") + QByteArray("Abteilung ") +
                       QByteArray::number(100 + rnd.bounded(Departments));
            csv += "\"";
        }
        csv += "\n";
    }
    return csv;
}

// The club's members and their department links as insert statements in one transaction;
// the deletes come first, as in the import: a re-import replaces the members.
QByteArray insertScript(int& rows) {
    QByteArray script = "BEGIN;\ndelete from AbteilPersonZuordn where Abteilung_ID in (select ID "
                        "from Abteilung where Verein_ID = 3);\ndelete from PERSON where "
                        "Verein_ID = 3 and MitgliedArt > 0;\n";
    rows = 0;
    const QString queries[] = {
        "select 'insert into PERSON (ID, NachName, VorName, Geschlecht, GeburtsDatum, "
        "Abteilungen, Verein_ID, MitgliedArt) values (' || ID || ', ' || quote(NachName) || ', ' "
        "|| quote(VorName) || ', ' || quote(Geschlecht) || ', ' || quote(GeburtsDatum) || ', ' || "
        "quote(Abteilungen) || ', ' || Verein_ID || ', ' || MitgliedArt || ');' from PERSON "
        "where Verein_ID = 3",
        "select 'insert into AbteilPersonZuordn (ID, Person_ID, Abteilung_ID) values (' || z.ID || "
        "', ' || z.Person_ID || ', ' || z.Abteilung_ID || ');' from AbteilPersonZuordn z join "
        "PERSON p on p.ID = z.Person_ID where p.Verein_ID = 3"};
    for (const QString& q : queries) {
        Sql sql;
        sql.Execute(q);
        while (sql.Fetch()) {
            script += sql[0].toString().toUtf8() + "\n";
            ++rows;
        }
    }
    return script + "COMMIT;\n";
}

} // namespace

int main(int argc, char** argv) {
    BenchOffscreen();
    QApplication app(argc, argv);
    BenchBoxes boxes;
    BenchWindow bench;
    ZelvorMain& w = bench.w;
    prepareClub();
    WindowAccess(w).SetGesamtVerbandID(1);
    WindowAccess(w).VereinAuswahl().Add(Verein, "TSV");
    WindowAccess(w).VereinAuswahl().SetIndex(0);

    const QString csvPath = bench.file("mitglieder.csv");
    ChosenFile chosen(csvPath);
    FileChooser::setBackend(&chosen);
    for (const int lines : {1000, 10000, 100000}) {
        {
            QFile csv(csvPath);
            if (!csv.open(QIODevice::WriteOnly) ||
                csv.write(csvFile(WindowAccess(w).GetAktuellesErfassungsJahr(), lines)) < 0)
                return 1;
        }
        std::printf("%d lines with up to two of %d departments each\n", lines, Departments);

        // Medians of three runs (one at the largest size); before each run into a club without
        // members they are deleted.
        const int runs = lines >= 100000 ? 1 : 3;
        const char* const names[] = {"into a club without members", "again over them"};
        for (const char* name : names) {
            std::vector<double> seconds, tails, floors;
            int rows = 0;
            for (int r = 0; r < runs; ++r) {
                if (name == names[0]) {
                    exec("delete from AbteilPersonZuordn");
                    exec("delete from PERSON");
                }
                const QString before = bench.file("before.db3");
                QFile::remove(before);
                exec("vacuum into '" + before + "'");
                QElapsedTimer t;
                t.start();
                WindowAccess(w).Importe().CsvImport();
                seconds.push_back(double(t.nsecsElapsed()) / 1e9);
                // The tail again, on the same members, for its share of the time.
                t.restart();
                WindowAccess(w).Importe().ImportAbschluss();
                tails.push_back(double(t.nsecsElapsed()) / 1e9);
                const QByteArray script = insertScript(rows);
                floors.push_back(Sqlite3Seconds(before, bench.file("floor.db3"), script));
            }
            const double sec = BenchMedian(seconds), tail = BenchMedian(tails),
                         floor = BenchMedian(floors);
            std::printf("  %-28s %7.3f s (tail %.3f s); sqlite3 %d rows in one transaction "
                        "%.3f s; ratio %.1fx (without the tail %.1fx)\n",
                        name, sec, tail, rows, floor, sec / floor, (sec - tail) / floor);
            std::fflush(stdout);
        }
    }
    if (boxes.unexpected > 0)
        return 1;
    return 0;
}
