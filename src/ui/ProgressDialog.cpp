#include "ui/ProgressDialog.h"

#include "ui/AnchorLayout.h"
#include "ui/EventPump.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <limits>

WithProgressDialog::WithProgressDialog(Cancel cancel)
    : QWidget(nullptr), ProgrBar(new QProgressBar(this)), StatusTxt(new QLabel(this)),
      CancelBtn(cancel == Cancel::Yes ? new QPushButton(QStringLiteral("Abbrechen"), this)
                                      : nullptr) {
    setObjectName(QStringLiteral("ProgressDialog"));
    ProgrBar->setObjectName(QStringLiteral("ProgrBar"));
    ProgrBar->setTextVisible(false);
    ProgrBar->setRange(0, 1);
    ProgrBar->setValue(0);
    StatusTxt->setObjectName(QStringLiteral("StatusTxt"));
    QFont bold = StatusTxt->font();
    bold.setBold(true);
    StatusTxt->setFont(bold);
    if (CancelBtn) {
        CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
        connect(CancelBtn, &QPushButton::clicked, this, &WithProgressDialog::cancel);
    }
}

WithProgressDialog::~WithProgressDialog() = default;

QSize WithProgressDialog::layoutSize(Cancel cancel) {
    return cancel == Cancel::Yes ? QSize(348, 120) : QSize(348, 88);
}

void WithProgressDialog::Set(qint64 pos, qint64 total) {
    if (total < 0) {
        ProgrBar->setRange(0, 0);
        return;
    }
    if (total == 0) {
        ProgrBar->setRange(0, 1);
        ProgrBar->setValue(0);
        return;
    }
    pos = std::clamp<qint64>(pos, 0, total);
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    if (total > kMax) {
        pos = qint64(std::llround(double(pos) / double(total) * double(kMax)));
        total = kMax;
    }
    ProgrBar->setRange(0, int(total));
    ProgrBar->setValue(int(pos));
}

void WithProgressDialog::Step(qint64 pos, qint64 total) {
    Set(pos, total);
    EventPump::Run();
}

void WithProgressDialog::OpenMain() {
    setWindowModality(CancelBtn ? Qt::ApplicationModal : Qt::NonModal);
    // Drawn before the work starts, also where the window system maps it late.
    EventPump::ShowNow(this);
}

void WithProgressDialog::cancel() {
    if (m_canceled)
        return;
    m_canceled = true;
    emit canceled();
}

void WithProgressDialog::closeEvent(QCloseEvent* event) {
    if (CancelBtn)
        cancel();
    event->accept();
}

void CtrlLayoutProgress(WithProgressDialog& dlg, const QString& title) {
    const WithProgressDialog::Cancel kind =
        dlg.CancelBtn ? WithProgressDialog::Cancel::Yes : WithProgressDialog::Cancel::No;
    const QSize design = WithProgressDialog::layoutSize(kind);
    if (!dlg.layout()) {
        auto* layout = new AnchorLayout(&dlg, design);
        layout->addAnchored(dlg.ProgrBar, QRect(8, 44, 328, 24));
        layout->addAnchored(dlg.StatusTxt, QRect(8, 12, 328, 19));
        if (dlg.CancelBtn)
            layout->addAnchored(dlg.CancelBtn, QRect(256, 84, 80, 24));
    }
    const QSize size(int(std::lround(design.width() * AnchorLayout::zoom())),
                     int(std::lround(design.height() * AnchorLayout::zoom())));
    dlg.setMinimumSize(size);
    dlg.resize(size); // the window system places the window when it opens
    dlg.layout()->activate();
    dlg.setWindowTitle(title);
}
