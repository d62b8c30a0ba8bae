#pragma once

#include <QDate>
#include <QStringView>

// Reads a date written day, month, year (German order): up to three numbers separated by
// anything that is neither a digit (0 to 9) nor a letter; the parts the text leaves out are taken
// from `heute` ("24.12" is Christmas of this year). An empty text, a letter among the numbers or a
// day that does not exist gives no date (an invalid QDate).
QDate ScanDatum(QStringView text, const QDate& heute);
