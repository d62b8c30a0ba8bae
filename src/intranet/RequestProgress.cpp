/*
 * A modal window that shows an intranet request's progress and offers a Cancel button. The button,
 * Esc and the close box only emit cancelRequested, and the window leaves closing to its caller;
 * setProgress moves the bar.
 */
#include "intranet/RequestProgress.h"

#include "core/AppPaths.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

RequestProgress::RequestProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RequestProgress"));
    setWindowTitle(AppPaths::programBaseName());
    setWindowModality(Qt::ApplicationModal);
    m_text = new QLabel(QStringLiteral("Verbindung zum Intranet..."), this);
    m_bar = new QProgressBar(this);
    // A range of 0..0 makes the bar a busy indicator until a total is known.
    m_bar->setRange(0, 0);
    m_cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_text);
    box->addWidget(m_bar);
    box->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &RequestProgress::cancelRequested);
}

void RequestProgress::setProgress(qint64 done, qint64 total) {
    if (total <= 0) {
        m_bar->setRange(0, 0);
        return;
    }
    m_bar->setRange(0, 1000);
    // Measured in per mille, so 250 of 1000 bytes gives 250. The product is formed in qint64, so
    // large byte counts do not overflow before the division.
    m_bar->setValue(int(done * 1000 / total));
}

void RequestProgress::reject() {
    emit cancelRequested();
}
