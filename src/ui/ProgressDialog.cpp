/*
 * A top-level progress window with a bar, a bold status line and an optional "Abbrechen" button.
 * Callers build it, lay it out and title it with CtrlLayoutProgress, and show it centred with
 * OpenMain. Then they report progress with Set, or with Step, which also processes pending events.
 * The button, Esc and closing the window all lead to cancel(), which emits canceled only once.
 * Without the button the window is not modal, and Esc or closing does not cancel.
 */
#include "ui/ProgressDialog.h"

#include "ui/AnchorLayout.h"
#include "ui/EventPump.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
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
    // A range of 0..1 at value 0 shows an empty bar until the first Set.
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
        // A negative total gives range 0..0, the busy indicator.
        ProgrBar->setRange(0, 0);
        return;
    }
    if (total == 0) {
        ProgrBar->setRange(0, 1);
        ProgrBar->setValue(0);
        return;
    }
    // A total above the int range is scaled down: with total 4e9 and pos 2e9, pos becomes about
    // 1.07e9 of 2147483647, half the bar.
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
    // Processing events lets the bar repaint and lets a click on "Abbrechen" arrive while the work
    // runs.
    EventPump::Run();
}

void WithProgressDialog::OpenMain() {
    // Only a window that can be cancelled blocks input to the other windows.
    setWindowModality(CancelBtn ? Qt::ApplicationModal : Qt::NonModal);
    const QRect over = ownerArea();
    centreOver(over);
    // Drawn before the work starts, also where the window system maps it late.
    EventPump::ShowNow(this);
    // The frame size is known only once the window is mapped, so the window is centred again.
    centreOver(over); // now with the frame the window system gave it
    if (CancelBtn) {
        // Esc reaches the window that has the keyboard: this one, the only one taking input.
        activateWindow();
        CancelBtn->setFocus(Qt::OtherFocusReason);
    }
}

QRect WithProgressDialog::ownerArea() const {
    // The window the user works in (the main window, or a dialog open over it); before the
    // main window shows, the screen.
    const QWidget* owner = QApplication::activeWindow();
    // Falls back to a visible, unminimised main window when there is no active window, when the
    // active window is this one, or when it is hidden.
    if (!owner || owner == this || !owner->isVisible()) {
        owner = nullptr;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<const QMainWindow*>(w) && w->isVisible() && !w->isMinimized()) {
                owner = w;
                break;
            }
    }
    if (owner)
        return owner->frameGeometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the result is an empty rectangle, which centreOver ignores.
    return screen ? screen->availableGeometry() : QRect();
}

void WithProgressDialog::centreOver(const QRect& area) {
    if (area.isEmpty())
        return;
    QRect place(QPoint(0, 0), frameGeometry().size());
    place.moveCenter(area.center());
    if (place.topLeft() != frameGeometry().topLeft())
        move(place.topLeft()); // a window's position is that of its frame
}

void WithProgressDialog::keyPressEvent(QKeyEvent* event) {
    // Esc is "Abbrechen", as in every dialog.
    if (CancelBtn && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WithProgressDialog::cancel() {
    // The guard means a second cancel, such as Esc after a click, emits nothing.
    if (m_canceled)
        return;
    m_canceled = true;
    emit canceled();
}

void WithProgressDialog::closeEvent(QCloseEvent* event) {
    if (CancelBtn)
        cancel();
    // Closing is always accepted, even for a window that cannot be cancelled.
    event->accept();
}

void CtrlLayoutProgress(WithProgressDialog& dlg, const QString& title) {
    const WithProgressDialog::Cancel kind =
        dlg.CancelBtn ? WithProgressDialog::Cancel::Yes : WithProgressDialog::Cancel::No;
    const QSize design = WithProgressDialog::layoutSize(kind);
    // The layout is built only on the first call; later calls only resize and retitle the window.
    if (!dlg.layout()) {
        auto* layout = new AnchorLayout(&dlg, design);
        layout->addAnchored(dlg.ProgrBar, QRect(8, 44, 328, 24));
        layout->addAnchored(dlg.StatusTxt, QRect(8, 12, 328, 19));
        if (dlg.CancelBtn)
            layout->addAnchored(dlg.CancelBtn, QRect(256, 84, 80, 24));
    }
    // The size is scaled by the zoom: at 1.25, 348 x 120 becomes 435 x 150.
    const QSize size(int(std::lround(design.width() * AnchorLayout::zoom())),
                     int(std::lround(design.height() * AnchorLayout::zoom())));
    dlg.setMinimumSize(size);
    dlg.resize(size); // the window system places the window when it opens
    dlg.layout()->activate();
    dlg.setWindowTitle(title);
}
