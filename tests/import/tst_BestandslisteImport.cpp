/*
 * Tests the census-document import, which the window's import driver runs from the menu. Each test
 * gets a new club database and window from init, with club 3's census for 2026 plus a 2025 row and
 * a club-4 row that no import may touch. File dialogs are answered from a ScriptedFileChooser
 * queue. The census is checked through census() and, after the import, through the census page's
 * context. The files come from the intranet export of the stored census, from truncated XML, or
 * from perspectives built by hand, so each test covers reading back, failing input or unknown
 * clubs.
 */
#include "census/MemberPagesFixture.h"
#include "import/ImportDriver.h"

#include "app/ZelvorMain.h"
#include "census/BEDatenSeite.h"
#include "intranet/IntranetClient.h"
#include "support/ClubSchema.h"
#include "support/OtherConnection.h"
#include "support/RowTexts.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"

#include <QFile>
#include <QTest>
#include <memory>

namespace {
// Club 3's 2026 census as "association|year|men|women" lines, sorted so that comparisons do not
// depend on the order of storing.
QStringList census() {
    return QueryLines("select Verband_ID, jahrgang, aktiv_mann, aktiv_frau from BESTAND where "
                      "Verein_ID = 3 and ErfassungsJahr = 2026 order by Verband_ID, jahrgang");
}
} // namespace

// "XML Bestandsdaten einlesen": a census document file into the census of the census year.
class tst_BestandslisteImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedCensusReadsBack();
    void unreadableFileChangesNothing();
    void clubsNotStoredHereAreLeftOut();
    void failedStoreUnderALockKeepsThePages();

private:
    // Rebuilt in every init and dropped in cleanup, so no test sees another test's rows or window
    // state.
    std::unique_ptr<MemberPagesFixture> f;
    // Each queued path answers one file dialog, in order; an empty path answers as a cancelled
    // dialog.
    std::unique_ptr<ScriptedFileChooser> files;
};

void tst_BestandslisteImport::init() {
    f = std::make_unique<MemberPagesFixture>();
    files = std::make_unique<ScriptedFileChooser>();
    // idobject 4711 is the value that clubsNotStoredHereAreLeftOut writes into a perspective and
    // expects to land in club 3's census.
    ExecSql("insert into VEREIN (ID, OP_ID, KURZNAME, idobject) values (3, 815, 'TSV', 4711)");
    // Association 7 has idobject 1, the sartblock idobject of the hand-written perspectives; their
    // rows are expected under Verband_ID 7 ("7|1985|6|5").
    ExecSql("insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) values "
            "(7, 'Gesamtverein', 0, 1), (10, 'Aikido-Verband \"Süd\"', 3, 3), "
            "(12, 'Golf', 19, 19)");
    // The whole club, two associations and the rows of a sport without a federation
    // association (0); another year and another club that the file must not touch.
    ExecSql("insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
            "aktiv_frau) values (2026, 3, 7, 1975, 12, 10), (2026, 3, 7, 2001, 3, 0), "
            "(2026, 3, 10, 1975, 2, 1), (2026, 3, 12, 2001, 0, 0), (2026, 3, 0, 1980, 1, 1), "
            "(2025, 3, 7, 1950, 8, 8), (2026, 4, 7, 1950, 7, 7)");
    WindowAccess(*f->w).ReadGesamtVerbandID();
    WindowAccess(*f->w).SetAktuellesErfassungsJahr(2026);
}

void tst_BestandslisteImport::cleanup() {
    // The chooser goes before the fixture, the reverse of the order init creates them in.
    files.reset();
    f.reset();
}

