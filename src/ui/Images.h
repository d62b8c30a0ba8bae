#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The program's pictures: PNG files in the Qt resources under ":/images/<id>.png".
// In list order: LargeIcon (32 x 32), SmallIcon (16 x 16), AusrufeLarge (32 x 32),
// AusrufeSmall (16 x 16), logo (138 x 57). Each image is loaded once, on first use.
class Images {
public:
    static QImage LargeIcon();    // large icon of the main window
    static QImage SmallIcon();    // icon of the main window
    static QImage AusrufeLarge(); // large exclamation sign
    static QImage AusrufeSmall(); // small exclamation sign of the census cells
    static QImage logo();         // the program's picture (splash screen, About page)

    static QImage Get(const QString& id);   // null image for an unknown id
    static QImage Get(int index);           // by list index; null image when out of range
    static QStringList ids();               // the ids in list order
    static QString path(const QString& id); // ":/images/<id>.png"
};
