#pragma once

#include <QString>

// A command's failure, said in one box and once its work is over. While one lives, the
// exclamation boxes of the command (a failed statement, a download that failed) are held back:
// the first is shown when the outermost one ends, after the command's progress window has
// closed and its transactions and read lock have ended, so that no box waits over a progress
// window or while the program holds the database (another program can write meanwhile). The
// failures after the first follow from it or come after the command stopped at it: the log
// keeps them, no second box says them. A failure met inside a nested one (the pages and the
// club list read again on the command's way) gives way to a later failure of the command's own
// work, which says what became of the command.
class OneFailureBox {
public:
    OneFailureBox();
    ~OneFailureBox();
    OneFailureBox(const OneFailureBox&) = delete;
    OneFailureBox& operator=(const OneFailureBox&) = delete;

    // Whether the command has failed so far (a box is held back).
    static bool Failed();
    // What the command stored before it failed, said first in the box (a German sentence); the
    // last one given counts.
    static void Stored(const QString& sentence);

    // Prompt's part: true when `text` was held back (a command is running), false when it is
    // to be shown now.
    static bool HoldBack(const QString& text);
};
