/*
 * Reads id and name pairs from the first two columns of a query, in the order the rows come back.
 */
#include "core/census/IdName.h"

#include "db/Sql.h"

QList<IdName> ReadIdNames(const QString& query, const QVariantList& binds) {
    QList<IdName> out;
    Sql sql;
    if (!sql.Execute(query, binds))
        return out;
    while (sql.Fetch())
        out.append({sql[0], sql[1]});
    return out;
}
