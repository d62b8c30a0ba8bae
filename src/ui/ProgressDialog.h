#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of the long-running operations: a bold status line and a progress bar.
// It lives on the caller's stack; the caller lays it out with CtrlLayoutProgress, sets the
// status text, opens it and, after each step of its work, sets the bar and lets pending window
// events run (Step). Destroying the window closes it.
//
// Without Cancel (the default) the window is not modal and has no button; its close box only
// closes it. With Cancel it carries an "Abbrechen" button and opens application-modal, so that
// while a request waits in its own event loop, the button is the only input that gets through;
// the button (or Esc, or the close box) sets Canceled() and emits canceled() once.
class WithProgressDialog : public QWidget {
    Q_OBJECT
public:
    enum class Cancel { No, Yes };

    explicit WithProgressDialog(Cancel cancel = Cancel::No);
    ~WithProgressDialog() override;

    QProgressBar* const ProgrBar; // position of a total
    QLabel* const StatusTxt;      // empty until the caller sets a text
    QPushButton* const CancelBtn; // nullptr without Cancel

    // Sets the bar to `pos` of `total` (an empty bar for a total of 0, a running bar for an
    // unknown total below 0).
    void Set(qint64 pos, qint64 total);
    // Set, then let pending window events run so that the window repaints.
    void Step(qint64 pos, qint64 total);
    // Opens the window as an ownerless top-level window, centred over the window the user works
    // in; it does not block.
    void OpenMain();

    bool Canceled() const { return m_canceled; }

    static QSize layoutSize(Cancel cancel); // design size in layout units

signals:
    void canceled();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cancel();
    QRect ownerArea() const;
    void centreOver(const QRect& area);

    bool m_canceled = false;
};

// Lays the controls out (layout ProgressDialog, 348 x 88 layout units; one row more for the
// Cancel button), makes the layout size the window's size and minimum size, and sets the title.
void CtrlLayoutProgress(WithProgressDialog& dlg, const QString& title);
