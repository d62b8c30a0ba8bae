#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Runs a function each time a widget is about to be shown (also when a parent or a tab brings it
// into view), before it is painted. Owned by the widget.
class ShowHook : public QObject {
public:
    ShowHook(QWidget* widget, std::function<void()> run);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_run;
};
