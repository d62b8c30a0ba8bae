#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

// Keeps the menu keys (and the page keys of the tabs) of a window working whatever control has
// the focus: a text field would otherwise take some of them for itself (Ctrl+Y is "redo" in a
// text field). The keypad's keys count as the others (PressedKey).
class MenuKeys : public QObject {
    Q_OBJECT
public:
    MenuKeys(QWidget* window, QList<QKeySequence> keys);
    ~MenuKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QList<QKeySequence> m_keys;
};
