#pragma once

#include <QTextBrowser>

// A framed, read-only view of rich text with a scroll bar when the text is longer than the
// view; links to web addresses open in the browser.
class RichTextView : public QTextBrowser {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);
};
