#include "app/ZelvorMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ZelvorMain w;
    if (!w.Init())
        return 0;
    w.show();
    return app.exec();
}
