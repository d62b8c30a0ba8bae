#pragma once

#include <QLabel>

// A text that the program sets (values, notes, warnings): plain text, left-aligned and
// vertically centred.
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);
};
