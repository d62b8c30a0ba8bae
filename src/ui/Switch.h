#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

// A row of exclusive choices (radio buttons), each with a value. Its value is the value of the
// chosen case, Null when none is chosen. action() runs on a user's choice only.
class Switch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
public:
    explicit Switch(QWidget* parent = nullptr);

    // One case per line of the text, valued 0, 1, 2, ... (replaces the cases).
    void SetLabel(const QString& lines);
    Switch& Add(const QVariant& value, const QString& text);
    int GetCount() const { return int(m_cases.size()); }
    QRadioButton* caseButton(int index) const;

    QVariant value() const;
    void setValue(const QVariant& v);

signals:
    void action();

private:
    struct Case {
        QVariant value;
        QRadioButton* button;
    };
    QList<Case> m_cases;
    QButtonGroup* m_group;
};
