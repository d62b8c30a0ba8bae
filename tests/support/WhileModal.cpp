#include "support/WhileModal.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Arranges for act to run on the modal dialog that the next exec opens.
void WhileModal(std::function<void(QDialog&)> act, bool* actEndedIt) {
    *actEndedIt = false;
    // A zero-delay timer fires only once an event loop runs, which is inside the dialog's exec.
    QTimer::singleShot(0, [act, actEndedIt] {
        QPointer<QDialog> dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        act(*dlg);
        QCoreApplication::processEvents();
        *actEndedIt = !dlg || !dlg->isVisible();
        if (dlg && dlg->isVisible())
            dlg->reject();
    });
}
