// The login of a user with many clubs as the user meets it: the login dialog answered, the
// login at the intranet (the in-process simulator), the login document downloaded, checked,
// stored and copied without its password hash, then the census downloaded, checked, stored and
// copied; once into a new database (the first login), once more over it ("Vereinsdaten vom KVQ
// neu Laden", which also loads the first club's pages). Run at 50 and at 500 clubs, or at the
// numbers the arguments give. Each time is printed as a ratio to the floor: the sqlite3
// command-line tool inserting the same rows in one transaction into a copy of the same new
// database, measured in the same run; the reload also as a ratio to the first login. A box the
// program shows on the way is none the user expects here: the benchmark then falls short.

#include "BenchBoxes.h"
#include "BenchSql.h"
#include "BenchWindow.h"

#include "db/Sql.h"
#include "intranet/IntranetClient.h"
#include "intranet/LoginDlg.h"
#include "intranet/sim/IntranetSimulator.h"
#include "support/WindowAccess.h"
#include "ui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

// Not const: main sets it before each loginPath, and both document builders read it when called.
int Clubs = 50;
constexpr int OfficialsPerClub = 10;
constexpr int AssociationsPerClub = 3;
// Each club's census holds 3 association blocks of 20 birth years. For example, 50 clubs give 50 ×
// 3 × 20 = 3000 Bestand elements.
constexpr int BirthYears = 20;

QByteArray n(qint64 v) {
    return QByteArray::number(v);
}

// The text is inserted without escaping, so it must hold no XML markup characters.
QByteArray leaf(const QByteArray& tag, const QByteArray& text) {
    return "<" + tag + ">" + text + "</" + tag + ">";
}

// A connection entry whose release flag is always 1. The kind and id come from the caller.
QByteArray link(qint64 id, int kind, const QByteArray& text) {
    return "<verbindung>" + leaf("idobject", n(id)) + leaf("verbindung_nr", n(kind)) +
           leaf("Verbindung", text) + leaf("Freigabe", "1") + "</verbindung>";
}

// An address block with the same postcode and town for everyone; only the id and street vary.
QByteArray address(qint64 id, const QByteArray& street) {
    return "<adressblock postanschrift=\"0\">" + leaf("idobject", n(id)) + leaf("adresse_nr", "1") +
           leaf("adresse", street) + leaf("PLZ", "91234") + leaf("Ort", "M\xfchlbach") +
           leaf("AdrFreigabe", "1") + "</adressblock>";
}

// Associations: the whole club (number 0) and seven state sport associations.
const int AssociationIds[] = {1, 16, 20, 28, 51, 52, 54, 60};

