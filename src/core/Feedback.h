#pragma once

#include "db/SqlExc.h"

#include <QString>
#include <utility>

// What a function of the core reports while it works, for the window to show (tests record
// it): a write that failed while the work goes on, another failure said in German, and the
// progress of a long operation.
class Feedback {
public:
    virtual ~Feedback() = default;
    // A failed write, for the user as "<tag> <engine text>]"; the work goes on after it.
    virtual void Failure(const QString& tag, const SqlExc& e) = 0;
    // A failure that is no failed statement (something the system refused), for the user in
    // the words given; the work goes on after it.
    virtual void Meldung(const QString& text) = 0;
    // A progress window with a title and a status line opens, moves on (`pos` of `total`) and
    // closes again.
    virtual void ProgressOpen(const QString& title, const QString& status) = 0;
    virtual void ProgressStep(qint64 pos, qint64 total) = 0;
    virtual void ProgressClose() = 0;

    // Runs a write; when it raises SqlExc, reports the failure under the tag and returns false.
    template <class Write> bool Try(const QString& tag, Write&& write) {
        try {
            std::forward<Write>(write)();
            return true;
        } catch (const SqlExc& e) {
            Failure(tag, e);
            return false;
        }
    }
};
