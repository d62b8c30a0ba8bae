#pragma once

// What the office of the sample federation's first club ("TSV Mühlbach") has stored on an
// earlier day, for a start through RealStart: the login document and the census of the sample
// federation as the intranet sent them, last year's census, and the club's members with their
// departments, the departments' associations (one department without), the sports activities
// and the fees of the census year. Every table a key or a command could change holds rows.
// Runs on the default connection of a database the program has made.
namespace SampleClubData {
void Store();
// The census year of the stored data (the current year) and the first club's short name.
int Jahr();
inline constexpr char Verein[] = "TSV Mühlbach";
} // namespace SampleClubData