// The document grows linearly with Clubs. Login info, eight sportart entries and ten function
// kinds come once, then one perspective per club.
QByteArray loginDocument() {
    QByteArray d = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
                   "<kvqdat><logininfo><benutzer>12345</benutzer>"
                   "<userMD5>e8636ea013e682faf61f56ce1cb1ab5c</userMD5>"
                   "<defaultperspective>100000</defaultperspective></logininfo><kvqsportarten>";
    // i both names sparten_nr and indexes AssociationIds, which has eight entries, so sparten_nr 0
    // maps to id 1. The bound must not exceed the array.
    for (int i = 0; i < 8; ++i)
        d += "<sportart>" + leaf("sparten_nr", n(i)) + leaf("LangName", "Verband " + n(i)) +
             leaf("Name", "Sparte " + n(i)) + leaf("idobject", n(AssociationIds[i])) +
             "</sportart>";
    d += "</kvqsportarten><FKT_ARTEN>";
    // Function kind ids are 7000 + art, that is 7001 to 7010. The verein26liste entries 7001 and
    // 7003 below refer to these.
    for (int art = 1; art <= 10; ++art)
        d += "<fktart>" + leaf("art", n(art)) + leaf("Bezeichnung", "Funktion " + n(art)) +
             leaf("idobject", n(7000 + art)) + "</fktart>";
    d += "</FKT_ARTEN><kvqperspectives>";
    // Each kind of id gets its own range per club. Clubs are 100000 + c, accounts 300000 + c,
    // exemptions 310000 + c, connections 320000 + 2c and + 1, addresses 330000 + c. These ranges
    // stay apart while Clubs is below 5000.
    for (int c = 0; c < Clubs; ++c) {
        const qint64 club = 100000 + c;
        d += "<perspective><verein>" + leaf("idobject", n(club)) + leaf("op_id", n(4000 + c)) +
             leaf("kennzeichen", "v") + leaf("GruendungsDatum", "1921-05-01") +
             leaf("Kurzname", "TSV " + n(c)) + leaf("Name", "Turn- und Sportverein " + n(c)) +
             leaf("E_V", "1") + leaf("MitgliedStatus", "1") + leaf("Sitz", "M\xfchlbach") +
             "<konten><kontoblock>" + leaf("idobject", n(300000 + c)) +
             leaf("KontoNr", "12345678") + leaf("BankName", "Sparkasse") +
             leaf("KontoInhaber", "TSV " + n(c)) + leaf("BankLeitZahl", "76050101") +
             leaf("BIC", "SSKNDE77XXX") + leaf("IBAN", "DE02760501010012345678") +
             "</kontoblock></konten><Freistellungen><Freistellung>" +
             leaf("idobject", n(310000 + c)) + leaf("Bis", "2024") +
             leaf("FStellungsDatum", "15.03.2025") + leaf("FinanzAmt", "Finanzamt") +
             leaf("GemeinNuetzNr", "241/123/45678") +
             leaf("GemeinNuetzigkeit", "F\xf6rderung des Sports") +
             leaf("GueltigkeitsDatum", "31.12.2029") + leaf("AusstellungsDatum", "15.03.2025") +
             leaf("Von", "2022") + "</Freistellung></Freistellungen><verbindungen>" +
             link(320000 + c * 2, 7, "info@verein" + n(c) + ".example") +
             link(320001 + c * 2, 9, "www.verein" + n(c) + ".example") +
             "</verbindungen><adressen>" + address(330000 + c, "Am Sportplatz " + n(c)) +
             "</adressen><funktionsinhaber>";
        for (int o = 0; o < OfficialsPerClub; ++o) {
            // For example, club 100003's official 4 is person 10000304. Its connections, address
            // and functions use p * 10 + 1, 2, 3, 5 and 6, inside that person's own block of ten
            // ids.
            const qint64 p = club * 100 + o;
            d += "<person>" + leaf("idobject", n(p)) + leaf("edvNr", n(900000 + p)) +
                 leaf("Anrede", o % 2 ? "Frau" : "Herr") + leaf("Titel", "") +
                 leaf("VorName", "J\xfcrgen") +
                 leaf("NachName", "Gr\xf6\xdf"
                                  "er " +
                                      n(o)) +
                 leaf("Geburtsname", "") + leaf("Geburtsdatum", "12.04.1961") +
                 leaf("Sterbedatum", "") + "<verbindungen>" +
                 link(p * 10 + 1, 7, "person" + n(p) + "@mail.example") +
                 link(p * 10 + 2, 1, "0171 " + n(p)) + "</verbindungen><adressen>" +
                 address(p * 10 + 3, "Lindenstra\xdf"
                                     "e " +
                                         n(o)) +
                 "</adressen><funktionen>";
            // Two functions per official, numbered 1 + (o + f) % 10. For example, official 9 holds
            // functions 10 and 1.
            for (int f = 0; f < 2; ++f)
                d += "<funktion>" + leaf("idobject", n(p * 10 + 5 + f)) +
                     leaf("FunktionNr", n(1 + (o + f) % 10)) + leaf("Funktionsart", "Funktion") +
                     leaf("FunktionAnfang", "01.01.2019") + leaf("FunktionEnde", "") +
                     leaf("IBezeichnung", "Amt " + n(f)) + "</funktion>";
            d += "</funktionen></person>";
        }
        d += "</funktionsinhaber><verein26liste><fkt>7001</fkt><fkt>7003</fkt></verein26liste>"
             "</verein><verbaende>";
        // (c + a) % 7 + 1 only picks indexes 1 to 7, never association 1. For example, club 0 gets
        // indexes 2, 3 and 4, so ids 20, 28 and 51.
        for (int a = 1; a <= AssociationsPerClub; ++a)
            d += "<verband>" + leaf("idobject", n(AssociationIds[(c + a) % 7 + 1])) + "</verband>";
        d += "</verbaende></perspective>";
    }
    return d + "</kvqperspectives></kvqdat>";
}

