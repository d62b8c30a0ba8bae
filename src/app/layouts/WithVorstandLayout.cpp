/*
 * Builds the officials page: the tab control of the sub-pages and, above it, the button that
 * enters a new person.
 */
#include "app/layouts/WithVorstandLayout.h"

#include "ui/Button.h"
#include "ui/LayoutBuilder.h"
#include "ui/TabCtrl.h"

WithVorstandLayout::WithVorstandLayout(QWidget* parent) : QWidget(parent) {
    LayoutBuilder b(this, QSize(DesignWidth, DesignHeight));
    VorstandTab = b.add<TabCtrl>("VorstandTab", {12, 40, 752, 476});
    PersonAnlegenBtn =
        b.add<Button>("PersonAnlegenBtn", {12, 8, 128, 24}, {.caption = "Person Anlegen"});
}