void tst_BestandslisteImport::savedCensusReadsBack() {
    const QStringList saved = census();
    // The first queued path answers the export's save dialog, the second the import's open dialog;
    // asked[1] below is therefore the import's.
    files->paths << f->dir.file("be_export.xml");
    f->w->Intranet().BeXmlSpeichern();
    // Club 3's 1975 rows of associations 7 and 10 are deleted and a 1999 row is added, so census()
    // equals `saved` only if the import both restores rows and removes the extra one.
    ExecSql("delete from BESTAND where Verein_ID = 3 and ErfassungsJahr = 2026 and jahrgang = "
            "1975");
    ExecSql("insert into BESTAND (ErfassungsJahr, Verein_ID, Verband_ID, jahrgang, aktiv_mann, "
            "aktiv_frau) values (2026, 3, 7, 1999, 5, 5)");
    // The page is loaded from the altered table, so after the import its 1975 entry with 2 men can
    // only come from a reload.
    WindowAccess(*f->w).LoadBestand();

    files->paths << f->dir.file("be_export.xml");
    WindowAccess(*f->w).Importe().BestandslisteImport();
    QCOMPARE(f->prompt.texts(), QStringList{});
    QCOMPARE(census(), saved);
    // The 2 counts the 2025 row of club 3 and the row of club 4, both of which stay.
    QCOMPARE(
        QueryLines("select count(*) from BESTAND where ErfassungsJahr = 2025 or Verein_ID = 4"),
        QStringList{"2"});
    // The census pages are reloaded.
    QCOMPARE(WindowAccess(*f->w).BEDatenPage().Kontext().BestandJahrgangListe.size(), 2);
    QCOMPARE(WindowAccess(*f->w).BEDatenPage().Kontext().BestandJahrgangListe[0].jahrgang, 1975);
    QCOMPARE(WindowAccess(*f->w).BEDatenPage().Kontext().BestandJahrgangListe[0].sum_m, 2);

    // Two dialogs: the export's save dialog and the import's open dialog, the latter with save
    // false.
    QCOMPARE(files->asked.size(), 2);
    QCOMPARE(files->asked[1].save, false);
    QCOMPARE(files->asked[1].title, QString("Zelvor Bestandsliste Import"));
    QCOMPARE(files->asked[1].filters,
             (QStringList{"Zelvor Dateien (*.xml) (*xml)", "Alle Dateien (*.*) (*.*)"}));
}

// Three inputs in turn: a missing file, an unclosed XML document, a cancelled dialog; the prompt
// list grows by one for each of the first two only.
void tst_BestandslisteImport::unreadableFileChangesNothing() {
    const QStringList before = census();
    files->paths << f->dir.file("fehlt.xml");
    WindowAccess(*f->w).Importe().BestandslisteImport();
    QCOMPARE(f->prompt.texts(),
             QStringList{"Kann die Datei " + f->dir.file("fehlt.xml") + " nicht öffnen\n"});

    QFile kaputt(f->dir.file("kaputt.xml"));
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    // The document is cut off after an opening tag, so parsing must fail and the prompt starts
    // with "XML parsing error: ".
    kaputt.write("<kvqdat><kvqperspectives><perspective idobject=\"4711\"><sportarten/>");
    kaputt.close();
    files->paths << kaputt.fileName();
    WindowAccess(*f->w).Importe().BestandslisteImport();
    QCOMPARE(f->prompt.texts().size(), 2);
    QVERIFY2(f->prompt.texts()[1].startsWith("XML parsing error: "),
             qPrintable(f->prompt.texts()[1]));
    QCOMPARE(census(), before);

    files->paths << QString(); // cancelled
    WindowAccess(*f->w).Importe().BestandslisteImport();
    QCOMPARE(f->prompt.texts().size(), 2);
}

