// zelvor-screenshots: shows the main window on a scratch database and saves a picture of the
// whole screen for every page and sub-page, and of the message that "Vereinsdaten vom KVQ neu
// Laden" shows when the intranet cannot be reached. For checking the layouts by eye under a
// real window manager; scripts/screenshots.sh runs it.
//
//   zelvor-screenshots <folder for the pictures> <name prefix> [fill]
//
// With "fill" the window is made as large as the screen allows; otherwise it keeps the size
// it opens with. When the intranet (the address built in) answers, the user 12345 logs in so
// that the pages show a club.

#include "app/ZelvorMain.h"
#include "core/AppPaths.h"
#include "db/Sql.h"
#include "intranet/IntranetClient.h"
#include "intranet/LoginDlg.h"
#include "support/WindowAccess.h"
#include "ui/AnchorLayout.h"
#include "ui/EventPump.h"
#include "ui/ModalRunner.h"
#include "ui/TabCtrl.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <functional>

namespace {

QString g_folder;
QString g_prefix;
int g_count = 0;

void shoot(const QString& what) {
    QString name = what;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    const QString file = QStringLiteral("%1/%2-%3-%4.png")
                             .arg(g_folder, g_prefix)
                             .arg(++g_count, 2, 10, QLatin1Char('0'))
                             .arg(name);
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    QTextStream(stdout) << file << '\n';
}

void visit(TabCtrl* tabs, const QString& path) {
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        const QString name = path.isEmpty() ? tabs->tabText(i) : path + " - " + tabs->tabText(i);
        QWidget* page = tabs->widget(i);
        const QList<TabCtrl*> inner = page->findChildren<TabCtrl*>(Qt::FindDirectChildrenOnly);
        if (inner.isEmpty()) {
            EventPump::Wait(300);
            shoot(name);
        }
        for (TabCtrl* t : inner)
            visit(t, name);
    }
}

QString closedPortUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 3) {
        QTextStream(stderr) << "zelvor-screenshots <folder> <prefix> [fill]\n";
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    g_prefix = QString::fromLocal8Bit(argv[2]);
    const bool fill = argc > 3 && QByteArray(argv[3]) == "fill";
    QDir().mkpath(g_folder);

    AnchorLayout::setZoom(AnchorLayout::zoomFromFont());
    QLocale::setDefault(QLocale::system());
    QTemporaryDir programDir;
    AppPaths::overrideProgramDir(programDir.path());

    ZelvorMain w;
    WindowAccess(w).SetSplashWaitMs(0);
    if (!WindowAccess(w).InitWindow())
        return 1;
    ModalRunner::setScript([](QDialog& d) {
        auto& login = dynamic_cast<LoginDlg&>(d);
        login.Benurzer->setText(QStringLiteral("12345"));
        login.Password->setText(QStringLiteral("geheim"));
        return int(QDialog::Accepted);
    });
    // Messages are closed as soon as they have been photographed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shoot(QStringLiteral("message"));
            box->close();
        }
    });
    closer.start(1500);
    if (w.Intranet().StartLogin())
        WindowAccess(w).LoadPerspektive();

    w.show();
    if (fill)
        w.resize(w.screen()->availableGeometry().size() - QSize(16, 48));
    EventPump::Wait(1000);
    visit(&WindowAccess(w).Tabs(), QString());

    // "Vereinsdaten vom KVQ neu Laden" with the intranet at a closed port.
    Sql().Execute(QStringLiteral("update CFG_VALS set Conf_Val = ? where Conf_Name = "
                                 "'BaseIntranetURL'"),
                  {closedPortUrl()});
    w.Intranet().VereinsdatenNeuLaden();
    EventPump::Wait(500);
    return 0;
}
