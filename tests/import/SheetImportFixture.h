#pragma once

#include "census/MemberPagesFixture.h"
#include "core/Clock.h"
#include "support/RowTexts.h"
#include "support/WindowAccess.h"

#include <QDialog>

// The member page on a new club database for the spreadsheet imports: today 15 March 2026,
// census year 2026, club 3 selected with the members given, a member of club 4, file choices
// from a queue, and the department-assignment dialog counted and closed.
struct SheetImportFixture : MemberPagesFixture {
    ScriptedFileChooser files;
    int dialogs = 0;

    // `members`: "(3, 1, 'Alt', ...)" rows of PERSON (Verein_ID, MitgliedArt, NachName,
    // VorName, GeburtsDatum, Geschlecht).
    explicit SheetImportFixture(const QString& members) {
        Clock::setFixed(QDate(2026, 3, 15));
        WindowAccess(*w).SetAktuellesErfassungsJahr(2026);
        gesamtVerband();
        exec("insert into PERSON (Verein_ID, MitgliedArt, NachName, VorName, GeburtsDatum, "
             "Geschlecht) values " +
             members + ", (4, 1, 'Fremd', 'Fritz', NULL, NULL)");
        WindowAccess(*w).LoadMitglieder();
        ModalRunner::setScript([this](QDialog&) {
            ++dialogs;
            return int(QDialog::Rejected);
        });
    }
    ~SheetImportFixture() { Clock::setFixed(QDate()); }

    // The members of club 3 as "name|first name|birth date|sex|departments"; club 4 keeps its
    // member whatever club 3 imports.
    static QStringList members() {
        if (one("select count(*) from PERSON where Verein_ID = 4") != "1")
            return {"club 4 lost its member"};
        return QueryLines("select NachName, VorName, GeburtsDatum, Geschlecht, Abteilungen from "
                          "PERSON where Verein_ID = 3 and MitgliedArt > 0 order by ID");
    }

    static QString departmentBox() {
        return "Es hat einige Abteilungen während des Imports gegeben,\ndie keinem "
               "Landesfachverband des KVQs entsprechen!\nOrdnen Sie bitte Ihre Abteilungen den "
               "Landesfachverbänden zu!";
    }
};
