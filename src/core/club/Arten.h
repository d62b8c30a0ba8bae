#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A kind list of the club database (address, communication, fee kinds): a number and a name
// per row, in the order the query returns them.
namespace Arten {

using Liste = QList<QPair<int, QString>>;

// Runs a query whose first column is the number and whose second is the name; a failing
// query gives an empty list.
Liste Lese(const QString& query);

} // namespace Arten
