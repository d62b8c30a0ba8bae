#pragma once

// The program's message boxes as the user meets them in a benchmark: every box is the real one.
// A question that the benchmark expects is answered as the user answers it, with a click on
// the button the user chooses, as soon as the box is shown; any other box is written out,
// closed with its default button and counted: the benchmark then fell short.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <cstdio>

class BenchBoxes : public QObject {
public:
    BenchBoxes() { qApp->installEventFilter(this); }
    ~BenchBoxes() override { qApp->removeEventFilter(this); }
    BenchBoxes(const BenchBoxes&) = delete;
    BenchBoxes& operator=(const BenchBoxes&) = delete;

    // Every box whose text begins with `text` is answered with a click on `button`.
    void Expect(const QString& text, const QString& button) { m_expected << Answer{text, button}; }
    void Forget() { m_expected.clear(); }

    // The boxes answered as expected, and the others.
    int answered = 0;
    int unexpected = 0;
    // How long the boxes answered so far waited for their click, in ms: the user's part of a
    // step, not the program's.
    double waitedMs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                // Shown before its own event loop runs: answered from that loop, as the user's
                // click would arrive.
                QElapsedTimer shown;
                shown.start();
                QTimer::singleShot(0, box, [this, open = QPointer<QMessageBox>(box), shown] {
                    if (open)
                        answer(*open, shown);
                });
            }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Answer {
        QString text;
        QString button;
    };

    void answer(QMessageBox& box, const QElapsedTimer& shown) {
        const QString text = box.text();
        for (const Answer& a : m_expected) {
            if (!text.startsWith(a.text))
                continue;
            for (QAbstractButton* b : box.buttons())
                if (b->text() == a.button) {
                    waitedMs += double(shown.nsecsElapsed()) / 1e6;
                    ++answered;
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
        }
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ++unexpected;
        // closed as Return closes it: the default button, else the only one
        QAbstractButton* b = box.defaultButton();
        if (!b && box.buttons().size() == 1)
            b = box.buttons().constFirst();
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
        else
            box.reject();
    }

    QList<Answer> m_expected;
};
