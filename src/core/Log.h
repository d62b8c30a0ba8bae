#pragma once

#include <QString>

// The program's log: appended to the program's path with ".log", readable by its owner only.
// It records failed statements and their engine errors, never bound values.
class Log {
public:
    static void write(const QString& line);
};
