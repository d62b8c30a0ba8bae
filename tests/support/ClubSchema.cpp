#include "support/ClubSchema.h"

#include "db/Schema.h"
#include "db/SqlSchema.h"

#include <QSqlDatabase>

void CreateClubTables() {
    SqlSchema schema;
    All_Tables(schema);
    // One commit for the whole script keeps the tests quick.
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    SqlSchema::RunScript(schema.SchemaScript(), db);
    db.commit();
}
