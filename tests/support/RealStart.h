#pragma once

#include "app/ZelvorMain.h"
#include "intranet/sim/IntranetSimulator.h"
#include "support/TestSeams.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <Qt>
#include <functional>
#include <memory>

class QTabBar;

// The program as a real start leaves it: a new database in a fresh program folder (HOME in a
// scratch folder for the secret store's key), the in-process intranet simulator as the
// federation's intranet, the start-up body run as the program runs it (splash, database, pages,
// the login dialog, the club list), the login typed into the program's own dialog with keys,
// then the window shown as the program shows it and made active as a window manager does.
// Nothing in the window is focused or set that a user could not do: a test goes on with keys
// and mouse clicks on the real widgets (Key(), Click(), ClickTab()).
//
// The only preparation is the installation's: the intranet address in the configuration points
// at the simulator, whose port the system chose. Message boxes are the real ones; a test that
// expects one answers it with AnswerBox(). A test program in which the event loop was ended
// (QApplication::exit(), as "Beenden" does) runs no dialog any more: such tests and this one go
// into test classes of their own.
class RealStart {
public:
    // `installed` runs once the installation has made the database (on the default connection),
    // before the start: the data a club office has stored on an earlier day.
    explicit RealStart(const std::function<void()>& installed = {});
    ~RealStart();
    RealStart(const RealStart&) = delete;
    RealStart& operator=(const RealStart&) = delete;

    // Logged in through the dialog, the window shown and active; else why not.
    bool Started() const { return error.isEmpty(); }
    QString Error() const { return error; }
    ZelvorMain& Window() const { return *main; }
    IntranetSimulator& Intranet() { return sim; }
    QString ProgramDir() const { return dir.path(); }

    // The widget that has the keyboard focus.
    static QWidget* Focus();
    // A key pressed and released on the focused widget (as the window system delivers it).
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void Type(const QString& text);
    // A left click in the middle of `w` (or at `at`).
    static void Click(QWidget* w);
    static void Click(QWidget* w, QPoint at);
    // A left click on the tab `caption` of `bar`; false when the bar has no such tab.
    static bool ClickTab(QTabBar* bar, const QString& caption);

    // The next message box that opens (within `act`) is answered with a click on its button
    // `button` ("Ja", "Nein", "OK", …); returns the box's text, empty when none opened.
    static QString AnswerBox(const std::function<void()>& act, const QString& button);
    // The boxes that open one after the other, answered with `buttons` in turn; their texts.
    static QStringList AnswerBoxes(const std::function<void()>& act, const QStringList& buttons);
    // The same; `whileOpen` runs while each box is open and active, before its answer (a test
    // looks at what the program holds while the user reads the box).
    static QStringList AnswerBoxes(const std::function<void()>& act, const QStringList& buttons,
                                   const std::function<void()>& whileOpen);
    // The same, answered with a key pressed on the box (Return: its default, Esc).
    static QString AnswerBox(const std::function<void()>& act, Qt::Key key);

private:
    ScratchProgramDir dir;
    QString oldCwd;
    QTemporaryDir home;
    QByteArray oldHome;
    QByteArray oldXdg;
    IntranetSimulator sim;
    std::unique_ptr<ZelvorMain> main;
    QString error;
};