// A file's census of a club not stored here is left out, as a download's is: nothing goes under
// club 0; a file of such clubs alone is said once and changes nothing.
void tst_BestandslisteImport::clubsNotStoredHereAreLeftOut() {
    // %1 is the club's idobject, %2 the birth year; each perspective brings one year with 6 men
    // and 5 women.
    const QString perspective =
        "<perspective idobject=\"%1\"><sportarten><sartblock><idobject>1</idobject>"
        "<bestandliste><Bestand><jahrgang>%2</jahrgang><aktiv_mann>6</aktiv_mann><aktiv_frau>5"
        "</aktiv_frau></Bestand></bestandliste></sartblock></sportarten></perspective>";
    const auto write = [&](const QString& name, const QString& perspectives) {
        QFile file(f->dir.file(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("<kvqdat><kvqperspectives>" + perspectives + "</kvqperspectives></kvqdat>")
                       .toLatin1());
    };
    // Per club and year counts of every row outside club 3; neither file may change them.
    const QString others = "select Verein_ID, ErfassungsJahr, count(*) from BESTAND where "
                           "Verein_ID <> 3 group by Verein_ID, ErfassungsJahr order by 1, 2";
    const QStringList before = QueryLines(others);

    // 999999 matches no stored club, 4711 is club 3; only the second perspective may be stored.
    write("beide.xml", perspective.arg(999999).arg(1960) + perspective.arg(4711).arg(1985));
    files->paths << f->dir.file("beide.xml");
    WindowAccess(*f->w).Importe().BestandslisteImport();
    QCOMPARE(f->prompt.texts(), QStringList{});
    // Club 3's five 2026 rows are gone and only the file's row is left: the import replaces the
    // year's census instead of merging into it.
    QCOMPARE(census(), QStringList{"7|1985|6|5"});
    QCOMPARE(QueryLines(others), before);

    // A file of unknown clubs alone brings one message and leaves the previous import's row as it
    // is.
    write("fremd.xml", perspective.arg(999999).arg(1960));
    files->paths << f->dir.file("fremd.xml");
    WindowAccess(*f->w).Importe().BestandslisteImport();
    QCOMPARE(f->prompt.texts(),
             QStringList{"Die Bestandsdaten gehören zu keinem der gespeicherten Vereine.\nDie "
                         "gespeicherten Bestandsdaten bleiben unverändert."});
    QCOMPARE(census(), QStringList{"7|1985|6|5"});
    QCOMPARE(QueryLines(others), before);
}

// Another program holds the file while the census is stored: one box says nothing was stored,
// and the census pages keep showing the stored census (they are not read under the lock).
void tst_BestandslisteImport::failedStoreUnderALockKeepsThePages() {
    // The stored census is exported first, so the import later reads a file that matches the
    // database and only the lock can make it fail.
    files->paths << f->dir.file("be_export.xml");
    f->w->Intranet().BeXmlSpeichern();
    WindowAccess(*f->w).LoadBestand();
    const auto shown = [&] {
        QStringList out;
        for (const auto& j : WindowAccess(*f->w).BEDatenPage().Kontext().BestandJahrgangListe)
            out << QString("%1|%2|%3").arg(j.jahrgang).arg(j.sum_m).arg(j.sum_f);
        return out;
    };
    const QStringList before = shown();
    QCOMPARE(before.size(), 2);
    const QStringList stored = census();
    files->paths << f->dir.file("be_export.xml");
    {
        // A second connection to the same database file; "begin exclusive" holds the lock while
        // the import tries to store.
        OtherConnection other(f->dir.file("Zelvor.db3"));
        QVERIFY(other.ok());
        QSqlQuery q(other.db());
        QVERIFY(q.exec("begin exclusive"));
        WindowAccess(*f->w).Importe().BestandslisteImport();
        // The lock is released inside the block, and the connection ends with it, before the
        // results are read.
        QVERIFY(q.exec("rollback"));
    }
    QCOMPARE(f->prompt.texts().size(), 1);
    QVERIFY2(f->prompt.texts()[0].contains("Die gespeicherten Bestandsdaten bleiben unverändert."),
             qPrintable(f->prompt.texts()[0]));
    QCOMPARE(census(), stored);
    // The page still shows the two entries read before the import.
    QCOMPARE(shown(), before);
}

QTEST_MAIN(tst_BestandslisteImport)
#include "tst_BestandslisteImport.moc"
