#include "support/RealStart.h"

#include "db/Sql.h"
#include "intranet/LoginDlg.h"
#include "support/WindowAccess.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/Splash.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

// Runs `act` once a modal window of type T is open and active, as the user meets it; gives up
// after `waitMs` (then `act` gets null). Deleting the timer it returns calls the wait off.
template <class T> QTimer* whenModalActive(int waitMs, std::function<void(T*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, waitMs, act] {
        auto* open = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool active = open && open->isActiveWindow();
        if (!active && ++*tries * 10 < waitMs)
            return;
        poll->stop();
        poll->deleteLater();
        act(active ? open : nullptr);
    });
    poll->start();
    return poll;
}

// Types the user number and the password into the login dialog once it is open and active, as
// a user does: into the field that has the focus, Tab, the password, Return.
void loginWithKeys(QString* failure) {
    whenModalActive<LoginDlg>(10000, [failure](LoginDlg* dlg) {
        if (!dlg) {
            *failure = "the login dialog did not open";
            return;
        }
        QPointer<LoginDlg> open(dlg);
        if (QApplication::focusWidget() != dlg->Benurzer)
            *failure = "the login dialog opened without the focus in the user number";
        RealStart::Type(QString::fromLatin1(SampleFederation::User));
        RealStart::Key(Qt::Key_Tab);
        RealStart::Type(QString::fromLatin1(SampleFederation::Password));
        RealStart::Key(Qt::Key_Return);
        // A dialog that ignored the keys must not hang the test.
        if (open && open->isVisible()) {
            *failure = "Return did not close the login dialog";
            open->reject();
        }
    });
}

} // namespace

RealStart::RealStart(const std::function<void()>& installed) : oldCwd(QDir::currentPath()) {
    oldHome = qgetenv("HOME");
    oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DATA_HOME");
    QDir::setCurrent(dir.path());
    // The real dialogs and message boxes; a failed login ends the start, not the test program.
    Prompt::setBackend(nullptr);
    ModalRunner::setScript({});
    WindowAccess::setProcessEnder([] {});
    if (!sim.listen()) {
        error = "the intranet simulator cannot listen";
        return;
    }
    // The installation: the program makes its database, whose intranet address is the
    // simulator's.
    {
        ZelvorMain install;
        WindowAccess(install).SetSplashWaitMs(0);
        WindowAccess(install).InitDatabase();
        CloseSplash();
        Sql sql;
        sql.Execute("update CFG_VALS set Conf_Val = ? where Conf_Name = 'BaseIntranetURL'",
                    {sim.baseUrl()});
        if (installed)
            installed();
    }

    // The start, as the start-up body runs it (app/main.cpp): Init(), then Run() up to its loop.
    main = std::make_unique<ZelvorMain>();
    WindowAccess(*main).SetSplashWaitMs(0);
    QString loginFailure;
    loginWithKeys(&loginFailure);
    if (!main->Init()) {
        error = "the start ended: " +
                (loginFailure.isEmpty() ? QString("the login dialog never ran") : loginFailure);
        return;
    }
    if (!loginFailure.isEmpty()) {
        error = loginFailure;
        return;
    }
    WindowAccess(*main).ShowWindow();
    // The window manager activates the new window.
    if (!QTest::qWaitForWindowExposed(main.get())) {
        error = "the window was not shown";
        return;
    }
    if (!main->isActiveWindow())
        QApplication::setActiveWindow(main.get());
    if (!QTest::qWaitForWindowActive(main.get()))
        error = "the window did not become active";
    QApplication::processEvents();
}

RealStart::~RealStart() {
    main.reset();
    WindowAccess::setProcessEnder({});
    QDir::setCurrent(oldCwd);
    qputenv("HOME", oldHome);
    if (!oldXdg.isEmpty())
        qputenv("XDG_DATA_HOME", oldXdg);
}

QWidget* RealStart::Focus() {
    return QApplication::focusWidget();
}

void RealStart::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = Focus();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

void RealStart::Type(const QString& text) {
    if (QWidget* target = Focus())
        QTest::keyClicks(target, text);
    QApplication::processEvents();
}

void RealStart::Click(QWidget* w) {
    Click(w, w->rect().center());
}

void RealStart::Click(QWidget* w, QPoint at) {
    // A click reaches the widget under the pointer: the child there, as the window system
    // would deliver it.
    QWidget* target = w->childAt(at);
    const QPoint local = target ? target->mapFrom(w, at) : at;
    if (!target)
        target = w;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
    QApplication::processEvents();
}

bool RealStart::ClickTab(QTabBar* bar, const QString& caption) {
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            QApplication::processEvents();
            return bar->currentIndex() == i;
        }
    return false;
}

namespace {
using Answer = std::function<void(QMessageBox*)>;

// Runs `act`; the message boxes that open within it are answered one after the other by
// `answers`. Their texts, as many as opened.
QStringList answerBoxesBy(const std::function<void()>& act, const QList<Answer>& answers) {
    struct Chain {
        QList<Answer> answers;
        QStringList texts;
        QPointer<QTimer> waiting;
        std::function<void()> arm;
    };
    auto chain = std::make_shared<Chain>();
    chain->answers = answers;
    std::weak_ptr<Chain> weak = chain;
    chain->arm = [weak] {
        const auto c = weak.lock();
        if (!c || c->texts.size() >= c->answers.size())
            return;
        c->waiting = whenModalActive<QMessageBox>(5000, [weak](QMessageBox* box) {
            const auto c = weak.lock();
            if (!box || !c)
                return;
            c->texts << box->text();
            QPointer<QMessageBox> open(box);
            c->answers[c->texts.size() - 1](box);
            QApplication::processEvents();
            if (open && open->isVisible())
                open->reject(); // no such button: the box must not hang the test
            c->arm();
        });
    };
    chain->arm();
    const QPointer<QWidget> window = QApplication::activeWindow();
    act();
    delete chain->waiting.data(); // no box opened, or the wait's own deletion is still pending
    // The window manager gives the window back its activation when the box has closed.
    if (window && !QTest::qWaitFor([&] { return window->isActiveWindow(); }, 500)) {
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }
    return chain->texts;
}

Answer clickOn(const QString& button) {
    return [button](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button)
                QTest::mouseClick(b, Qt::LeftButton);
    };
}
} // namespace

QString RealStart::AnswerBox(const std::function<void()>& act, const QString& button) {
    return answerBoxesBy(act, {clickOn(button)}).value(0);
}

QStringList RealStart::AnswerBoxes(const std::function<void()>& act, const QStringList& buttons) {
    QList<Answer> answers;
    for (const QString& b : buttons)
        answers << clickOn(b);
    return answerBoxesBy(act, answers);
}

QStringList RealStart::AnswerBoxes(const std::function<void()>& act, const QStringList& buttons,
                                   const std::function<void()>& whileOpen) {
    QList<Answer> answers;
    for (const QString& b : buttons)
        answers << [whileOpen, click = clickOn(b)](QMessageBox* box) {
            whileOpen();
            click(box);
        };
    return answerBoxesBy(act, answers);
}

QString RealStart::AnswerBox(const std::function<void()>& act, Qt::Key key) {
    return answerBoxesBy(act, {[key](QMessageBox* box) {
                             QTest::keyClick(
                                 QApplication::focusWidget() ? QApplication::focusWidget() : box,
                                 key);
                         }})
        .value(0);
}
