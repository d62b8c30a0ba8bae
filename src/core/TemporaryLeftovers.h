#pragma once

#include <QString>
#include <QStringList>

// The copies the program writes whole or not at all (the backup, the intranet's documents) are
// written to a temporary file "<name>.XXXXXX" beside them (six letters or digits) and renamed
// over the copy. A program that was killed in between leaves the temporary file behind; the
// next start removes such leftovers of its own copies, and nothing else.
namespace TemporaryLeftovers {

// The copies of the program folder: the database, its backup, and the probe of whether the
// folder can be written.
QStringList ProgramFolderCopies();
// The copies of the working folder: the documents of the intranet as downloaded and as sent.
QStringList WorkingFolderCopies();

// Removes the plain files "<name>.XXXXXX" in `folder` for each of `names`; returns how many.
// Folders, links and any other name are left alone.
int Remove(const QString& folder, const QStringList& names);

} // namespace TemporaryLeftovers
