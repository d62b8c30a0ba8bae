#pragma once

#include <QDate>

// Today's date for every handler; tests fix it.
class Clock {
public:
    static QDate today();
    static int currentYear() { return today().year(); }
    static void setFixed(const QDate& date); // an invalid date returns to the system date
};
