#pragma once

#include "db/SqlExc.h"
#include "db/SqlFailureSentence.h"
#include "ui/DialogFeedback.h"

#include <QString>
#include <utility>

// The one way a failed write reaches the user: an exclamation box "<tag> <engine text>]".
// The tag names the writer as the user has always seen it, e.g. "ZelvorMain::SaveBankVerbind"
// or "[ZelvorMain::LoadPerspektive"; a tag ending in "[" is followed by the text directly.
// Functions of the core report through a Feedback, which the window shows the same way
// (DialogFeedback). A German sentence saying what failed and what stayed as it was comes first,
// on a line of its own: for the common failures of the engine (a full disk, a read-only
// database, a lock held by another program, a failing disk, a damaged file) their own, for any
// other one of the intranet's club data or the local user list by the command
// (SqlFailureWithoutSentence).
void ShowSqlFailure(const QString& tag, const SqlExc& e);

// Runs a write; when it raises SqlExc, shows the failure and returns false.
template <class Write> bool TrySql(const QString& tag, Write&& write) {
    DialogFeedback feedback;
    return feedback.Try(tag, std::forward<Write>(write));
}
