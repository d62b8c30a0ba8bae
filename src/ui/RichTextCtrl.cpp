/*
 * Sets up a read-only text browser that blends into its page.
 */
#include "ui/RichTextCtrl.h"

RichTextCtrl::RichTextCtrl(QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenExternalLinks(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page behind shows through the viewport.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}
