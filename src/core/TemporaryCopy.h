#pragma once

#include <QByteArray>
#include <QString>

// A file written whole or not at all. The bytes go to a temporary file beside the target, named
// as the program names its temporary files (core/TemporaryLeftovers) and readable by its owner
// only; Commit puts them on the disk and renames the temporary file over the target in one
// step. Until then the target is untouched, and a copy destroyed without Commit removes its
// temporary file.
//
// A symbolic link in the target's place is written through: the file it leads to (over any
// number of links) is the one replaced, or made when it is not there yet, with the temporary file
// beside it in its own folder, and the link stays. A folder that is not there (ENOENT), a target
// that is a folder, and a target the program may not write are failures, and nothing is touched.
//
// A file that is replaced keeps its owner and group. Its permissions: a file the user chose
// (KeptWhenReplaced) keeps them; the program's own copies, which hold members' and officials'
// data, are readable by their owner only, as is every new file. After the rename the folder is
// synced, so that the new file is what a power cut leaves.
class TemporaryCopy {
public:
    enum class Permissions { OwnerOnly, KeptWhenReplaced };
    explicit TemporaryCopy(const QString& target, Permissions permissions = Permissions::OwnerOnly);
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // Makes the temporary file; false with the system's error number in Error().
    bool Open();
    int Error() const { return m_error; }
    // The temporary file's path, once open: for a writer that opens the file by its name.
    QString FileName() const { return m_tmpName; }
    // Appends `size` bytes; 0, or the system's error number.
    int Write(const char* data, qint64 size);
    // 0 when the target now holds what was written, or the system's error number.
    int Commit();

    // `bytes` as the whole file `target`: 0 when written, else the system's error number of
    // the failure (FileFailure::WriteReason words it for the user).
    static int Save(const QString& target, const QByteArray& bytes,
                    Permissions permissions = Permissions::OwnerOnly);

    // The file that a write of `path` replaces or makes: `path` itself, or where the link at
    // `path` leads. 0, or the system's error number of why it may not be written.
    static int Resolve(const QString& path, QString* file);
    // Where `path` leads over its links: the path at their end (`path` itself when it is no
    // link), whose folder is there; the file itself need not be. 0, or the error number (ENOENT:
    // a folder on the way is not there; ELOOP: links in a circle).
    static int FollowLinks(const QString& path, QString* end);

private:
    static constexpr int MaxLinks = 40; // as the system follows them
    const QString m_target;
    const Permissions m_permissions;
    QString m_file; // the file replaced: the target, or where its link leads
    int m_error = 0;
    int m_fd = -1;
    QString m_tmpName; // the temporary file, removed with the object until Commit renamed it
};
