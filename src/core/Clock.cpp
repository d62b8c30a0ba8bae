/*
 * Returns the fixed date while it is valid, else the system date.
 */
#include "core/Clock.h"

namespace {
QDate g_fixed;
}

QDate Clock::today() {
    return g_fixed.isValid() ? g_fixed : QDate::currentDate();
}

void Clock::setFixed(const QDate& date) {
    g_fixed = date;
}
