#pragma once

#include "ui/Button.h"
#include "ui/EditString.h"
#include "ui/Label.h"

#include <QDialog>
#include <QSize>

// Layout Login: the user number and the password. Members in item order; unnamed items are
// dv___<index>.
class WithLogin : public QDialog {
    Q_OBJECT
public:
    explicit WithLogin(QWidget* parent = nullptr);

    EditString* Benurzer = nullptr;
    Label* dv___1 = nullptr;
    EditString* Password = nullptr;
    Label* dv___3 = nullptr;
    Button* ok = nullptr;
    Button* cancel = nullptr;
    Label* dv___6 = nullptr;
    Label* dv___7 = nullptr;

    static QSize layoutSize() { return QSize(244, 160); } // layout units
};

// The login dialog ("Login"): OK or Cancel; the two texts are taken as typed (not trimmed).
class LoginDlg : public WithLogin {
    Q_OBJECT
public:
    explicit LoginDlg(QWidget* parent = nullptr);
};
