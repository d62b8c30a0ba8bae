#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// A row of a list: the row id and its name, both as stored.
struct IdName {
    QVariant id;
    QVariant name;
};

// The rows (first column id, second name) of a query on the default connection, in the order
// returned; a failing query is only logged and gives no rows.
QList<IdName> ReadIdNames(const QString& query, const QVariantList& binds);
