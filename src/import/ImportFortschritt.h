#pragma once

#include "core/Feedback.h"

#include <QList>

class WithImportProgress;

// What a member-list import run reports, shown in the import progress window that its driver
// opened: after each row its line or row number (at most every 50 ms, WithImportProgress::Zeile;
// with `schlussZeigen` the last row's number at once), a failed write in the exclamation box
// "<tag> <engine text>]". The window's title and status stay the driver's.
class ImportFortschritt : public Feedback {
public:
    // `zeilen`: the line or row number of each row of the run's one section, in order.
    ImportFortschritt(WithImportProgress& fenster, QList<int> zeilen, bool schlussZeigen = false);

    void Failure(const QString& tag, const SqlExc& e) override;
    void Meldung(const QString& text) override;
    void ProgressOpen(const QString&, const QString&) override {}
    void ProgressStep(qint64 pos, qint64 total) override;
    void ProgressClose() override {}

private:
    WithImportProgress& m_fenster;
    const QList<int> m_zeilen;
    const bool m_schlussZeigen;
};
