/*
 * Builds the login dialog in two layers. WithLogin places the two text fields, their labels, two
 * heading lines and the OK and Cancel buttons through a LayoutBuilder of layoutSize. LoginDlg adds
 * the title and ends the dialog with accept or reject.
 */
#include "intranet/LoginDlg.h"

#include "ui/LayoutBuilder.h"

WithLogin::WithLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Login"));
    LayoutBuilder b(this, layoutSize());
    Benurzer = b.add<EditString>("Benurzer", {100, 60, 128, 19});
    dv___1 = b.add<Label>("", {12, 60, 88, 19}, {.caption = "Benutzernummer:"});
    Password = b.add<EditString>("Password", {100, 92, 128, 19}, {.password = true});
    dv___3 = b.add<Label>("", {12, 92, 52, 19}, {.caption = "Password:"});
    ok = b.add<Button>("ok", {44, 124, 68, 20}, {.caption = "Ok"});
    cancel = b.add<Button>("cancel", {124, 124, 68, 20}, {.caption = "Abbrechen"});
    dv___6 = b.add<Label>("", {12, 4, 220, 19},
                          {.caption = "Bitte identifizieren Sie sich mit Ihrer", .bold = true});
    dv___7 = b.add<Label>("", {12, 28, 220, 19},
                          {.caption = "Benutzernummer und Ihrem Passwort:", .bold = true});
    // Runs once, after the last item has been added.
    b.applySize();
}

// OK accepts, Cancel rejects. The caller reads the two fields only after the dialog was accepted.
LoginDlg::LoginDlg(QWidget* parent) : WithLogin(parent) {
    setWindowTitle(QStringLiteral("Login"));
    ok->setDefault(true); // Enter
    connect(ok, &Button::action, this, &QDialog::accept);
    connect(cancel, &Button::action, this, &QDialog::reject); // also Esc and the close box
    // The user-number field gets the focus, so the user can type it at once.
    Benurzer->setFocus();
}
