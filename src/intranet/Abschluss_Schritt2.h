#pragma once

#include "ui/Button.h"
#include "ui/LabelBox.h"
#include "ui/Option.h"
#include "ui/RichTextView.h"

#include <QDialog>
#include <QSize>

// Layout Abschluss_Schritt2: the five confirmations of the census close. Members in item order;
// unnamed items are dv___<index>.
class WithAbschluss_Schritt2 : public QDialog {
    Q_OBJECT
public:
    explicit WithAbschluss_Schritt2(QWidget* parent = nullptr);

    Option* chk_verein = nullptr;
    Option* chk_funk = nullptr;
    Option* chk_gesamt = nullptr;
    Option* chk_lfv = nullptr;
    Option* chk_angeb = nullptr;
    LabelBox* dv___5 = nullptr; // "Hiermit bestätige ich, dass:", frames the check boxes
    LabelBox* dv___6 = nullptr; // frames warnung
    RichTextView* warnung = nullptr;
    Button* ok = nullptr;
    Button* cancel = nullptr;

    static QSize layoutSize() { return QSize(448, 300); } // layout units
};

// The confirmation dialog of the census close ("Bestandserhebung Abschluß"): OK
// ("Bestätigung") or Cancel; the warning shows the help topic "BE_Bestaet".
class Abschluss_Schritt2 : public WithAbschluss_Schritt2 {
    Q_OBJECT
public:
    explicit Abschluss_Schritt2(QWidget* parent = nullptr);

    QList<Option*> Boxes() const; // chk_verein, chk_funk, chk_gesamt, chk_lfv, chk_angeb
    bool AllesBestaetigt() const;
};
