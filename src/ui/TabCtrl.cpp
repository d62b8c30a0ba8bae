#include "ui/TabCtrl.h"

TabCtrl::TabCtrl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, &TabCtrl::action);
}

TabCtrl& TabCtrl::Add(QWidget* page, const QString& caption) {
    addTab(page, caption);
    return *this;
}
