/*
 * Checks the system-information dialog against a FakeSystemInfo whose values are set before the
 * dialog is built. It checks each label's text, its plain-text format, and the rounding of byte
 * counts down to whole megabytes. It also checks the order, captions and alignment of the child
 * widgets and how their geometry follows a resize. The static ShowSysInfo is checked for reading
 * the data once and running the dialog modally under the given owner, and each way of closing for
 * its result code.
 */
#include "app/SysInfoDlg.h"
#include "support/FakeSystemInfo.h"
#include "support/WhileModal.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/ModalRunner.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// A computer with more than 4 GB everywhere, so that 32-bit counts would show.
SystemInfo bigMachine() {
    SystemInfo i;
    i.manufacturer = "LENOVO";
    i.product = "ThinkCentre <M720q>";
    i.processors = 12;
    i.cpuVendor = "GenuineIntel";
    i.cpuIdentifier = "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
    i.cpuArchitecture = "x86_64";
    i.memoryLoad = 37;
    // 17179869184 / 1048576 = 16384 exactly, the value the "physical 16 GB" row expects.
    i.physicalTotal = 17179869184ull; // 16 GB
    i.physicalFree = 10823536640ull;
    i.swapTotal = 8589934592ull;
    i.swapFree = 8588886015ull;          // a byte short of 8191 MB
    i.virtualTotal = 140737488355328ull; // 128 TB
    i.virtualFree = 140733193388032ull;
    i.heapUsedKb = 5301;
    i.kernel = "Linux";
    i.kernelVersion = "6.1.0-18-amd64";
    i.kernelArchitecture = "x86_64";
    i.distribution = "Debian GNU/Linux";
    return i;
}

// A missing label yields a text naming it, so the comparison fails with a readable message instead
// of a null dereference.
QString shown(const SysInfoDlg& dlg, const QString& name) {
    const Label* l = dlg.findChild<Label*>(name);
    return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
}

} // namespace

class TestSysInfoDlg : public QObject {
    Q_OBJECT
private slots:
    // Clears any script after each test so that a script set by one test never drives a dialog in
    // the next.
    void cleanup() { ModalRunner::setScript({}); }
    void showsTheValues_data();
    void showsTheValues();
    void megabytesAreWholeAndRoundedDown_data();
    void megabytesAreWholeAndRoundedDown();
    void layoutOrderCaptionsAndAnchors();
    void readsOnceAndRunsModally();
    void closesWith_data();
    void closesWith();
};

void TestSysInfoDlg::showsTheValues_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTest::newRow("manufacturer") << "man"
                                  << "LENOVO";
    QTest::newRow("product, shown as written") << "prod"
                                               << "ThinkCentre <M720q>";
    QTest::newRow("processors") << "proc_nr"
                                << "12";
    QTest::newRow("cpu vendor") << "cpu_vend"
                                << "GenuineIntel";
    QTest::newRow("cpu identifier") << "cpu_id"
                                    << "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
    QTest::newRow("cpu architecture") << "cpu_a"
                                      << "x86_64";
    QTest::newRow("load") << "m_load"
                          << "37 %";
    QTest::newRow("physical 16 GB") << "m_phys"
                                    << "16384 MB";
    // 10823536640 / 1048576 = 10322 with 135168 bytes left over, which are dropped.
    QTest::newRow("physical free") << "m_ph_free"
                                   << "10322 MB";
    QTest::newRow("swap") << "m_p"
                          << "8192 MB";
    // 8588886015 = 8190 * 1048576 + 1048575, so rounding down shows 8190, not 8191.
    QTest::newRow("swap free, rounded down") << "m_p_free"
                                             << "8190 MB";
    // 140737488355328 / 1048576 = 134217728; the free value below is 4294967296 bytes (4096 MB)
    // less, giving 134213632.
    QTest::newRow("virtual 128 TB") << "v_p"
                                    << "134217728 MB";
    QTest::newRow("virtual free") << "v_p_free"
                                  << "134213632 MB";
    QTest::newRow("own heap") << "PrMem"
                              << "5301 KB";
    QTest::newRow("kernel") << "os_k"
                            << "Linux";
    QTest::newRow("kernel version") << "os_k_v"
                                    << "6.1.0-18-amd64";
    QTest::newRow("kernel architecture") << "os_k_a"
                                         << "x86_64";
    QTest::newRow("distribution") << "os_d"
                                  << "Debian GNU/Linux";
}

