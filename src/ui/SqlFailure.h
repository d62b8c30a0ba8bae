#pragma once

#include "db/SqlExc.h"

#include <QString>
#include <utility>

// The one way a failed write reaches the user: an exclamation box "<tag> <engine text>]".
// The tag names the writer as the user has always seen it, e.g. "ZelvorMain::SaveBankVerbind"
// or "[ZelvorMain::LoadPerspektive"; a tag ending in "[" is followed by the text directly.
void ShowSqlFailure(const QString& tag, const SqlExc& e);

// Runs a write; when it raises SqlExc, shows the failure and returns false.
template <class Write>
bool TrySql(const QString& tag, Write&& write) {
    try {
        std::forward<Write>(write)();
        return true;
    } catch (const SqlExc& e) {
        ShowSqlFailure(tag, e);
        return false;
    }
}
