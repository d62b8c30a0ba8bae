#include "app/ZelvorMain.h"
#include "ui/AnchorLayout.h"
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Qt's file dialogs and standard buttons in German; without the file they stay English.
    QtTranslation::Install();
    // Layout units follow the size of the standard font.
    AnchorLayout::setZoom(AnchorLayout::zoomFromFont());
    // The system's language until the start-up body switches to German.
    QLocale::setDefault(QLocale::system());

    ZelvorMain w;
    if (!w.Init())
        return 0;
    // The loop's result (9999 after "Beenden") is not used.
    w.Run();
    return 0;
}