void TestSysInfoDlg::showsTheValues() {
    QFETCH(QString, label);
    QFETCH(QString, expected);
    FakeSystemInfo fake;
    fake.info = bigMachine();
    SysInfoDlg dlg;
    QCOMPARE(shown(dlg, label), expected);
    // Plain text keeps "<M720q>" in the product name from being taken as markup and hidden.
    QCOMPARE(dlg.findChild<Label*>(label)->textFormat(), Qt::PlainText);
}

void TestSysInfoDlg::megabytesAreWholeAndRoundedDown_data() {
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << quint64(0) << "0 MB";
    QTest::newRow("just under 1 MB") << quint64(1048575) << "0 MB";
    QTest::newRow("1 MB") << quint64(1048576) << "1 MB";
    // 4294967295 is the largest 32-bit count and gives 4095. The 4 GB and 16 GB rows then show the
    // sums going past it without wrapping to small numbers.
    QTest::newRow("just under 4 GB") << quint64(4294967295) << "4095 MB";
    QTest::newRow("4 GB") << quint64(4294967296) << "4096 MB";
    QTest::newRow("16 GB less a byte") << quint64(17179869183) << "16383 MB";
    QTest::newRow("16 GB") << quint64(17179869184) << "16384 MB";
}

void TestSysInfoDlg::megabytesAreWholeAndRoundedDown() {
    QFETCH(quint64, bytes);
    QFETCH(QString, expected);
    FakeSystemInfo fake;
    // All six byte counts get the same value, so the loop below checks every memory label against
    // one expected text.
    fake.info.physicalTotal = fake.info.physicalFree = fake.info.swapTotal = fake.info.swapFree =
        fake.info.virtualTotal = fake.info.virtualFree = bytes;
    SysInfoDlg dlg;
    for (const char* name : {"m_phys", "m_ph_free", "m_p", "m_p_free", "v_p", "v_p_free"})
        QCOMPARE(shown(dlg, name), expected);
}

void TestSysInfoDlg::layoutOrderCaptionsAndAnchors() {
    FakeSystemInfo fake;
    SysInfoDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("System Information"));
    QCOMPARE(dlg.size(), QSize(412, 348));

    // children() lists the widgets in creation order; non-widget children are skipped so that only
    // the visible items are compared.
    QStringList order;
    for (QObject* o : dlg.children())
        if (o->isWidgetType())
            order << o->objectName();
    const QStringList expected{
        "dv___0",  "ok",      "os_k",    "dv___3",    "PrMem",    "dv___5",   "man",     "proc_nr",
        "prod",    "dv___9",  "dv___10", "dv___11",   "cpu_vend", "cpu_id",   "dv___14", "cpu_a",
        "dv___16", "dv___17", "dv___18", "dv___19",   "dv___20",  "m_p_free", "m_p",     "v_p_free",
        "v_p",     "dv___25", "dv___26", "m_ph_free", "dv___28",  "dv___29",  "m_phys",  "m_load",
        "dv___32", "dv___33", "os_d",    "os_k_a",    "os_k_v"};
    QCOMPARE(order, expected);

    const QList<std::pair<QString, QString>> captions{
        {"dv___5", "Hersteller:"},
        {"dv___9", "Produktname:"},
        {"dv___10", "Zahl der Prozessoren:"},
        {"dv___0", "Hersteller:"},
        {"dv___11", "Prozessor:"},
        {"dv___14", "Architektur:"},
        {"dv___32", "Nutzung:"},
        {"dv___29", "Physisch:"},
        {"dv___28", "Physisch frei:"},
        {"dv___26", "Swap:"},
        {"dv___25", "Swap frei:"},
        {"dv___20", "Virtuelle:"},
        {"dv___19", "Virtuelle frei:"},
        {"dv___3", "Arbeitsspeichernutzung vom Zelvor: "}};
    for (const auto& [name, caption] : captions)
        QCOMPARE(shown(dlg, name), caption);
    QCOMPARE(dlg.dv___16->title(), QString("Rechner"));
    QCOMPARE(dlg.dv___17->title(), QString("CPU"));
    QCOMPARE(dlg.dv___18->title(), QString("Arbeitspeicher"));
    QCOMPARE(dlg.dv___33->title(), QString("Betriebssystem"));
    QCOMPARE(dlg.ok->text(), QString("Ok"));

    // The memory figures are right-aligned, the other values left-aligned.
    for (Label* l : {dlg.m_load, dlg.m_phys, dlg.m_ph_free, dlg.m_p, dlg.m_p_free, dlg.v_p,
                     dlg.v_p_free, dlg.PrMem})
        QVERIFY2(l->alignment() & Qt::AlignRight, qPrintable(l->objectName()));
    for (Label* l : {dlg.man, dlg.prod, dlg.proc_nr, dlg.cpu_vend, dlg.cpu_id, dlg.os_d})
        QVERIFY2(l->alignment() & Qt::AlignLeft, qPrintable(l->objectName()));

    // Items given with margins follow the window; the others stay.
    dlg.show();
    // The geometries are only final once the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.dv___0->geometry(), QRect(16, 104, 88, 19));
    QCOMPARE(dlg.PrMem->geometry(), QRect(328, 232, 48, 19));
    QCOMPARE(dlg.dv___33->geometry(), QRect(8, 260, 396, 56));
    QCOMPARE(dlg.os_d->geometry(), QRect(16, 292, 220, 19));
    QCOMPARE(dlg.ok->geometry(), QRect(164, 320, 72, 24));
    // The window grows by 100 each way. The labels given with margins grow with it: PrMem and
    // dv___0 become 100 wider, dv___33, os_d and proc_nr 100 taller. The ok button keeps its place
    // and size.
    dlg.resize(512, 448);
    // QTRY_COMPARE waits for the resize to be processed before the new geometry is read.
    QTRY_COMPARE(dlg.PrMem->geometry(), QRect(328, 232, 148, 19));
    QCOMPARE(dlg.dv___0->geometry(), QRect(16, 104, 188, 19));
    QCOMPARE(dlg.dv___33->geometry(), QRect(8, 260, 396, 156));
    QCOMPARE(dlg.os_d->geometry(), QRect(16, 292, 220, 119));
    QCOMPARE(dlg.proc_nr->geometry(), QRect(124, 60, 28, 119));
    QCOMPARE(dlg.man->geometry(), QRect(88, 20, 312, 19));
    QCOMPARE(dlg.ok->geometry(), QRect(164, 320, 72, 24));
}

