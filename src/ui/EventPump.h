#pragma once

// "Let pending window events run" during a long operation: windows repaint, but no user
// input reaches the program, so no second command can interleave.
class EventPump {
public:
    static void Run();
    static int count(); // how often Run was called (tests read it)
    static void resetCount();
};
