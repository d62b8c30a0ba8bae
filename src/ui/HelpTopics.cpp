/*
 * Finds a help topic by its exact path in a fixed table and reads its HTML from the Qt resources
 * as UTF-8. It replaces the version placeholder with the running Qt's version and returns the text
 * with the table's title. An unknown path, or a resource that cannot be opened, gives an empty
 * title and an empty text.
 */
#include "ui/HelpTopics.h"

#include <QFile>
#include <QtGlobal>

namespace {
struct Entry {
    const char* path;
    const char* resource;
    const char* title;
};

// Same wording for both census notices.
constexpr const char* kBestaetTitle =
    "Ohne Betätigung des Buttons \"Bestätigung\" gilt Ihre Bestandserhebung als nicht "
    "abgegeben!!!";

// GetTopic returns the first entry whose path matches; the About entry has an empty title.
constexpr Entry kTopics[] = {
    {"Zelvor/app/About$de-de", ":/help/About.html", ""},
    {"Zelvor/app/BE_Bestaet$de-de", ":/help/BE_Bestaet.html", kBestaetTitle},
    {"Zelvor/app/BE_Warnung$de-de", ":/help/BE_Warnung.html", kBestaetTitle},
    {"Zelvor/app/LFV$de-de", ":/help/LFV.html",
     "Die Zuordnung auf der Seite B setzt eine Mitgliedschaft im jeweiligen "
     "Landesfachverband voraus. Für die Mitgliedschaft können Mitgliedsbeiträge durch den "
     "Landesfachverband erhoben werden."},
};
} // namespace

Topic GetTopic(const QString& path) {
    for (const Entry& e : kTopics) {
        if (path != QLatin1String(e.path))
            continue;
        QFile f(QString::fromLatin1(e.resource));
        // A resource that fails to open also drops the title.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        // The About page names the Qt library the program runs on.
        text.replace(QLatin1String("@QT_VERSION@"), QLatin1String(qVersion()));
        return {QString::fromUtf8(e.title), text};
    }
    return {};
}
