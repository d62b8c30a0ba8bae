#include "intranet/LoginDlg.h"

#include "ui/AnchorLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {
template <class T>
T* item(QWidget* parent, AnchorLayout* layout, const QString& name, const QRect& place) {
    T* w = new T(parent);
    w->setObjectName(name);
    layout->addAnchored(w, place);
    return w;
}

QLabel* label(QWidget* parent, AnchorLayout* layout, const QString& name, const QString& text,
              const QRect& place, bool bold = false) {
    QLabel* l = item<QLabel>(parent, layout, name, place);
    l->setText(text);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}
} // namespace

LoginDlg::LoginDlg(QWidget* parent) : QDialog(parent) {
    const QSize design(244, 160);
    auto* layout = new AnchorLayout(this, design);
    // Rectangles as left, top, width, height in layout units.
    Benurzer = item<QLineEdit>(this, layout, "Benurzer", QRect(100, 60, 128, 19));
    dv___1 = label(this, layout, "dv___1", "Benutzernummer:", QRect(12, 60, 88, 19));
    Password = item<QLineEdit>(this, layout, "Password", QRect(100, 92, 128, 19));
    Password->setEchoMode(QLineEdit::Password);
    dv___3 = label(this, layout, "dv___3", "Password:", QRect(12, 92, 52, 19));
    ok = item<QPushButton>(this, layout, "ok", QRect(44, 124, 68, 20));
    ok->setText("Ok");
    ok->setDefault(true);
    cancel = item<QPushButton>(this, layout, "cancel", QRect(124, 124, 68, 20));
    cancel->setText("Abbrechen");
    dv___6 = label(this, layout, "dv___6", "Bitte identifizieren Sie sich mit Ihrer",
                   QRect(12, 4, 220, 19), true);
    dv___7 = label(this, layout, "dv___7",
                   "Benutzernummer und Ihrem Passwort:", QRect(12, 28, 220, 19), true);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setWindowTitle("Login");
    const QSize size(int(std::lround(design.width() * AnchorLayout::zoom())),
                     int(std::lround(design.height() * AnchorLayout::zoom())));
    setFixedSize(size);
    Benurzer->setFocus();
}
