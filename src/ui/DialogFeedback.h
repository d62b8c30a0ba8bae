#pragma once

#include "core/Feedback.h"

#include <memory>

class WithProgressDialog;

// The feedback of the core shown to the user: a failed write in an exclamation box (through
// ShowSqlFailure), the progress in a progress window without Cancel.
class DialogFeedback : public Feedback {
public:
    DialogFeedback();
    ~DialogFeedback() override;
    void Failure(const QString& tag, const SqlExc& e) override;
    void ProgressOpen(const QString& title, const QString& status) override;
    void ProgressStep(qint64 pos, qint64 total) override;
    void ProgressClose() override;

private:
    std::unique_ptr<WithProgressDialog> m_progress;
};
