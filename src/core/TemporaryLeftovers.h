#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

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

// The copies of the program folder: the database, its backup, the probe of whether the folder
// can be written, and the schema script files.
QStringList ProgramFolderCopies();
// The copies of the working folder: the documents of the intranet as downloaded and as sent.
QStringList WorkingFolderCopies();

// Removes the plain files "<name>.zelvor-tmp-XXXXXX" in `folder` for each of `names`, and for
// a name that is a link, those of the file it leads to beside that file; returns how many.
// Folders, links and any other name are left alone.
int Remove(const QString& folder, const QStringList& names);

// Temporary folders ("<name>.zelvor-tmp-XXXXXX", made by QTemporaryDir with Template) live in
// the system's temporary folder, shared by every instance of the program and by every user. A
// folder in use is held by a lock on the file FolderLockName inside it (flock, taken right
// after the folder was made and given up by the system when the process ends, killed or not).
inline constexpr char FolderLockName[] = ".zelvor-belegt";

// Holds a temporary folder for as long as it lives: makes the lock file and locks it.
class FolderHold {
public:
    explicit FolderHold(const QString& folder);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Removes the folders "<name>.zelvor-tmp-XXXXXX" in `folder` that earlier runs left: only real
// folders (no links) of this user that no running instance holds. A folder without its lock
// file (one made a moment ago, or by an earlier version) counts as held until it is a minute
// old. Returns how many were removed.
int RemoveFolders(const QString& folder, const QString& name);

} // namespace TemporaryLeftovers
