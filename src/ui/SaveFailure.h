#pragma once

#include <QString>

// A file the user chose that could not be saved (written whole through core/TemporaryCopy, so a
// file that stood there is kept): the failure goes to the log with the file's name, and the
// user is told in German which file and why.
void ShowSaveFailure(const QString& path, int error); // the system's error number
