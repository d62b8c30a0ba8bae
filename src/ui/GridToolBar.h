#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QAction;
class QToolButton;

// The button row under a grid: one flat text button per action, in the actions' order, for the
// visible actions only. The buttons are never hidden for want of room: where the bar is too
// narrow for one row, they continue on a second row (and more), and the bar grows in height.
class GridToolBar : public QWidget {
    Q_OBJECT
public:
    explicit GridToolBar(QWidget* parent = nullptr);

    QToolButton* buttonFor(const QAction* action) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void actionEvent(QActionEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the shown buttons in rows for `width`; returns the height they take.
    int arrange(int width, bool place) const;
    QList<QToolButton*> shownButtons() const;
    // Whether a button's action is to be shown.
    static bool shows(const QToolButton* b);

    QList<QToolButton*> m_buttons;
    QStringList m_shown; // per button the text it was placed with, empty for a hidden one
};
