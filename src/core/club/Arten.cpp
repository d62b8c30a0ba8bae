/*
 * Reads number and name pairs of a kind query into a list; failure gives an empty list.
 */
#include "core/club/Arten.h"

#include "db/Sql.h"

namespace Arten {

Liste Lese(const QString& query) {
    Liste arten;
    Sql sql;
    if (sql.Execute(query))
        while (sql.Fetch())
            arten.append({sql[0].toInt(), sql[1].toString()});
    return arten;
}

} // namespace Arten
