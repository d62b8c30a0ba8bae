#pragma once

#include "core/import/OfficeSheet.h"

// LibreOffice as the office suite: a file is read by letting an installed LibreOffice convert
// it, unseen, into a flat OpenDocument spreadsheet, which ReadFlatOds then reads. Each
// conversion runs with its own profile and output folder (a LibreOffice the user has open
// would otherwise take the job and convert nothing), as a program with an argument list (no
// shell) and with a time-out. Its exit code says nothing (it is 0 for a missing file too):
// the conversion succeeded when exactly one flat spreadsheet appeared and reads.
class LibreOfficeSuite : public OfficeSuite {
public:
    explicit LibreOfficeSuite(int timeoutMs = 120000) : m_timeoutMs(timeoutMs) {}

    bool IsAvailable(const QString& name) const override;
    OdsDokument Read(const QString& path, const std::function<void()>& warten) override;

    // "soffice", else "libreoffice", as found on the PATH; empty when neither is.
    static QString Program();

    // The working folders, "<FolderPath()>.zelvor-tmp-XXXXXX" (owner-only), hold the converted
    // member list. The start removes those that killed runs left and no running instance holds.
    static QString FolderPath();
    static int RemoveLeftovers();

private:
    int m_timeoutMs;
};
