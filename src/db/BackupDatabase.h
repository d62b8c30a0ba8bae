#pragma once

#include <QString>

// Copies the club database Zelvor.db3 to Zelvor.bak beside it, replacing an earlier backup.
// The database is checked first: a damaged database never replaces the backup. The check's
// read lock is held until the copy is complete, so no other program changes the file while it
// is copied. The copy goes to a temporary file first and is renamed over the backup only when
// complete, so a failed copy leaves the earlier backup as it was. The backup is readable by its
// owner only.
enum class BackupResult {
    Copied,
    Failed,  // no database file, it could not be read, or the copy could not be written
    Damaged, // the database failed its integrity check; the earlier backup stays
    Locked,  // another program holds a lock on the database: not checked, not copied; the
             // earlier backup stays
};
// With Failed, *reason (when given) says in German why the copy could not be written; the
// system's own text goes to the log.
BackupResult BackupDatabase(QString* reason = nullptr);

// Whether a backup of an earlier run is there: Zelvor.bak is a file (at the end of a link, when
// it is one) that holds something. A failed or refused copy leaves it as it was.
bool FruehereSicherungVorhanden();
