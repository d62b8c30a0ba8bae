#pragma once

#include "db/SqlExc.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

class Feedback;

// Opening the club database at start-up, without a window: the file Zelvor.db3 in the program's
// folder, opened as the default connection; created with its schema and reference lists when
// it is new or empty, brought up to date by one version step otherwise.
namespace ClubDatabase {

// Receives each status text of the start-up (the splash shows it).
using Status = std::function<void(const QString& text)>;

struct Start {
    bool open = false; // false: nothing is open, the start cannot go on
    // Why an existing file could not be read when it was opened (not open): the engine's
    // failure, a file that is no database among them.
    std::optional<SqlExc> fehler;
    std::optional<int> gesamtVerbandId; // the whole-club association row, when there is one
    // Why the whole-club association row could not be read: the start cannot go on, or the
    // census would be stored under no association.
    std::optional<SqlExc> gesamtVerbandFehler;
    bool readOnly = false; // the folder or the file cannot be written: opened for reading only
};

// Opens or creates the database. When that fails, the connection is removed again, and a file
// that this start made (or one that was empty) is deleted; a file with content is never deleted.
// A failure of the version step is reported through the feedback; the database stays open.
// When the program folder or the database file cannot be written, an existing database is
// opened for reading only and the version step is left out.
Start Open(const Status& status, Feedback& feedback);

// Schema, configuration defaults and reference lists in one transaction on a new, empty
// database; the schema scripts are then written beside the program. False when anything failed
// (nothing of the creation stays).
bool Create(QSqlDatabase db, const Status& status);

// The German order of names and the name filter (DEUTSCH, KLEIN) on the connection; without
// them every list of names reads empty. A failure is said through the feedback: false.
bool SortierungEinrichten(const QSqlDatabase& db, Feedback& feedback);

// Closes and removes the default connection.
void Close();

// The id of the whole-club association row (sparten_nr 0), when there is one; a failed read
// raises SqlExc.
std::optional<int> ReadGesamtVerbandID();

} // namespace ClubDatabase