// `year` is the window's current census year, so the stored rows belong to the year the program
// works on.
QByteArray censusDocument(int year) {
    QByteArray d = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
                   "<kvqdat><kvqperspectives>";
    for (int c = 0; c < Clubs; ++c) {
        d += "<perspective idobject=\"" + n(100000 + c) + "\"><sportarten>";
        for (int a = 0; a < AssociationsPerClub; ++a) {
            // The first block is the whole club (id 1); the next two match the login document's
            // first two associations. For example, club 0 gets 1, 20 and 28.
            const int association = a == 0 ? 1 : AssociationIds[(c + a) % 7 + 1];
            d += "<sartblock>" + leaf("idobject", n(association)) + leaf("Name", "Sparte") +
                 leaf("sparten_nr", "1") + "<bestandliste>";
            // Birth years 1950 to 1969, with b % 7 women and b % 5 men. For example, 1956 has 6
            // women and 1 man.
            for (int b = 0; b < BirthYears; ++b)
                d += "<Bestand>" + leaf("ErfassungsJahr", n(year)) + leaf("jahrgang", n(1950 + b)) +
                     leaf("aktiv_frau", n(b % 7)) + leaf("aktiv_mann", n(b % 5)) +
                     "<passiv_frau/><passiv_mann/></Bestand>";
            d += "</bestandliste></sartblock>";
        }
        d += "</sportarten>" + leaf("kennzeichen", "s") + leaf("op_id", "1") +
             leaf("benutzer", "12345") + "</perspective>";
    }
    return d + "</kvqperspectives></kvqdat>";
}

// The tables that the two documents write.
const char* const Tables[] = {"FACHVERBAND",
                              "FUNKTION",
                              "USERS",
                              "PERSPECTIVES",
                              "VEREIN",
                              "BANKVERBINDUNG",
                              "FREISTELLUNG",
                              "VERBINDUNG",
                              "ADRESSE",
                              "PERSON",
                              "PERSON_VEREIN",
                              "FUNKTION_VERBINDUNG",
                              "VereinFachverbandZuordnung",
                              "VereinBGB26",
                              "BESTAND"};

// Every row of those tables as an insert statement, and how many there are.
QByteArray insertScript(int& rows) {
    // Wrapped in BEGIN and COMMIT so sqlite3 inserts every row in one transaction, the floor's
    // condition.
    QByteArray script = "BEGIN;\n";
    rows = 0;
    for (const char* table : Tables) {
        QStringList columns, values;
        Sql cols;
        cols.Execute(QStringLiteral("select name from pragma_table_info(?)"),
                     {QString::fromLatin1(table)});
        while (cols.Fetch()) {
            columns << cols[0].toString();
            values << "quote(" + cols[0].toString() + ")";
        }
        Sql sql;
        // SQLite writes one insert statement per row itself. quote() turns each value into an SQL
        // literal, NULLs included, so the script restores the same values.
        sql.Execute("select 'insert into " + QString::fromLatin1(table) + " (" +
                    columns.join(", ") + ") values (' || " + values.join(" || ', ' || ") +
                    " || ');' from " + table);
        while (sql.Fetch()) {
            script += sql[0].toString().toUtf8() + "\n";
            ++rows;
        }
    }
    return script + "COMMIT;\n";
}

