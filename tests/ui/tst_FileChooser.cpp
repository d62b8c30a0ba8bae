/*
 * Checks how FileChooser gets a default suffix from a file-type filter string, and how its save
 * dialog applies that suffix. SuffixOf is called directly. ExecuteSaveAs is driven through the
 * real modal dialog by a zero-delay timer that fills the dialog in once it is open. The returned
 * path is then compared with the expected name in a temporary directory.
 */
#include "ui/FileChooser.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The save dialog adds the chosen file type's suffix to a name typed without one.
class tst_FileChooser : public QObject {
    Q_OBJECT
private slots:
    void suffixOfFilter_data();
    void suffixOfFilter();
    void saveDialogAddsTheSuffix_data();
    void saveDialogAddsTheSuffix();
};

// The suffix comes from the first mask in the parentheses, so "(*.ods *.xlsx)" yields "ods". Masks
// without a concrete extension, such as "*.*", "*csv" or "*", yield an empty string.
void tst_FileChooser::suffixOfFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xml") << "Zelvor Dateien (*.xml)"
                         << "xml";
    QTest::newRow("pdf") << "PDF Dateien (*.pdf)"
                         << "pdf";
    QTest::newRow("the last parentheses") << "DOSB Dateien (*.dat) (*.dat)"
                                          << "dat";
    QTest::newRow("the first of several masks") << "Tabellen (*.ods *.xlsx)"
                                                << "ods";
    QTest::newRow("all files") << "Alle Dateien (*.*)"
                               << "";
    QTest::newRow("a mask without a dot") << "Zelvor Dateien (*csv)"
                                          << "";
    QTest::newRow("any name") << "Alles (*)"
                              << "";
}

void tst_FileChooser::suffixOfFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(FileChooser::SuffixOf(filter), suffix);
}

// A suffix is added only when the typed name has none. An existing suffix is kept whatever its
// case or type, and with the "*.*" type chosen the name stays as typed. With the xml list, "D"
// selects the second filter and "DU" returns to the first.
void tst_FileChooser::saveDialogAddsTheSuffix_data() {
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("typeKeys"); // the user's choice of the file type: D down, U up
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    const QStringList pdf{"PDF Dateien (*.pdf)"};
    const QStringList xml{"Zelvor Dateien (*.xml)", "Alle Dateien (*.*)"};
    QTest::newRow("a name without suffix") << pdf << ""
                                           << "bericht"
                                           << "bericht.pdf";
    QTest::newRow("the suffix typed") << pdf << ""
                                      << "bericht.pdf"
                                      << "bericht.pdf";
    QTest::newRow("the suffix in capitals") << pdf << ""
                                            << "Bericht.PDF"
                                            << "Bericht.PDF";
    QTest::newRow("another suffix stays") << pdf << ""
                                          << "bericht.txt"
                                          << "bericht.txt";
    QTest::newRow("a name with blanks and umlauts") << xml << ""
                                                    << "Bestand März"
                                                    << "Bestand März.xml";
    QTest::newRow("all files: as typed") << xml << "D"
                                         << "verein"
                                         << "verein";
    QTest::newRow("back to the xml type") << xml << "DU"
                                          << "verein"
                                          << "verein.xml";
}

void tst_FileChooser::saveDialogAddsTheSuffix() {
    QFETCH(QStringList, filters);
    QFETCH(QString, typeKeys);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    bool seen = false;
    // The timer fires inside the dialog's modal event loop, so the dialog is open when the lambda
    // runs. Capturing by reference holds because ExecuteSaveAs blocks until the dialog closes.
    QTimer::singleShot(0, this, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        seen = true;
        // These object names belong to Qt's widget-based file dialog. A native dialog has no such
        // children, and these checks would fail.
        auto* types = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        for (QChar key : typeKeys)
            QTest::keyClick(types, key == u'D' ? Qt::Key_Down : Qt::Key_Up);
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // An absolute path in the temporary directory makes the result independent of the dialog's
        // starting folder.
        name->setText(dir.filePath(typed));
        static_cast<QDialog*>(dlg)->accept(); // as the "Speichern" button does
    });
    const QString path = FileChooser::ExecuteSaveAs("Speichern", filters);
    // A failing QVERIFY inside the lambda only returns from the lambda, so this check catches a
    // run where no file dialog was the active modal widget.
    QVERIFY(seen);
    QCOMPARE(path, dir.filePath(saved));
}

QTEST_MAIN(tst_FileChooser)
#include "tst_FileChooser.moc"
