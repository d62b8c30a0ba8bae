#pragma once

#include "db/SqlExc.h"

#include <QString>

// The German sentence that says what happened for the common failures of the engine (a full
// disk, a read-only database, a lock held by another program, a failing disk, a damaged file);
// empty for the failures it has none for. It comes first, on a line of its own, wherever the
// engine's text reaches the user.
QString SqlFailureSentence(const SqlExc& e);

// The German sentence for a failure that has none of the above (a missing table, a row the
// database refused): what failed and what stayed as it was, for the command the tag names (the
// reading of the intranet's club data, the local user list), else for the failed statement (a
// read changed nothing, a change stored nothing of it).
QString SqlFailureWithoutSentence(const QString& tag, const SqlExc& e);

// A failure said by its caller: what could not be done (a German sentence), then the sentence
// above when there is one, then the engine's text, each on a line of its own.
QString SqlFailureLines(const QString& what, const SqlExc& e);
