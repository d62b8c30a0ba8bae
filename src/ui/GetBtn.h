#pragma once

#include <QPushButton>
#include <QVariant>

// A push button that holds a value and paints it: the value's text in bold red on white,
// with a grey "..." box at the right edge. The button's own label is never drawn. Setting
// the value presses nothing; clicked() runs only when the user presses the button.
// The value is the USER property, so the button serves as a grid column editor.
class GetBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ GetData WRITE SetData USER true)
public:
    explicit GetBtn(QWidget* parent = nullptr);

    void SetData(const QVariant& value);
    QVariant GetData() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariant m_value;
};
