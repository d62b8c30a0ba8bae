#include "support/RequiredSkip.h"
#include "support/TestSeams.h"
#include "ui/QtTranslation.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Qt's own texts in German once its translation is installed; a missing file is logged and
// leaves them English.
class tst_QtTranslation : public QObject {
    Q_OBJECT
private slots:
    // in this order: the process keeps a translator once installed
    void missingFileIsLogged();
    void qtTextsInGerman();
};

namespace {
QString cancelButtonText() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}
} // namespace

void tst_QtTranslation::missingFileIsLogged() {
    ScratchProgramDir dir;
    QTemporaryDir empty;
    QVERIFY(!QtTranslation::Install(empty.path()));
    QFile log(dir.file("zelvor.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("qtbase_de.qm"));
    QCOMPARE(cancelButtonText(), QString("Cancel"));
}

void tst_QtTranslation::qtTextsInGerman() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + "/qtbase_de.qm"))
        ZELVOR_SKIP_UNLESS_REQUIRED(
            "Qt's German translation is not installed (scripts/install-deps.sh installs it)");
    ScratchProgramDir dir;
    QVERIFY(QtTranslation::Install());
    QCOMPARE(cancelButtonText(), QString("Abbrechen"));
    // the file dialog of the imports and exports
    QFileDialog dialog(nullptr, "Zelvor CSV Datei Import");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* fileName = dialog.findChild<QLabel*>("fileNameLabel");
    QVERIFY(fileName);
    QCOMPARE(fileName->text(), QString("Datei&name:"));
    auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    QVERIFY(lookIn);
    QVERIFY2(!lookIn->text().contains("Look in"), qPrintable(lookIn->text()));
    // the title is the program's own
    QCOMPARE(dialog.windowTitle(), QString("Zelvor CSV Datei Import"));
    QVERIFY(!QFile::exists(dir.file("zelvor.log")));
}

QTEST_MAIN(tst_QtTranslation)
#include "tst_QtTranslation.moc"
