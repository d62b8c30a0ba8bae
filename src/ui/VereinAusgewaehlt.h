#pragma once

#include <QString>
#include <optional>

// The one check of every command that stores rows of a club (the imports, the persons list
// waiting at start-up, the pages' edits, "Person Anlegen", the census computed or copied): the
// club they belong to is the one chosen in the club selector. With none chosen (no club stored
// for the user yet, or the club list could not be read) the command says so and stores
// nothing: a row of no club would never be shown again. The box asks the user to choose a
// club; a command the user did not start himself says instead that no club is chosen and
// `nicht`, what was left undone.
bool VereinAusgewaehlt(const std::optional<int>& verein, const QString& nicht = QString());
