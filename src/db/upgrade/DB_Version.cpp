#include "db/upgrade/DbUpgrade.h"

#include "core/ScanInt.h"
#include "db/ConfigDefaults.h"
#include "db/ReferenceData.h"
#include "db/ReferenceInsert.h"
#include "db/Sql.h"
#include "db/SqlIds.h"

namespace DbUpgrade {

namespace {
// Reads one version value: 0 when the key has no row, no number when the value has no digits.
// Returns false when the query itself fails.
bool readVersion(const QString& query, std::optional<int>& version) {
    Sql sql;
    if (!sql.Execute(query))
        return false;
    if (sql.Fetch())
        version = ScanInt(sql[1].toString());
    return true;
}

// Sets a version value: the rows of the key are updated, a missing key gets its row.
void writeVersion(const QString& key, const QString& value) {
    Sql sql;
    sql.ExecuteX("select count(*) from CFG_VALS where Conf_Name = ?", {key});
    if (sql.Fetch() && sql[0].toInt() > 0)
        sql.Update(CFG_VALS, {{Conf_Val, value}}, Conf_Name + " = ?", {key});
    else
        sql.Insert(CFG_VALS, {{Conf_Name, key}, {Conf_Val, value}});
}
} // namespace

void DB_Version() {
    std::optional<int> haupt = 0;
    std::optional<int> unter = 0;
    // A database whose version cannot be read (no CFG_VALS, not a database, locked) is left
    // alone: taking it for 0.0 would re-create its tables.
    if (!readVersion(QString("select Conf_Name,Conf_Val from CFG_VALS ") +
                         "where Conf_Name = 'Hauptversion'",
                     haupt))
        return;
    if (!readVersion(QString("select Conf_Name,Conf_Val from CFG_VALS ") +
                         "where Conf_Name = 'Unterversion'",
                     unter))
        return;

    if (haupt == 0 && unter == 0) {
        NeueVersion3_9();
    } else if (haupt == 3 && unter == 9) {
        VereinFachverbandZuordnung_anl();
        BankVerbindungNeueSpalten();
        NeueVersion4();
    }
}

void NeueVersion3_9() {
    Tbl_KvqDosbZuordnung_anl();
    Tbl_DosbFACHVERBAND_anl();
    Tbl_DosbSportarten_anl();
    Tbl_Vereinsbeitrag_anl();
    VereinsbeitragTyp_anl();
    VereinsbeitragZahlArt_anl();

    // The same rows as in a new database; a failing insert ends the step (see DB_Version).
    ReferenceInsert::All(ReferenceData::VereinsbeitragTyp());
    ReferenceInsert::All(ReferenceData::VereinsbeitragZahlArt());
    ReferenceInsert::All(ReferenceData::DosbSportarten());
    ReferenceInsert::All(ReferenceData::KvqDosbZuordnung());
    ReferenceInsert::All(ReferenceData::DosbFachverband());

    VereinFachverbandZuordnung_anl();

    // Written last: an interrupted step leaves the database at 0.0 and runs again next start.
    writeVersion("Hauptversion", "3");
    writeVersion("Unterversion", "9");
}

void NeueVersion4() {
    // The federation's address for written changes, as a new database has it.
    Sql sql;
    sql.ExecuteX("select count(*) from CFG_VALS where Conf_Name = ?", {AenderungsEMailKey});
    if (sql.Fetch() && sql[0].toInt() == 0)
        sql.Insert(CFG_VALS, {{Conf_Name, AenderungsEMailKey},
                              {Conf_Val, ConfigDefault(AenderungsEMailKey)}});
    // Written last, as in the first step: a step that fails is done again at the next start.
    writeVersion("Hauptversion", "4");
    writeVersion("Unterversion", "0");
}

} // namespace DbUpgrade
