/*
 * Loads Qt's German base translation and installs it for the whole application, logging the path
 * it tried when loading fails.
 */
#include "ui/QtTranslation.h"

#include "core/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

bool QtTranslation::Install(const QString& folder) {
    const QString dir =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Owned by the application object, so it is deleted along with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_de"), dir)) {
        delete translator;
        Log::write("ERROR Qt's German translation not loaded: " +
                   QDir(dir).filePath(QStringLiteral("qtbase_de.qm")));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
