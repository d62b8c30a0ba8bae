#include "ui/Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The real message boxes of the questions: which button is the default (what Return gives) and
// what Esc gives. A question whose OK or "Ja" deletes or discards must not be answered so by
// Return.
class tst_Prompt : public QObject {
    Q_OBJECT
private slots:
    void returnAndEscGiveTheDefaultAnswers_data();
    void returnAndEscGiveTheDefaultAnswers();
};

void tst_Prompt::returnAndEscGiveTheDefaultAnswers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("answer");
    const int okCancel = int(Prompt::Kind::OkCancel);
    const int safe = int(Prompt::Kind::OkCancelSafe);
    const int yesNo = int(Prompt::Kind::YesNo);
    const QStringList ok{"OK", "Abbrechen"};
    const QStringList ja{"Ja", "Nein"};
    QTest::newRow("OK/Abbrechen, Return") << okCancel << int(Qt::Key_Return) << "OK" << ok << true;
    QTest::newRow("OK/Abbrechen, Esc") << okCancel << int(Qt::Key_Escape) << "OK" << ok << false;
    QTest::newRow("OK deletes, Return")
        << safe << int(Qt::Key_Return) << "Abbrechen" << ok << false;
    QTest::newRow("OK deletes, Enter") << safe << int(Qt::Key_Enter) << "Abbrechen" << ok << false;
    QTest::newRow("OK deletes, Esc") << safe << int(Qt::Key_Escape) << "Abbrechen" << ok << false;
    QTest::newRow("Ja discards, Return") << yesNo << int(Qt::Key_Return) << "Nein" << ja << false;
    QTest::newRow("Ja discards, Esc") << yesNo << int(Qt::Key_Escape) << "Nein" << ja << false;
}

void tst_Prompt::returnAndEscGiveTheDefaultAnswers() {
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(QString, defaultButton);
    QFETCH(QStringList, buttons);
    QFETCH(bool, answer);
    Prompt::setBackend(nullptr);

    QString shownDefault;
    QString focused;
    QStringList shownButtons;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shownDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton* b : box->buttons())
            shownButtons << b->text();
        // The key goes where the user's key would go: to the widget with the focus.
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        if (auto* b = qobject_cast<QAbstractButton*>(target))
            focused = b->text();
        QTest::keyClick(target, Qt::Key(key));
    });
    poll.start();

    const QString text = QStringLiteral("Sollen alle 3 Mitglieder des Vereins gelöscht werden?");
    bool result = !answer;
    switch (Prompt::Kind(kind)) {
    case Prompt::Kind::OkCancel:
        result = Prompt::OkCancel(text);
        break;
    case Prompt::Kind::OkCancelSafe:
        result = Prompt::OkCancelSafe(text);
        break;
    default:
        result = Prompt::YesNo(text);
        break;
    }
    QCOMPARE(shownDefault, defaultButton);
    shownButtons.sort();
    buttons.sort();
    QCOMPARE(shownButtons, buttons);
    // The box opens with the focus on its default button, so Return there answers with it.
    QCOMPARE(focused, defaultButton);
    QCOMPARE(result, answer);
}

QTEST_MAIN(tst_Prompt)
#include "tst_Prompt.moc"
