#pragma once

#include <QTextBrowser>

// Rich text shown in place on the page: read-only, without frame, background or scroll bar
// (what does not fit is cut off).
class RichTextCtrl : public QTextBrowser {
    Q_OBJECT
public:
    explicit RichTextCtrl(QWidget* parent = nullptr);
};
