#pragma once

#include <QTabWidget>

// Tab pages. action() runs whenever the shown tab changes; connect it after the tabs are
// added, since adding the first tab shows it.
class TabCtrl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabCtrl(QWidget* parent = nullptr);

    TabCtrl& Add(QWidget* page, const QString& caption);

signals:
    void action();
};
