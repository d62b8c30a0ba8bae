#pragma once

// Copies the club database Zelvor.db3 to Zelvor.bak beside it, replacing an earlier backup.
// The copy goes to a temporary file first and is renamed over the backup only when complete,
// so a failed copy leaves the earlier backup as it was. The backup is readable by its owner
// only. Returns whether the copy succeeded.
bool BackupDatabase();
