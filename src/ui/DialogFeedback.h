#pragma once

#include "core/Feedback.h"

#include <QElapsedTimer>
#include <memory>

class WithProgressDialog;

// The feedback of the core shown to the user: a failed write in an exclamation box (through
// ShowSqlFailure), the progress in a progress window without Cancel. One window serves every
// progress of the feedback in turn (opened, hidden, opened again with the next title and text),
// and the pending window events run at most every 50 ms, so a long reading spends its time on
// the rows, not on the screen.
class DialogFeedback : public Feedback {
public:
    DialogFeedback();
    ~DialogFeedback() override;
    void Failure(const QString& tag, const SqlExc& e) override;
    void ProgressOpen(const QString& title, const QString& status) override;
    void ProgressStep(qint64 pos, qint64 total) override;
    void ProgressClose() override;

    static constexpr int RedrawMs = 50;

private:
    void redraw();

    std::unique_ptr<WithProgressDialog> m_progress;
    QElapsedTimer m_lastRedraw;
};
