#pragma once

#include <QString>
#include <QStringList>

// File selection for opening and saving. Each filter is "label (mask)"; masks act as written
// (a mask like "*csv" matches without a dot) and case does not matter. A name typed into a save
// dialog without a suffix gets the suffix of the chosen filter ("bericht" -> "bericht.pdf"),
// before the dialog asks whether to replace an existing file.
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

    // The suffix that a save dialog adds for a filter: "xml" for "Zelvor Dateien (*.xml)";
    // empty where the mask names no single suffix ("*.*", "*", "*csv").
    static QString SuffixOf(const QString& filter);
};
