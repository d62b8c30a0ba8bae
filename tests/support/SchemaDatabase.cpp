/*
 * Builds a database holding only the schema and the reference rows, without the start-up body. The
 * member initialisers open the scratch file as the default connection. Then the table and
 * attribute scripts run, followed by the four built-in kind lists.
 */
#include "support/SchemaDatabase.h"

#include "db/ReferenceData.h"
#include "db/ReferenceInsert.h"
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/SqlSchema.h"

// m_dir is declared before m_db, so the folder already exists when the file path is taken from it.
SchemaDatabase::SchemaDatabase() : m_db(m_dir.file("Zelvor.db3")) {
    Sql().Execute("pragma synchronous = off"); // a scratch file: no waiting for the disk
    SqlSchema schema;
    All_Tables(schema);
    SqlSchema::RunScript(schema.SchemaScript());
    SqlSchema::RunScript(schema.Attributes());
    ReferenceInsert::All(ReferenceData::AdresseArt());
    ReferenceInsert::All(ReferenceData::VerbindungArt());
    ReferenceInsert::All(ReferenceData::VereinsbeitragTyp());
    ReferenceInsert::All(ReferenceData::VereinsbeitragZahlArt());
}

// Stops at the first failure, so later statements never run; an empty list gives true.
bool SchemaDatabase::exec(const QStringList& statements) {
    for (const QString& s : statements)
        if (!Sql().Execute(s))
            return false;
    return true;
}
