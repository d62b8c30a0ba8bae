#pragma once

#include <QString>
#include <QStringList>

// The census test club on the default connection, for census year Y:
//   associations 1 (whole club, sparten_nr 0), 5 "Handball-Verband", 7 "Tennis-Verband";
//   club 3 is a member of 5 and 7; its departments Handball (11) -> 5, Tennis (12) -> 7,
//   Turnen (13, none), Handball II (14) -> 5; club 4 has Handball (21) -> 5.
//   Members of club 3 (j1 = Y-12, j2 = Y-37): P1 101 "Frau" j1 {Handball};
//   P2 102 "Mann" j1 {Handball, Tennis}; P3 103 "frau" j1 {}; P4 104 "Frau" j2 {Turnen};
//   P5 105 no sex j2 {Tennis}; P6 106 official "Frau" j2 {Handball};
//   P7 107 of club 4 "Frau" j1 {Handball of club 4}.
namespace CensusFixture {
constexpr int Verein = 3;
constexpr int AndererVerein = 4;
constexpr int Gesamt = 1;

// Inserts the rows above (associations, departments, members, links).
void Insert(int Y);
// The BESTAND rows of a club and year as "association|birth year|men|women", ordered.
QStringList Rows(int verein, int jahr);
} // namespace CensusFixture
