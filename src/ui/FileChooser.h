#pragma once

#include <QString>
#include <QStringList>

// File selection for opening and saving. Each filter is "label (mask)"; masks act as written
// (a mask like "*csv" matches without a dot) and case does not matter.
class FileChooser {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        // Returns the chosen path, or an empty text when the user cancelled.
        virtual QString choose(bool save, const QString& title, const QStringList& filters,
                               const QString& defaultName) = 0;
    };

    static QString ExecuteOpen(const QString& title, const QStringList& filters);
    static QString ExecuteSaveAs(const QString& title, const QStringList& filters,
                                 const QString& defaultName = QString());

    static void setBackend(Backend* backend);
};
