/*
 * Reads spreadsheets through a swappable office suite and serves one worksheet cell by cell, with
 * rows and columns counted from 1. OfficeSuite::current returns the suite that setCurrent
 * installed, or a LibreOffice suite otherwise. An OfficeSheet must be made ready with Init before
 * OpenSheet, then given a worksheet with ChooseTab. Until both have succeeded, every reader
 * returns an empty cell, 0 or false.
 */
#include "core/import/OfficeSheet.h"

#include "core/import/LibreOfficeSuite.h"

#include <QFileInfo>

namespace {
// Null while no suite is installed, so current() falls back to LibreOffice.
OfficeSuite* installed = nullptr;
} // namespace

OfficeSuite& OfficeSuite::current() {
    static LibreOfficeSuite libreOffice;
    return installed ? *installed : libreOffice;
}

void OfficeSuite::setCurrent(OfficeSuite* suite) {
    installed = suite;
}

bool OfficeSheet::IsAvailable(const QString& name) {
    return OfficeSuite::current().IsAvailable(name);
}

bool OfficeSheet::Init(const QString& name) {
    m_init = IsAvailable(name);
    return m_init;
}

bool OfficeSheet::OpenSheet(const QString& path, bool /*visible*/,
                            const std::function<void()>& warten) {
    // Clears the previous file's document, worksheet and reason first, so a failed open never
    // leaves the old sheet readable; ChooseTab is needed again after each open.
    m_dokument.reset();
    m_tab = -1;
    m_fehler.clear();
    if (!m_init) {
        m_fehler = QStringLiteral("kein Office-Programm");
        return false;
    }
    try {
        m_dokument = OfficeSuite::current().Read(QFileInfo(path).absoluteFilePath(), warten);
        return true;
    } catch (const OdsError& e) {
        m_fehler = e.message;
        return false;
    }
}

bool OfficeSheet::ChooseTab(int index) {
    // An index outside the sheets stores -1, so later reads return empty rather than touch a
    // missing table.
    m_tab = m_dokument && index >= 0 && index < m_dokument->tabellen.size() ? index : -1;
    return m_tab >= 0;
}

OdsZelle OfficeSheet::GetValue(int col, int row) const {
    if (!m_dokument || m_tab < 0 || col < 1 || row < 1)
        return OdsZelle();
    // The table counts from 0: GetValue(1, 1) reads Zelle(0, 0).
    return m_dokument->tabellen[m_tab].Zelle(col - 1, row - 1);
}

qint64 OfficeSheet::LetzteZeileMitText(int col) const {
    if (!m_dokument || m_tab < 0 || col < 1)
        return 0;
    return m_dokument->tabellen[m_tab].LetzteZeileMitText(col - 1) + 1;
}

qint64 OfficeSheet::ZeilenAb(int col, qint64 row,
                             const std::function<bool(const OdsZelle&)>& zaehlt,
                             qint64* erste) const {
    if (erste)
        *erste = 0;
    if (!m_dokument || m_tab < 0 || col < 1 || row < 1)
        return 0;
    // If the table leaves `ab` at -1, the +1 below gives *erste = 0.
    qint64 ab = -1;
    const qint64 n = m_dokument->tabellen[m_tab].ZeilenAb(col - 1, row - 1, zaehlt, &ab);
    if (erste)
        *erste = ab + 1;
    return n;
}

qint64 OfficeSheet::ErsteZeileMitText(int spalten) const {
    if (!m_dokument || m_tab < 0 || spalten < 1)
        return 0;
    return m_dokument->tabellen[m_tab].ErsteZeileMitText(spalten) + 1;
}

bool OfficeSheet::ZeileVerborgen(qint64 row) const {
    return m_dokument && m_tab >= 0 && row >= 1 && m_dokument->tabellen[m_tab].Verborgen(row - 1);
}

bool OfficeSheet::Quit() {
    m_dokument.reset();
    m_tab = -1;
    // Clearing m_init makes OpenSheet fail until Init is called again.
    m_init = false;
    return true;
}