void TestSysInfoDlg::readsOnceAndRunsModally() {
    FakeSystemInfo fake;
    fake.info = bigMachine();
    QWidget owner;
    QString shownMemory;
    QWidget* shownParent = nullptr;
    // ModalRunner hands the dialog to this script instead of running it; -1 marks a dialog of the
    // wrong type.
    ModalRunner::setScript([&](QDialog& d) {
        shownParent = d.parentWidget();
        auto* dlg = qobject_cast<SysInfoDlg*>(&d);
        if (!dlg)
            return -1;
        // If the dialog read the data again while open, m_phys would now show 0 MB instead of
        // 16384 MB.
        fake.info.physicalTotal = 0; // no refresh while it is open
        QCoreApplication::processEvents();
        shownMemory = dlg->m_phys->text();
        dlg->ok->click();
        // Returns what the click on ok left as the dialog's result, as a modal run would.
        return d.result();
    });
    SysInfoDlg::ShowSysInfo(&owner);
    QCOMPARE(shownParent, &owner);
    QCOMPARE(shownMemory, QString("16384 MB"));
    QCOMPARE(fake.reads, 1);
    // Once ShowSysInfo returns, no SysInfoDlg is left among the owner's children.
    QVERIFY(owner.findChildren<SysInfoDlg*>().isEmpty());
}

void TestSysInfoDlg::closesWith_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok") << "Ok" << int(QDialog::Accepted);
    QTest::newRow("Enter") << "Enter" << int(QDialog::Accepted);
    QTest::newRow("close box") << "close box" << int(QDialog::Rejected);
}

void TestSysInfoDlg::closesWith() {
    QFETCH(QString, how);
    QFETCH(int, result);
    FakeSystemInfo fake;
    bool ended = false;
    int endedWith = -1;
    // The callback runs while the dialog is modal; ended tells whether that happened at all.
    WhileModal(
        [how, &endedWith](QDialog& d) {
            auto& dlg = static_cast<SysInfoDlg&>(d);
            // finished carries the result code the dialog closed with, whichever way it was
            // closed.
            connect(&dlg, &QDialog::finished, [&endedWith](int r) { endedWith = r; });
            if (how == "Ok")
                QTest::mouseClick(dlg.ok, Qt::LeftButton);
            else if (how == "Enter")
                QTest::keyClick(&dlg, Qt::Key_Return);
            else
                d.close();
        },
        &ended);
    // A null owner: the dialog is shown without a parent.
    SysInfoDlg::ShowSysInfo(nullptr);
    QVERIFY(ended);
    QCOMPARE(endedWith, result);
}

QTEST_MAIN(TestSysInfoDlg)
#include "tst_SysInfoDlg.moc"