// The login path of one user with `Clubs` clubs, on a new club database, with the ratios printed.
void loginPath(BenchBoxes& boxes) {
    // A new BenchWindow per size gives a new program folder, database and HOME. Each "first login"
    // therefore really lands in a new database.
    BenchWindow bench;
    ZelvorMain& w = bench.w;
    const QString fresh = bench.file("fresh.db3");
    // Copied before any login, so the floor inserts into the same new database that the program
    // started from.
    QFile::copy(AppPaths::programFile("Zelvor.db3"), fresh);
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(bench.file(QString())); // the copies of the documents go there

    const QByteArray login = loginDocument();
    const QByteArray census = censusDocument(WindowAccess(w).GetAktuellesErfassungsJahr());
    IntranetSimulator sim;
    sim.setDocuments(login, census);
    if (!sim.listen()) {
        std::fprintf(stderr, "simulator cannot listen\n");
        std::exit(1);
    }
    {
        // Points the program's intranet base URL at the simulator's address before any login.
        Sql sql;
        BenchExec(sql, "update CFG_VALS set Conf_Val = ? where Conf_Name = 'BaseIntranetURL'",
                  {sim.baseUrl()});
    }
    // Answers the login dialog in place of the user. The cast to a reference throws std::bad_cast
    // if any other dialog comes through the script, so only the login dialog is expected here.
    ModalRunner::setScript([](QDialog& d) {
        auto& dlg = dynamic_cast<LoginDlg&>(d);
        dlg.Benurzer->setText(QStringLiteral("12345"));
        dlg.Password->setText(QStringLiteral("geheim"));
        return int(QDialog::Accepted);
    });
    std::printf("%d clubs, %d officials each, %d associations with %d birth years each; "
                "documents of %lld and %lld bytes\n",
                Clubs, OfficialsPerClub, AssociationsPerClub, BirthYears, qint64(login.size()),
                qint64(census.size()));

    const char* const names[] = {"first login", "loaded again"};
    double firstLogin = 0;
    for (const char* name : names) {
        // Removed before each step, so the later check sees a copy written by this step and not
        // one left from the step before.
        QFile::remove(bench.file("kvqdat.xml"));
        // The count runs across all sizes, so only boxes shown during this step are compared
        // against it.
        const int messages = boxes.unexpected;
        QElapsedTimer t;
        t.start();
        if (name == names[0]) {
            if (!w.Intranet().StartLogin()) {
                std::fprintf(stderr, "login failed\n");
                std::exit(1);
            }
        } else {
            w.Intranet().VereinsdatenNeuLaden();
        }
        // The time stops here, so building the insert script and running sqlite3 stay out of the
        // step's time.
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        if (boxes.unexpected != messages || !QFile::exists(bench.file("kvqdat.xml"))) {
            std::fprintf(stderr, "the documents were not stored and copied\n");
            std::exit(1);
        }
        int rows = 0;
        // Built after each step from the database's rows at that moment, so the reload's floor
        // covers every row present after the reload.
        const QByteArray script = insertScript(rows);
        const double floor = Sqlite3Seconds(fresh, bench.file("floor.db3"), script);
        std::printf("%-13s %7.3f s, %.2f ms per club; sqlite3 %d rows in one transaction "
                    "%.3f s; ratio %.1fx",
                    name, seconds, seconds * 1000 / Clubs, rows, floor, seconds / floor);
        // Kept so the reload's line can also be given as a multiple of the first login.
        if (name == names[0])
            firstLogin = seconds;
        else
            std::printf("; %.2fx the first login", seconds / firstLogin);
        std::printf("\n");
        std::fflush(stdout);
    }
    // Cleared so no later dialog is answered by this script. The working directory goes back
    // because the next size's folder is a different one.
    ModalRunner::setScript({});
    QDir::setCurrent(oldCwd);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, since it chooses the platform.
    BenchOffscreen();
    QApplication app(argc, argv);
    // Any argument replaces both default sizes. A non-number or a value below 1 prints the usage
    // and exits with 2.
    QList<int> sizes{50, 500};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i) {
            bool ok = false;
            const int n = QString::fromLocal8Bit(argv[i]).toInt(&ok);
            if (!ok || n < 1) {
                std::fprintf(stderr, "usage: %s [number of clubs ...]\n", argv[0]);
                return 2;
            }
            sizes << n;
        }
    }
    // Installed on qApp, so it is created after the application. It serves every size, and its
    // counts accumulate.
    BenchBoxes boxes;
    for (const int n : sizes) {
        // Set before loginPath, because both document builders read Clubs.
        Clubs = n;
        loginPath(boxes);
    }
    return 0;
}
