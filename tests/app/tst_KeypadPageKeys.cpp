#include "app/ErfassungsjahrDlg.h"
#include "support/RealStart.h"
#include "support/RequiredSkip.h"
#include "support/WindowAccess.h"
#include "ui/EditIntSpin.h"
#include "ui/TabCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

// The keypad's page keys as a keyboard delivers them: an X server of the test's own (Xvfb, its
// NumLock off as it starts), the program on Qt's X11 platform, the keys pressed through the
// server's test extension (xdotool). With NumLock off, Ctrl with the keypad's PageDown arrives
// with the keypad modifier; it switches the main tabs as Ctrl+PageDown does, and in "Erfassungs-
// jahr setzen" it counts the year neither down nor up.
class tst_KeypadPageKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void switchTheMainTabs_data();
    void switchTheMainTabs();
    void changeNoYearInTheDialog_data();
    void changeNoYearInTheDialog();
};

namespace {

// The X server; its display is the test program's.
struct XServer {
    QProcess xvfb;
    QString missing; // what the test cannot run without

    XServer() {
        const QString server = QStandardPaths::findExecutable("Xvfb");
        if (server.isEmpty()) {
            missing = "Xvfb is not installed";
            return;
        }
        if (QStandardPaths::findExecutable("xdotool").isEmpty()) {
            missing = "xdotool is not installed";
            return;
        }
        // The server picks a free display and writes its number to its output.
        xvfb.start(server, {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        QByteArray number;
        while (!number.contains('\n') && xvfb.waitForReadyRead(10000))
            number += xvfb.readAllStandardOutput();
        if (!number.contains('\n')) {
            missing = "Xvfb did not start";
            return;
        }
        qputenv("DISPLAY", ":" + number.trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~XServer() {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
};

XServer* server = nullptr;

// Keys as the X server delivers them to the window that has its focus.
bool press(const QString& keys) {
    return QProcess::execute("xdotool", {"key", keys}) == 0;
}

// The page keys that arrived, with their modifiers.
class PageKeysSeen : public QObject {
public:
    PageKeysSeen() { qApp->installEventFilter(this); }
    ~PageKeysSeen() override { qApp->removeEventFilter(this); }
    QList<Qt::KeyboardModifiers> presses;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every key press is offered to the shortcuts first: those that switch the tabs
        // arrive as nothing else.
        if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) &&
                watched == QApplication::focusWidget())
                presses << key->modifiers();
        }
        return false;
    }
};

// The keypad's key came as the keypad's (NumLock off), with Ctrl.
bool asTheKeypads(const QList<Qt::KeyboardModifiers>& presses) {
    return !presses.isEmpty() && presses.last() == (Qt::ControlModifier | Qt::KeypadModifier);
}

} // namespace

void tst_KeypadPageKeys::init() {
    if (!server->missing.isEmpty())
        ZELVOR_SKIP_UNLESS_REQUIRED("an X server with its test extension is wanted");
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void tst_KeypadPageKeys::switchTheMainTabs_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("step");
    QTest::newRow("Ctrl with the keypad's PageDown") << "ctrl+KP_Next" << 1;
    QTest::newRow("Ctrl with the keypad's PageUp") << "ctrl+KP_Prior" << -1;
}

void tst_KeypadPageKeys::switchTheMainTabs() {
    QFETCH(QString, key);
    QFETCH(int, step);
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    TabCtrl& tabs = WindowAccess(start.Window()).Tabs();
    const int before = tabs.currentIndex();
    PageKeysSeen seen;
    QVERIFY(press(key));
    QTRY_COMPARE(seen.presses.size(), 1);
    QVERIFY2(asTheKeypads(seen.presses), "the key did not come as the keypad's: is NumLock on?");
    QTRY_COMPARE(tabs.currentIndex(), (before + step + tabs.count()) % tabs.count());
}

void tst_KeypadPageKeys::changeNoYearInTheDialog_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("Ctrl with the keypad's PageDown") << "ctrl+KP_Next";
    QTest::newRow("Ctrl with the keypad's PageUp") << "ctrl+KP_Prior";
}

// "Erfassungsjahr setzen" opened from its menu with the keys; the key pressed twice there
// leaves the year in the field as it was and switches no main tab.
void tst_KeypadPageKeys::changeNoYearInTheDialog() {
    QFETCH(QString, key);
    RealStart start;
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    TabCtrl& tabs = WindowAccess(start.Window()).Tabs();
    const int tab = tabs.currentIndex();
    QString shown;
    QStringList years;
    QList<Qt::KeyboardModifiers> presses;
    bool met = false;
    // Inside the dialog's own loop, once it is open and active.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        QPointer<ErfassungsjahrDlg> dlg =
            qobject_cast<ErfassungsjahrDlg*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isActiveWindow())
            return;
        poll->stop();
        met = true;
        shown = dlg->EJahrInput->text();
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == dlg->EJahrInput || dlg->EJahrInput->isAncestorOf(focus))) {
            PageKeysSeen seen;
            for (int i = 0; i < 2; ++i) {
                press(key);
                if (!QTest::qWaitFor([&] { return seen.presses.size() > i; }, 5000))
                    break;
                QTest::qWait(50);
                years << dlg->EJahrInput->text();
            }
            presses = seen.presses;
        }
        press("Escape");
        if (!QTest::qWaitFor([&] { return !dlg || !dlg->isVisible(); }, 5000) && dlg)
            dlg->reject();
    });
    poll->start();
    // Alt+D opens "Datei", E runs "Erfassungsjahr setzen".
    QVERIFY(press("alt+d"));
    QTest::qWait(200);
    QVERIFY(press("e"));
    const bool closed =
        QTest::qWaitFor([&] { return met && !QApplication::activeModalWidget(); }, 10000);
    delete poll;
    QVERIFY2(met, "the dialog did not open");
    QVERIFY(closed);
    QVERIFY(!shown.isEmpty());
    QVERIFY2(!years.isEmpty(), "the dialog opened without the focus in the year");
    QVERIFY2(asTheKeypads(presses), "the key did not come as the keypad's: is NumLock on?");
    QCOMPARE(years, QStringList({shown, shown}));
    QCOMPARE(tabs.currentIndex(), tab);
}

int main(int argc, char** argv) {
    XServer x;
    server = &x;
    if (!x.missing.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication app(argc, argv);
        tst_KeypadPageKeys test;
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_KeypadPageKeys.moc"
