#pragma once

#include <QDialog>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The login dialog (layout "Login", 244 x 160): the user number and the password. The texts
// are taken as typed, not trimmed.
class LoginDlg : public QDialog {
    Q_OBJECT
public:
    explicit LoginDlg(QWidget* parent = nullptr);

    // Items in layout order.
    QLineEdit* Benurzer;
    QLabel* dv___1;
    QLineEdit* Password;
    QLabel* dv___3;
    QPushButton* ok;
    QPushButton* cancel;
    QLabel* dv___6;
    QLabel* dv___7;
};
