#include "ui/DialogFeedback.h"

#include "ui/EventPump.h"
#include "ui/ProgressDialog.h"
#include "ui/SqlFailure.h"

#include <QLabel>

DialogFeedback::DialogFeedback() = default;
DialogFeedback::~DialogFeedback() = default;

void DialogFeedback::Failure(const QString& tag, const SqlExc& e) {
    ShowSqlFailure(tag, e);
}

void DialogFeedback::ProgressOpen(const QString& title, const QString& status) {
    if (!m_progress)
        m_progress = std::make_unique<WithProgressDialog>();
    CtrlLayoutProgress(*m_progress, title);
    m_progress->StatusTxt->setText(status);
    m_progress->Set(0, 0);
    m_progress->OpenMain();
    redraw();
}

void DialogFeedback::ProgressStep(qint64 pos, qint64 total) {
    if (!m_progress)
        return;
    m_progress->Set(pos, total);
    redraw();
}

void DialogFeedback::ProgressClose() {
    if (m_progress)
        m_progress->hide(); // kept for the next progress
}

void DialogFeedback::redraw() {
    if (m_lastRedraw.isValid() && m_lastRedraw.elapsed() < RedrawMs)
        return;
    EventPump::Run();
    m_lastRedraw.start();
}
