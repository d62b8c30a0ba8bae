#pragma once

#include <QString>
#include <QStringList>

// The copies the program writes whole or not at all (the backup, the intranet's documents) are
// written to a temporary file beside them and renamed over the copy (core/TemporaryCopy). Every
// temporary file of the program is named "<name>.zelvor-tmp-" and six letters or digits, a
// name that marks it as the program's own and that nobody gives a copy of their own. A program
// that was killed in between leaves the temporary file behind; the next start removes such
// leftovers of its own copies, and nothing else: a file the user named is never touched.
namespace TemporaryLeftovers {

// The name template for QTemporaryFile and QTemporaryDir: `path` + ".zelvor-tmp-XXXXXX".
QString Template(const QString& path);
// Whether `file` (a file name without folder) is a temporary file of `name`.
bool IsTemporaryOf(QStringView file, QStringView name);

// The copies of the program folder: the database, its backup, and the probe of whether the
// folder can be written.
QStringList ProgramFolderCopies();
// The copies of the working folder: the documents of the intranet as downloaded and as sent.
QStringList WorkingFolderCopies();

// Removes the plain files "<name>.zelvor-tmp-XXXXXX" in `folder` for each of `names`; returns
// how many. Folders, links and any other name are left alone.
int Remove(const QString& folder, const QStringList& names);

} // namespace TemporaryLeftovers
