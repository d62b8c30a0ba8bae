/*
 * Loads the pictures into a static list on first use. Each named getter reads the list at a fixed
 * index, so those indices must match the order of kIds.
 */
#include "ui/Images.h"

#include <QList>

namespace {
const QStringList kIds = {"LargeIcon", "SmallIcon", "AusrufeLarge", "AusrufeSmall", "logo"};

const QList<QImage>& list() {
    // A function-local static, so the images are read once, on the first call.
    static const QList<QImage> images = [] {
        QList<QImage> l;
        for (const QString& id : kIds)
            l.append(QImage(Images::path(id)));
        return l;
    }();
    return images;
}
} // namespace

QImage Images::LargeIcon() {
    return Get(0);
}
QImage Images::SmallIcon() {
    return Get(1);
}
QImage Images::AusrufeLarge() {
    return Get(2);
}
QImage Images::AusrufeSmall() {
    return Get(3);
}
QImage Images::logo() {
    return Get(4);
}

QImage Images::Get(const QString& id) {
    // An unknown id gives indexOf -1, which Get(int) turns into a null image.
    return Get(int(kIds.indexOf(id)));
}

QImage Images::Get(int index) {
    const QList<QImage>& l = list();
    return index >= 0 && index < l.size() ? l[index] : QImage();
}

QStringList Images::ids() {
    return kIds;
}

QString Images::path(const QString& id) {
    return QStringLiteral(":/images/%1.png").arg(id);
}
