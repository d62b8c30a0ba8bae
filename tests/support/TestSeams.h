#pragma once

#include "ui/FileChooser.h"
#include "ui/Prompt.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QTemporaryDir>

// Records every message box; answers OK/Cancel and yes/no questions from a queue (OK or yes
// when empty).
class RecordingPrompt : public Prompt::Backend {
public:
    struct Shown {
        Prompt::Kind kind;
        QString title;
        QString text;
    };
    RecordingPrompt() { Prompt::setBackend(this); }
    ~RecordingPrompt() override { Prompt::setBackend(nullptr); }
    bool show(Prompt::Kind kind, const QString& title, const QString& text) override {
        shown.append({kind, title, text});
        if ((kind == Prompt::Kind::OkCancel || kind == Prompt::Kind::OkCancelSafe ||
             kind == Prompt::Kind::YesNo) &&
            !answers.isEmpty())
            return answers.dequeue();
        return true;
    }
    QStringList texts() const {
        QStringList t;
        for (const auto& s : shown)
            t << s.text;
        return t;
    }
    QList<Shown> shown;
    QQueue<bool> answers;
};

// Answers file selections from a queue of paths (an empty path is a cancel).
class ScriptedFileChooser : public FileChooser::Backend {
public:
    struct Asked {
        bool save;
        QString title;
        QStringList filters;
        QString defaultName;
    };
    ScriptedFileChooser() { FileChooser::setBackend(this); }
    ~ScriptedFileChooser() override { FileChooser::setBackend(nullptr); }
    QString choose(bool save, const QString& title, const QStringList& filters,
                   const QString& defaultName) override {
        asked.append({save, title, filters, defaultName});
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QList<Asked> asked;
    QQueue<QString> paths;
};

// A scratch program folder: the database, backup, scripts and log land here.
class ScratchProgramDir {
public:
    ScratchProgramDir();
    ~ScratchProgramDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Opens a scratch file as the default connection; closes and removes it at the end.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& path);
    ~ScratchDatabase();
};

class ZelvorMain;

// Runs the start-up body of a main window up to the start-up login; returns whether the
// database was opened. For the tests of what the start-up does before the login.
bool InitUpToLogin(ZelvorMain& w);
