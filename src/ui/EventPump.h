#pragma once

class QWidget;

// "Let pending window events run" during a long operation: windows repaint, but no user
// input reaches the program, so no second command can interleave.
class EventPump {
public:
    static void Run();
    static int count(); // how often Run was called (tests read it)
    static void resetCount();

    // Waits `ms` milliseconds while window events other than user input run (the splash's
    // pause at start-up), never sleeping on the window thread.
    static void Wait(int ms);
    // Shows a window and lets window events run until the window system has mapped and the
    // program has drawn it (at most a second), so that it shows before the work starts.
    static void ShowNow(QWidget* window);
};
