#pragma once

#include "core/Feedback.h"

#include <QElapsedTimer>
#include <memory>

class WithProgressDialog;

// The feedback of the core shown to the user: a failed write in an exclamation box (through
// ShowSqlFailure), the progress in a progress window without Cancel.
//
// One window serves every progress of the feedback in turn. A progress that follows another
// directly (the next club or association of a document) takes over the open window with its
// own title and text; the window is hidden only when the program goes back to its events
// without a new progress, so it is shown and drawn once for a whole reading instead of once
// per item. The bar takes its position, and the pending window events run, at most every
// 50 ms: a long reading spends its time on the rows, not on the screen.
class DialogFeedback : public Feedback {
public:
    DialogFeedback();
    ~DialogFeedback() override;
    void Failure(const QString& tag, const SqlExc& e) override;
    void Meldung(const QString& text) override;
    // How many failed writes have been shown so far (a caller compares before and after); a
    // Meldung is none: the work it was said in was done.
    int failures() const { return m_failures; }
    void ProgressOpen(const QString& title, const QString& status) override;
    void ProgressStep(qint64 pos, qint64 total) override;
    void ProgressClose() override;

    static constexpr int RedrawMs = 50;

    // The window while it is shown (tests look at it); nullptr before the first progress.
    WithProgressDialog* window() const { return m_progress.get(); }

private:
    void redraw();

    std::unique_ptr<WithProgressDialog> m_progress;
    QElapsedTimer m_lastRedraw;
    qint64 m_pos = 0; // the bar's position, taken over at the next redraw
    qint64 m_total = 0;
    bool m_closing = false; // closed; hidden when the events run before the next progress
    int m_failures = 0;
};
