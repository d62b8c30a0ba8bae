#pragma once

// Creates every table of the club database on the default connection (no configuration
// values, no reference lists): for tests of the plain functions over the database.
void CreateClubTables();
