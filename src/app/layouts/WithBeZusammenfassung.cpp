/*
 * Builds the census summary page: one rich-text report view filling the 768 × 444 design page, 4
 * units in from each edge.
 */
#include "app/layouts/WithBeZusammenfassung.h"

#include "ui/LayoutBuilder.h"
#include "ui/RichTextView.h"

WithBeZusammenfassung::WithBeZusammenfassung(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    report = b.add<RichTextView>("report", {4, 4, 760, 436});
    resize(b.size());
}
