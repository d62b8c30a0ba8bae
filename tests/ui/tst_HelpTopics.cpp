/*
 * Checks the help topics that GetTopic returns for a path. The checks cover the title, the
 * non-blank paragraphs once the HTML is laid out in a QTextDocument, the weight, colour and
 * centring of chosen runs, and empty results for paths that do not match. The about page's table
 * structure is also checked. runsOf flattens a document into one Run per text fragment, and
 * findRun takes the first run whose text matches exactly, so each expected run must match a
 * fragment's bounds.
 */
#include "ui/HelpTopics.h"

#include <QColor>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {
// The formatted runs of a topic, as the rich-text views show them.
struct Run {
    // One fragment's text: the longest stretch of a block that shares one character format.
    QString text;
    bool bold;
    // An invalid QColor when the fragment sets no foreground of its own.
    QColor ink;
    // Taken from the block, so every run of a centred paragraph reports the centring.
    Qt::Alignment align;
};

// A bold word inside plain text yields three runs: the plain text before it, the word, and the
// plain text after it.
QList<Run> runsOf(const QTextDocument& doc) {
    QList<Run> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const QColor ink =
                cf.hasProperty(QTextFormat::ForegroundBrush) ? cf.foreground().color() : QColor();
            runs.append(
                {f.text(), cf.fontWeight() >= QFont::Bold, ink, b.blockFormat().alignment()});
        }
    }
    return runs;
}

// The returned pointer points into runs and is valid only while that list lives; the first match
// wins.
const Run* findRun(const QList<Run>& runs, const QString& text) {
    for (const Run& r : runs)
        if (r.text == text)
            return &r;
    return nullptr;
}
} // namespace

class TestHelpTopics : public QObject {
    Q_OBJECT
private slots:
    void topicsHoldTheirTexts_data();
    void topicsHoldTheirTexts();
    void emphasisedRuns_data();
    void emphasisedRuns();
    void unknownPathGivesEmptyText_data();
    void unknownPathGivesEmptyText();
    void aboutPageStructure();
};

void TestHelpTopics::topicsHoldTheirTexts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("paragraphs");
    // The two BE topics share the same expected title.
    QTest::addColumn<QString>("title");

    const QString bestaetTitle = "Ohne Betätigung des Buttons \"Bestätigung\" gilt Ihre "
                                 "Bestandserhebung als nicht abgegeben!!!";
    QTest::newRow("LFV") << "Zelvor/app/LFV$de-de"
                         << QStringList{"Die Zuordnung auf der Seite B setzt eine "
                                        "Mitgliedschaft im jeweiligen Landesfachverband "
                                        "voraus. Für die Mitgliedschaft können "
                                        "Mitgliedsbeiträge durch den Landesfachverband "
                                        "erhoben werden."}
                         << "Die Zuordnung auf der Seite B setzt eine Mitgliedschaft im "
                            "jeweiligen Landesfachverband voraus. Für die Mitgliedschaft "
                            "können Mitgliedsbeiträge durch den Landesfachverband erhoben "
                            "werden.";
    QTest::newRow("BE_Warnung")
        << "Zelvor/app/BE_Warnung$de-de"
        << QStringList{"BE-Daten wurden erfolgreich übertragen.",
                       "Achtung!!! Achtung!!! Achtung!!!",
                       "Ohne Benutzung des Menuepunktes \"Bestandserhebung abschliessen\" "
                       "bzw. ohne Abgabe der Bestätigung im Intranet des KVQ Veltrana gilt "
                       "Ihre Bestandserhebung als nicht abgegeben!!!"}
        << bestaetTitle;
    QTest::newRow("BE_Bestaet")
        << "Zelvor/app/BE_Bestaet$de-de"
        << QStringList{bestaetTitle,
                       "Nach dieser Bestätigung sind grundsätzlich keine weiteren Eingaben "
                       "und Korrekturen der Bestandserhebungszahlen mehr möglich. In "
                       "Ausnahmefällen kann Ihr zuständiger Sportbund eine erneute Eingabe "
                       "durch Freischalten ermöglichen."}
        << bestaetTitle;
}

void TestHelpTopics::topicsHoldTheirTexts() {
    QFETCH(QString, path);
    QFETCH(QStringList, paragraphs);
    QFETCH(QString, title);
    // The path names a topic, then after '$' its language.
    const Topic t = GetTopic(path);
    QCOMPARE(t.title, title);
    QTextDocument doc;
    doc.setHtml(t.text);
    QStringList shown;
    // Blank blocks are skipped and the rest trimmed, so spacing paragraphs and padding in the HTML
    // do not count.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty())
            shown << b.text().trimmed();
    QCOMPARE(shown, paragraphs);
}

