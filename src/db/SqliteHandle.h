#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The engine's connection behind an open SQLite connection of Qt's; nullptr when the connection
// is not open or not SQLite's.
sqlite3* SqliteHandle(const QSqlDatabase& db);
