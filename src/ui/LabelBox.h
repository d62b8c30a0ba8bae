#pragma once

#include <QGroupBox>

// A frame with a caption around other items of the layout. It usually comes after the items
// it frames, so it lies above them: it lets every mouse event through to them.
class LabelBox : public QGroupBox {
    Q_OBJECT
public:
    explicit LabelBox(QWidget* parent = nullptr);
};
