/*
 * Keeps the registered tables in one function-local list, created on first use, so Register works
 * even during other files' static initialization; entries stay in registration order.
 */
#include "db/SchemaRegistry.h"

namespace {
QList<SchemaRegistry::Entry>& entries() {
    static QList<SchemaRegistry::Entry> e;
    return e;
}
} // namespace

void SchemaRegistry::Register(const QString& table, const QStringList& columns,
                              const QString& key) {
    entries().append({table, columns, key});
}

const QList<SchemaRegistry::Entry>& SchemaRegistry::Tables() {
    return entries();
}
