#include "ui/DialogFeedback.h"

#include "ui/ProgressDialog.h"
#include "ui/SqlFailure.h"

#include <QLabel>

DialogFeedback::DialogFeedback() = default;
DialogFeedback::~DialogFeedback() = default;

void DialogFeedback::Failure(const QString& tag, const SqlExc& e) {
    ShowSqlFailure(tag, e);
}

void DialogFeedback::ProgressOpen(const QString& title, const QString& status) {
    m_progress = std::make_unique<WithProgressDialog>();
    CtrlLayoutProgress(*m_progress, title);
    m_progress->StatusTxt->setText(status);
    m_progress->OpenMain();
}

void DialogFeedback::ProgressStep(qint64 pos, qint64 total) {
    if (m_progress)
        m_progress->Step(pos, total);
}

void DialogFeedback::ProgressClose() {
    if (m_progress)
        m_progress->hide();
    m_progress.reset();
}
