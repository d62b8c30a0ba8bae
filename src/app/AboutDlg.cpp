#include "app/AboutDlg.h"

#include "ui/Button.h"
#include "ui/HelpTopics.h"
#include "ui/LayoutBuilder.h"
#include "ui/ModalRunner.h"
#include "ui/RichTextView.h"

using H = AnchorLayout::H;

WithAboutLayout::WithAboutLayout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutLayout"));
    LayoutBuilder b(this, layoutSize());
    info = b.add<RichTextView>("info", {4, 4, 416, 296}, {.h = H::LeftRight});
    cancel = b.add<Button>("cancel", {176, 308, 72, 24}, {.caption = "OK", .h = H::Center});
    b.applySize();

    // A thin one-pixel frame around the page.
    info->setFrameStyle(QFrame::Box | QFrame::Plain);
    info->setLineWidth(1);
}

AboutDlg::AboutDlg(QWidget* parent) : WithAboutLayout(parent) {
    setWindowTitle(QStringLiteral("About"));
    // "OK" ends the dialog like Esc and the close box.
    connect(cancel, &Button::action, this, &QDialog::reject);

    // The page is made to fit; what does not fit is not shown.
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    info->setHtml(GetTopic(QStringLiteral("Zelvor/app/About$de-de")).text);
}

void AboutDlg::ShowAbout(QWidget* parent) {
    AboutDlg dlg(parent);
    ModalRunner::Run(dlg);
}
