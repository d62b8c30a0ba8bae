/*
 * Derives the census year in force from a stored value, never earlier than the clock's current
 * year.
 */
#include "core/census/Erfassungsjahr.h"

#include "core/Clock.h"
#include "core/ScanInt.h"

#include <algorithm>

int ErfassungsJahrAus(const QString& stored) {
    const int current = Clock::currentYear();
    if (stored.isEmpty())
        return current;
    const std::optional<int> y = ScanInt(stored);
    // With a current year of 2024, a stored "2019" gives 2024 and a stored "2030" gives 2030.
    return y ? std::max(*y, current) : current;
}
