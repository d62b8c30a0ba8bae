#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rows of a query on the default connection as texts, Null as "<null>". A failing query
// gives no rows and sets *ok to false.
QList<QStringList> QueryRows(const QString& query, bool* ok = nullptr);
// The first value of the first row; empty without rows.
QString QueryValue(const QString& query);
