#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of an intranet request that the user may cancel. It is application-
// modal while the request waits, so its Cancel button is the only input that gets through.
class RequestProgress : public QDialog {
    Q_OBJECT
public:
    explicit RequestProgress(QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }

public slots:
    void setProgress(qint64 done, qint64 total);

signals:
    void cancelRequested();

protected:
    void reject() override; // Esc and the close box cancel as well

private:
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};
