#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// Points the system's temporary folder (TMPDIR, read by QDir::tempPath) at `folder` for the
// length of a test, and back at the end.
class TempFolderSetting {
public:
    explicit TempFolderSetting(const QString& folder) {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TempFolderSetting() { m_old.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", m_old); }
    TempFolderSetting(const TempFolderSetting&) = delete;
    TempFolderSetting& operator=(const TempFolderSetting&) = delete;

private:
    const QByteArray m_old = qgetenv("TMPDIR");
};
