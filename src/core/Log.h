#pragma once

#include <QString>

// The program's log: appended to the program's path with ".log", readable by its owner only.
// It records failed statements and their engine errors, never bound values. A link in the
// log's place is not followed: the log is then not written.
class Log {
public:
    static void write(const QString& line);
};
