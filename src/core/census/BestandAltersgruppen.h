#pragma once

#include "core/census/Bestand.h"

#include <QMap>
#include <QStringList>
#include <array>

// The census in the seven age bands of the census report. The age of a birth year is
// census year - birth year - 1.
constexpr int AnzahlAltersbaender = 7;

// Band 1 to 7 of an age: up to 6 (negative ages too), 7-14, 15-18, 19-26, 27-40, 41-60, above 60.
int Altersband(int alter);
// The column headings "0 - 6" ... "> 60".
QStringList AltersbandTitel();

// Per association (ascending id): index 0-6 the men of bands 1-7, index 7-13 the women.
using BestandAltersgruppen = QMap<int, std::array<int, 2 * AnzahlAltersbaender>>;
BestandAltersgruppen Altersgruppen(const BestandMap& bestand, int ErfassungsJahr);
