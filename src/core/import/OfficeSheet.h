#pragma once

#include "core/import/FlatOds.h"

#include <QString>
#include <functional>
#include <optional>

// The office program that reads spreadsheet files for us. The running program uses
// LibreOffice (LibreOfficeSuite); tests install their own.
class OfficeSuite {
public:
    virtual ~OfficeSuite() = default;
    // Whether the suite of that name ("Open" or "Microsoft") can be used.
    virtual bool IsAvailable(const QString& name) const = 0;
    // Reads the spreadsheet at `path` (absolute); throws OdsError with the reason when it
    // cannot. `warten` runs now and then while the suite works.
    virtual OdsDokument Read(const QString& path, const std::function<void()>& warten) = 0;

    static OfficeSuite& current();
    static void setCurrent(OfficeSuite* suite); // nullptr: LibreOffice again
};

// A spreadsheet opened through the office suite, read cell by cell. One object serves one
// import: Init with the suite's name, OpenSheet, ChooseTab, GetValue per cell, Quit.
class OfficeSheet {
public:
    // "Open" is an installed LibreOffice; "Microsoft" is never available here.
    static bool IsAvailable(const QString& name);

    bool Init(const QString& name);
    // Opens the file (the suite works unseen, `visible` is not honoured); false when the
    // suite cannot read it, with the reason in Fehler(). `warten` as in OfficeSuite::Read.
    bool OpenSheet(const QString& path, bool visible,
                   const std::function<void()>& warten = std::function<void()>());
    // The worksheet that GetValue reads, counted from 0; false when there is none (all cells
    // then read empty).
    bool ChooseTab(int index);
    // The value of a cell, column and row counted from 1.
    OdsZelle GetValue(int col, int row) const;
    // The last row (from 1) whose cell in column `col` is not empty (its text form); 0 when
    // there is none.
    qint64 LetzteZeileMitText(int col) const;
    // The rows from row `row` on (from 1) whose cell in column `col` is not empty and passes
    // `zaehlt`: how many, and the first of them in *erste (0 when there is none).
    qint64 ZeilenAb(int col, qint64 row, const std::function<bool(const OdsZelle&)>& zaehlt,
                    qint64* erste = nullptr) const;
    // The first row (from 1) with a cell among columns 1 to `spalten` that is not empty (its
    // text form); 0 when there is none.
    qint64 ErsteZeileMitText(int spalten) const;
    // Whether row `row` (from 1) is hidden in the file (hidden, filtered out, in a collapsed
    // group): the user does not see it.
    bool ZeileVerborgen(qint64 row) const;
    // Ends the work with the suite and lets the document go.
    bool Quit();

    QString Fehler() const { return m_fehler; }

private:
    bool m_init = false;
    std::optional<OdsDokument> m_dokument;
    int m_tab = -1;
    QString m_fehler;
};
