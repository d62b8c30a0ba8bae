#include "app/ZelvorMain.h"
#include "core/Clock.h"
#include "core/ScanInt.h"

#include <algorithm>

int ZelvorMain::GetErfassungsJahr() {
    // The larger of the configured census year and the current year; a missing value or one
    // without digits counts as the current year.
    const int current = Clock::currentYear();
    const QString s = getConfigVal(QStringLiteral("ErfassungsJahr"));
    if (s.isEmpty())
        return current;
    const std::optional<int> y = ScanInt(s);
    return y ? std::max(*y, current) : current;
}
