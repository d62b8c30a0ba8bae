#include "app/ErfassungsjahrDlg.h"

#include "core/Clock.h"
#include "core/census/Erfassungsjahr.h"
#include "db/ConfigVal.h"
#include "ui/Button.h"
#include "ui/EditIntSpin.h"
#include "ui/Label.h"
#include "ui/LayoutBuilder.h"
#include "ui/SqlFailure.h"

#include <tuple>

using H = AnchorLayout::H;
using V = AnchorLayout::V;

WithErfassungsjahrLayout::WithErfassungsjahrLayout(QWidget* parent) : QDialog(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    dv___0 = b.add<Label>("dv___0", {12, 8, 124, 19},
                          {.caption = "Aktuelles Erfassungsjahr:", .h = H::LeftRight});
    EJahrLabel =
        b.add<Label>("EJahrLabel", {136, 8, 84, 19}, {.bold = true, .ink = QColor(0, 0, 255)});
    EJahrInput =
        b.add<EditIntSpin>("EJahrInput", {12, 32, 124, 19}, {.v = V::TopBottom, .min = 2009});
    EJahrSetzen = b.add<Button>("EJahrSetzen", {136, 32, 84, 20}, {.caption = "Setzen"});
    b.applySize();
}

ErfassungsjahrDlg::ErfassungsjahrDlg(QWidget* parent) : WithErfassungsjahrLayout(parent) {
    setWindowTitle(QStringLiteral("Erfassungsjahr setzen"));
    connect(EJahrSetzen, &Button::action, this, &ErfassungsjahrDlg::Setzen);
    // A year that cannot be read is not taken for the current one: nothing can be set.
    gelesen = TrySql(QStringLiteral("[ErfassungsjahrDlg::GetErfassungsJahr()"),
                     [&] { EJahr = GetErfassungsJahr(); });
    if (!gelesen) {
        EJahrInput->setEnabled(false);
        EJahrSetzen->setEnabled(false);
        return;
    }
    EJahrInput->setValue(EJahr);

    // The next year can be chosen once May of the current year has begun; a later year that
    // is already in force is the upper end.
    const QDate today = Clock::today();
    const bool beforeToday =
        std::make_tuple(EJahr, 4, 31) < std::make_tuple(today.year(), today.month(), today.day());
    EJahrInput->setMax(beforeToday ? EJahr + 1 : EJahr);
    EJahrInput->setMin(today.year());

    EJahrLabel->setText(QString::number(EJahr));
}

int ErfassungsjahrDlg::GetErfassungsJahr() const {
    return ErfassungsJahrAus(ReadConfigValX(QStringLiteral("ErfassungsJahr")));
}

bool ErfassungsjahrDlg::setConfigVal(const QString& name, const QString& value) {
    return TrySql(QStringLiteral("[ErfassungsjahrDlg::setConfigVal()"),
                  [&] { WriteConfigVal(name, value); });
}

void ErfassungsjahrDlg::Setzen() {
    // An empty entry, no whole number or a year outside the range is no year: the empty
    // text is stored, and the year in force becomes the current year.
    const QVariant v = EJahrInput->value();
    const int year = v.isNull() ? NullYear : v.toInt();
    if (year == EJahr)
        return;
    // The empty text, not NULL.
    const QString text = v.isNull() ? QStringLiteral("") : QString::number(year);
    // The label shows a year only once it is stored.
    if (!setConfigVal(QStringLiteral("ErfassungsJahr"), text))
        return;
    EJahrLabel->setText(text);
    EJahr = year;
}
