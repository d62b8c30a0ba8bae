#include "core/import/LibreOfficeSuite.h"

#include "core/TemporaryLeftovers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <unistd.h>

QString LibreOfficeSuite::Program() {
    QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    return program;
}

bool LibreOfficeSuite::IsAvailable(const QString& name) const {
    return name == u"Open" && !Program().isEmpty();
}

QString LibreOfficeSuite::FolderPath() {
    return QDir::tempPath() + QStringLiteral("/zelvor-office");
}

int LibreOfficeSuite::RemoveLeftovers() {
    return TemporaryLeftovers::RemoveFolders(QDir::tempPath(), QFileInfo(FolderPath()).fileName());
}

OdsDokument LibreOfficeSuite::Read(const QString& path, const std::function<void()>& warten) {
    const QString program = Program();
    if (program.isEmpty())
        throw OdsError{QStringLiteral("LibreOffice ist nicht installiert")};
    const QFileInfo datei(path);
    if (!datei.isFile() || !datei.isReadable())
        throw OdsError{QStringLiteral("die Datei kann nicht gelesen werden")};

    QTemporaryDir arbeit(TemporaryLeftovers::Template(FolderPath()));
    if (!arbeit.isValid())
        throw OdsError{QStringLiteral("kein temporärer Ordner: ") + arbeit.errorString()};
    // Held while the conversion runs: a start of the program meanwhile leaves it alone, and a
    // start after this run was killed removes it with the member list in it.
    const TemporaryLeftovers::FolderHold belegt(arbeit.path());
    if (!belegt.ok())
        throw OdsError{QStringLiteral("der temporäre Ordner kann nicht belegt werden")};
    const QString profil = arbeit.filePath(QStringLiteral("profil"));
    const QString ausgabe = arbeit.filePath(QStringLiteral("ausgabe"));
    if (!QDir().mkpath(ausgabe))
        throw OdsError{QStringLiteral("kein Ausgabeordner")};

    QProcess p;
    p.setProgram(program);
    p.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("--nolockcheck"), QStringLiteral("--nologo"),
                    QStringLiteral("--nodefault"),
                    QStringLiteral("-env:UserInstallation=") +
                        QUrl::fromLocalFile(profil).toString(QUrl::FullyEncoded),
                    QStringLiteral("--convert-to"), QStringLiteral("fods"),
                    QStringLiteral("--outdir"), ausgabe, datei.absoluteFilePath()});
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // Its own process group: the launcher starts the office program as a child, and a
    // conversion that hangs is ended with all of them.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start();
    if (!p.waitForStarted(30000))
        throw OdsError{QStringLiteral("LibreOffice startet nicht: ") + p.errorString()};
    const qint64 gruppe = p.processId();

    QElapsedTimer uhr;
    uhr.start();
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(50)) {
        if (uhr.elapsed() > m_timeoutMs) {
            if (gruppe > 0)
                ::kill(-pid_t(gruppe),
                       SIGKILL); // the launcher is not yet reaped: the group is ours
            p.waitForFinished(5000);
            throw OdsError{QStringLiteral("LibreOffice hat die Datei nach %1 s nicht umgewandelt")
                               .arg(m_timeoutMs / 1000.0)};
        }
        if (warten)
            warten();
    }

    const QStringList ergebnis =
        QDir(ausgabe).entryList({QStringLiteral("*.fods")}, QDir::Files | QDir::Hidden);
    if (ergebnis.size() != 1)
        throw OdsError{QStringLiteral("LibreOffice hat die Datei nicht umgewandelt")};
    QFile fods(QDir(ausgabe).filePath(ergebnis.first()));
    if (!fods.open(QIODevice::ReadOnly))
        throw OdsError{QStringLiteral("die umgewandelte Datei kann nicht gelesen werden")};
    return ReadFlatOds(fods.readAll());
}
