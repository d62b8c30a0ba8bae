#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The tables of the club database as registered at program start: name, column names in
// declaration order and the key column ("ID", or empty for the tables without one).
class SchemaRegistry {
public:
    struct Entry {
        QString table;
        QStringList columns;
        QString key;
    };

    static void Register(const QString& table, const QStringList& columns, const QString& key);
    static const QList<Entry>& Tables();
};