void TestHelpTopics::emphasisedRuns_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<bool>("centred");

    const QColor lfv(255, 42, 150);
    const QColor red(255, 0, 0);
    const QString lfvPath = "Zelvor/app/LFV$de-de";
    QTest::newRow("LFV Mitgliedschaft") << lfvPath << "Mitgliedschaft" << true << lfv << false;
    QTest::newRow("LFV Landesfachverband")
        << lfvPath << "Landesfachverband" << true << lfv << false;
    QTest::newRow("LFV Mitgliedsbeiträge")
        << lfvPath << "Mitgliedsbeiträge" << true << lfv << false;
    // The spaces belong to the plain run that sits between two bold words.
    QTest::newRow("LFV plain") << lfvPath << " im jeweiligen " << false << QColor() << false;

    const QString warnPath = "Zelvor/app/BE_Warnung$de-de";
    QTest::newRow("Warnung success")
        << warnPath << "BE-Daten wurden erfolgreich übertragen" << true << QColor() << true;
    // The full stop forms its own run because it is not bold, yet it sits in the centred block.
    QTest::newRow("Warnung full stop") << warnPath << "." << false << QColor() << true;
    QTest::newRow("Warnung Achtung")
        << warnPath << "Achtung!!! Achtung!!! Achtung!!!" << true << red << true;
    QTest::newRow("Warnung reminder")
        << warnPath
        << "Ohne Benutzung des Menuepunktes \"Bestandserhebung abschliessen\" bzw. ohne "
           "Abgabe der Bestätigung im Intranet des KVQ Veltrana gilt Ihre Bestandserhebung "
           "als nicht abgegeben!!!"
        << true << red << false;

    const QString bestaetPath = "Zelvor/app/BE_Bestaet$de-de";
    QTest::newRow("Bestaet warning")
        << bestaetPath
        << "Ohne Betätigung des Buttons \"Bestätigung\" gilt Ihre Bestandserhebung als nicht "
           "abgegeben!!!"
        << true << red << false;
}

void TestHelpTopics::emphasisedRuns() {
    QFETCH(QString, path);
    QFETCH(QString, run);
    QFETCH(bool, bold);
    QFETCH(QColor, ink);
    QFETCH(bool, centred);
    QTextDocument doc;
    doc.setHtml(GetTopic(path).text);
    const QList<Run> runs = runsOf(doc);
    const Run* r = findRun(runs, run);
    QVERIFY2(r, qPrintable("no run " + run));
    QCOMPARE(r->bold, bold);
    QCOMPARE(r->ink, ink);
    // Only the horizontal centring bit is compared; other alignment bits are ignored.
    QCOMPARE(bool(r->align & Qt::AlignHCenter), centred);
}

void TestHelpTopics::unknownPathGivesEmptyText_data() {
    QTest::addColumn<QString>("path");
    // Lookup is exact: a missing or other language, another package and a change of case all give
    // an empty topic.
    QTest::newRow("empty") << "";
    QTest::newRow("no language") << "Zelvor/app/About";
    QTest::newRow("other language") << "Zelvor/app/LFV$en-us";
    QTest::newRow("other package") << "Zelvor/main/About$de-de";
    QTest::newRow("case differs") << "zelvor/app/about$de-de";
}

void TestHelpTopics::unknownPathGivesEmptyText() {
    QFETCH(QString, path);
    const Topic t = GetTopic(path);
    QVERIFY(t.text.isEmpty());
    QVERIFY(t.title.isEmpty());
}

void TestHelpTopics::aboutPageStructure() {
    const Topic t = GetTopic("Zelvor/app/About$de-de");
    QVERIFY(t.title.isEmpty());
    // The Qt version placeholder must have been replaced, and the runtime version from qVersion
    // appears instead.
    QVERIFY(!t.text.contains("@QT_VERSION@"));
    QTextDocument doc;
    doc.setHtml(t.text);
    const QString plain = doc.toPlainText();
    QVERIFY(plain.contains("Zelvor v. 4.01"));
    QVERIFY(plain.contains(QString("Qt ") + qVersion()));
    QVERIFY(plain.contains("Autoren:"));
    QVERIFY(plain.contains("Bei technischen Fragen:"));

    // An empty paragraph, then one table of one column with three cells and the inner
    // two-column table in the second.
    QCOMPARE(doc.begin().text(), QString());
    QTextTable* outer = nullptr;
    QList<QTextTable*> tables;
    // Only the root frame's direct children are examined, so an inner table is not counted here.
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(f))
            tables << table;
    QCOMPARE(tables.size(), 1);
    outer = tables.first();
    QCOMPARE(outer->columns(), 1);
    QCOMPARE(outer->rows(), 3);
    // A light grey background with no border.
    QCOMPARE(outer->format().background().color(), QColor(248, 248, 248));
    QCOMPARE(outer->format().border(), 0.0);

    const QTextTableCell head = outer->cellAt(0, 0);
    QTextCursor c = head.firstCursorPosition();
    QCOMPARE(c.block().text(), QString("Zelvor v. 4.01"));
    QCOMPARE(c.block().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(c.block().charFormat().foreground().color(), QColor(28, 127, 255));

    QList<QTextTable*> inner;
    for (QTextFrame* f : outer->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(f))
            inner << table;
    QCOMPARE(inner.size(), 1);
    QCOMPARE(inner.first()->columns(), 2);
    // cellAt on the inner table's first position finds the outer cell holding it; row 1 is the
    // second of the three cells.
    QCOMPARE(outer->cellAt(inner.first()->firstPosition()).row(), 1);
    QVERIFY(inner.first()->cellAt(0, 0).firstCursorPosition().block().text().contains(
        "Zelvor-Entwicklerteam"));

    // The program's picture at its size, taken from the image resources.
    QVERIFY(t.text.contains(R"(<img src=":/images/logo.png" width="138" height="57">)"));
}

QTEST_MAIN(TestHelpTopics)
#include "tst_HelpTopics.moc"
