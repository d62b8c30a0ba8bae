#pragma once

#include "core/census/Mitglieder.h"
#include "db/Transaction.h"

#include <QString>
#include <optional>

struct MitgliedZeile;

// One run of an import that replaces the selected club's member list. The members are deleted
// and the file's members inserted in one transaction: an import that stops (a row that cannot
// be stored, a failed commit) leaves the previous members, and so the census computed from
// them, as they were, and one box says why. Every step shows its failure itself.
class MitgliederImportLauf {
public:
    MitgliederImportLauf(int vereinId, const QString& datei);

    // Begins the transaction and deletes the club's members; false when either fails.
    bool Beginne();
    // Stores one member with its departments, the birth date as GeburtsDatumText gives it
    // (empty for none); false when the member or one of its departments cannot be stored:
    // the run is then rolled back.
    bool Speichere(const MitgliedZeile& m, const QString& GeburtsDatum);
    // Commits the new member list; false when the commit fails (then rolled back).
    bool Abschliessen();
    // Rolls an unfinished run back without a word (the reason has been shown already).
    void Verwerfe();

private:
    void Abbruch(const QString& grund);

    const int m_verein;
    const QString m_datei;
    std::optional<Transaction> m_transaktion;
    // Declared after the transaction: the statements end before it does.
    std::optional<census::ImportAnweisungen> m_anweisungen;
};
