/*
 * A read-only text browser that follows links, external ones through the desktop.
 */
#include "ui/RichTextView.h"

RichTextView::RichTextView(QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(true);
    setOpenExternalLinks(true);
}
