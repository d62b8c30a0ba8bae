#pragma once

#include <QPushButton>

// A push button; action() runs when it is pressed. It never becomes the dialog's default
// button by taking the focus: a dialog names its default button itself.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

signals:
    void action();
};
