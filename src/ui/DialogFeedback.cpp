#include "ui/DialogFeedback.h"

#include "ui/EventPump.h"
#include "ui/ProgressDialog.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

DialogFeedback::DialogFeedback() = default;
DialogFeedback::~DialogFeedback() = default;

void DialogFeedback::Failure(const QString& tag, const SqlExc& e) {
    ++m_failures;
    ShowSqlFailure(tag, e);
}

void DialogFeedback::Meldung(const QString& text) {
    Prompt::Exclamation(text);
}

void DialogFeedback::ProgressOpen(const QString& title, const QString& status) {
    if (!m_progress)
        m_progress = std::make_unique<WithProgressDialog>();
    m_closing = false;
    CtrlLayoutProgress(*m_progress, title);
    m_progress->StatusTxt->setText(status);
    m_pos = 0;
    m_total = 0;
    if (m_progress->isVisible()) {
        redraw(); // the window of the progress before: new title and text
        return;
    }
    m_progress->Set(m_pos, m_total);
    m_progress->OpenMain(); // shown and drawn before the work starts
    m_lastRedraw.start();
}

void DialogFeedback::ProgressStep(qint64 pos, qint64 total) {
    if (!m_progress)
        return;
    m_pos = pos;
    m_total = total;
    redraw();
}

void DialogFeedback::ProgressClose() {
    if (!m_progress || m_closing)
        return;
    m_closing = true;
    // Runs with the next events, unless a progress has taken the window over by then.
    QTimer::singleShot(0, m_progress.get(), [this] {
        if (m_closing)
            m_progress->hide(); // kept for the next progress
        m_closing = false;
    });
}

void DialogFeedback::redraw() {
    if (m_lastRedraw.isValid() && m_lastRedraw.elapsed() < RedrawMs)
        return;
    // Only here, not per step, does the bar take the position. A new range and a new value
    // would each paint it; it is painted once, with the other events.
    QWidget* bar = m_progress->ProgrBar;
    bar->setUpdatesEnabled(false);
    m_progress->Set(m_pos, m_total);
    bar->setUpdatesEnabled(true);
    EventPump::Run();
    m_lastRedraw.start();
}
