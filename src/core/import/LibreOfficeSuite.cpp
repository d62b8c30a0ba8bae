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

#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Ends the whole process group of the conversion once the launcher has ended: the launcher
// starts the office program as its own child, which neither a signal to the launcher nor the
// launcher's end would stop. Runs in a process forked from the conversion's first process
// before that starts the office program, so it calls the system directly and nothing else.
[[noreturn]] void guardGroup(pid_t launcher) {
    // nothing of the program stays open here: a pipe Qt waits on would never close
    if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0)
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
    sigset_t signale;
    ::sigfillset(&signale);
    ::sigprocmask(SIG_SETMASK, &signale, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGUSR1);
    // a launcher that has already ended sends nothing
    if (::getppid() == launcher) {
        sigset_t ende;
        ::sigemptyset(&ende);
        ::sigaddset(&ende, SIGUSR1);
        while (::sigwaitinfo(&ende, nullptr) < 0 && errno == EINTR) {
        }
    }
    ::kill(-launcher, SIGKILL);
    ::_exit(0);
}

// In the conversion's first process before it starts the launcher: the conversion writes
// nothing others may read (the member list), ends with this program, however that ends, and
// runs in its own process group, which is ended as a whole (a conversion that hangs too).
void bindToThisProgram(pid_t program) {
    ::setsid();
    ::umask(077);
    const pid_t launcher = ::getpid();
    // a plain fork of the system: this process is a copy of a program with many threads
    const long guard = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (guard == 0)
        guardGroup(launcher);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // the program ended before the line above: nothing tells this process any more
    if (guard < 0 || ::getppid() != program)
        ::_exit(127);
}

} // namespace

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
    p.setChildProcessModifier([eltern = ::getpid()] { bindToThisProgram(eltern); });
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
