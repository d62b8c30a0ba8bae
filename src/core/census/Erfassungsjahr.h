#pragma once

#include <QString>

// The census year in force for a stored "ErfassungsJahr" value: the larger of that year and the
// current year; an empty value or one without digits counts as the current year.
int ErfassungsJahrAus(const QString& stored);
