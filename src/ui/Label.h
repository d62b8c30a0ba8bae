#pragma once

#include <QLabel>

// A caption: one line of plain text, left-aligned and vertically centred.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
};
