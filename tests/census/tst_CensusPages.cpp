#include "app/ZelvorMain.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithBeZusammenfassung.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteA.h"
#include "census/BeSeiteB.h"
#include "census/BeSeiteC.h"
#include "census/BeZusammenfassungSeite.h"
#include "census/MitgliederSeite.h"
#include "census/MitgliederZuordnungSeite.h"
#include "core/census/BestandStorage.h"
#include "support/CensusFixture.h"
#include "support/ClubSchema.h"
#include "support/OtherConnection.h"
#include "support/ReadDenied.h"
#include "support/SqlFailureText.h"
#include "support/TestSeams.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/ModalRunner.h"
#include "ui/ReportWindow.h"
#include "ui/RichTextView.h"
#include "ui/StaticText.h"
#include "ui/TabCtrl.h"

#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <memory>

using namespace CensusFixture;

namespace {
constexpr int Y = 2026;
const int jg1 = Y - 12, jg2 = Y - 37;

QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// The visible cells of a grid, row by row, "|"-joined.
QStringList cells(const EditGrid& g) {
    QStringList out;
    for (int r = 0; r < g.GetRowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.GetColumnCount(); ++c)
            if (g.GetColumnId(c) != "ID")
                row << g.Get(r, c).toString();
        out << row.join('|');
    }
    return out;
}

// The cells of the tables of a document, one "|"-joined line per row.
QList<QStringList> tables(const QTextDocument& doc) {
    QList<QStringList> out;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) {
            QStringList rows;
            for (int r = 0; r < t->rows(); ++r) {
                QStringList row;
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cell = t->cellAt(r, c);
                    QTextCursor a = cell.firstCursorPosition();
                    a.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    row << (cell.row() == r && cell.column() == c ? a.selectedText() : "^");
                }
                rows << row.join('|');
            }
            out << rows;
        }
    return out;
}

QString pdfText(const QString& path, int page) {
    QProcess p;
    p.start("pdftotext",
            {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return "<pdftotext failed>";
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// The census pages A, B, C and the summary on a main window: the computation and the copy,
// the edits of pages A and B, the extra cost and the printed report.
class tst_CensusPages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void computeFillsEveryPage();
    void computeKeepsCensusWithoutMembers();
    void computeNamesMembersLeftOut();
    void leftOutOfOneNameByTheirListNumber();
    void computeShowsEveryMemberAsStored();
    void computeOrCopyCannotStartTwice();
    void failedRunKeepsPreviousCensus_data();
    void failedRunKeepsPreviousCensus();
    void unreadableMembersKeepPreviousCensus();
    void lockedDatabaseLeavesThePagesAsStored_data();
    void lockedDatabaseLeavesThePagesAsStored();
    void unreadableWholeClubAssociationIsKeptAndSaid();
    void copyLastYear();
    void copyWithoutLastYearChangesNothing();
    void pageAEdits();
    void pageBEdits();
    void pageFailuresShown();
    void unreadYearOffersNoAssociation();
    void failedStoreUnderALockKeepsThePages_data();
    void failedStoreUnderALockKeepsThePages();
    void reportBlocksAndBands();
    void summaryShowsTheReportAsANewDocument();
    void summaryWrittenWhenOnView();
    void printsReportOnPages_data();
    void printsReportOnPages();

private:
    void compute();
    void openSummary();
    EditGrid& gridA() { return *WindowAccess(*w).SeiteAPage().Layout().SeiteAGrid; }
    EditGrid& gridGesamt() { return *WindowAccess(*w).SeiteBPage().Layout().GesamtGrid; }
    EditGrid& gridFV() { return *WindowAccess(*w).SeiteBPage().Layout().FachverbandGrid; }
    // Edits row `row` of a grid: the given columns, then Enter.
    static void edit(EditGrid& g, int row, const QVariantMap& values);
    static void append(EditGrid& g, const QVariantMap& values);

    std::unique_ptr<ScratchProgramDir> dir;
    std::unique_ptr<RecordingPrompt> prompt;
    std::unique_ptr<ZelvorMain> w;
};

void tst_CensusPages::init() {
    dir = std::make_unique<ScratchProgramDir>();
    prompt = std::make_unique<RecordingPrompt>();
    w = std::make_unique<ZelvorMain>();
    WindowAccess(*w).SetSplashWaitMs(0);
    QVERIFY(InitUpToLogin(*w)); // also switches to the German locale
    Insert(Y);
    WindowAccess(*w).ReadGesamtVerbandID();
    QCOMPARE(WindowAccess(*w).GetGesamtVerbandID(), 1);
    WindowAccess(*w).VereinAuswahl().Add(3, "TSV").Add(4, "SV").Add(5, "Leer");
    WindowAccess(*w).VereinAuswahl().SetIndex(0);
    WindowAccess(*w).SetAktuellesErfassungsJahr(Y);
}

void tst_CensusPages::cleanup() {
    ModalRunner::setScript({});
    w.reset();
    prompt.reset();
    dir.reset();
}

void tst_CensusPages::compute() {
    WindowAccess(*w).MitgliederPage().Layout().BeBerechnBtn->click();
}

// The user opens "BE Zusammenfassung" on the census tab.
void tst_CensusPages::openSummary() {
    w->show();
    WindowAccess(*w).Tabs().setCurrentWidget(&WindowAccess(*w).BEDatenPage().Layout());
    WindowAccess(*w).BEDatenPage().Layout().BETab->setCurrentWidget(
        &WindowAccess(*w).BeZusammenfassungPage().Layout());
    QVERIFY(WindowAccess(*w).BeZusammenfassungPage().Layout().isVisible());
}

void tst_CensusPages::edit(EditGrid& g, int row, const QVariantMap& values) {
    g.SetCursor(row);
    QVERIFY(g.DoEdit());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(g.SetEditorValue(it.key(), it.value()));
    g.DoAccept();
}

void tst_CensusPages::append(EditGrid& g, const QVariantMap& values) {
    QVERIFY(g.DoAppend());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(g.SetEditorValue(it.key(), it.value()));
    g.DoAccept();
}

void tst_CensusPages::computeFillsEveryPage() {
    BestandStorage::InsertBestand(3, Y, 1, 1950, 9, 9);     // replaced
    BestandStorage::InsertBestand(3, Y - 1, 1, 1950, 8, 8); // other year
    BestandStorage::InsertBestand(4, Y, 5, 1950, 7, 7);     // other club
    WindowAccess(*w).MitgliederZuordnungPage().Layout().WarnungBE->setText("neu berechnen!");
    compute();

    QCOMPARE(Rows(3, Y), sorted({QString("1|%1|2|1").arg(jg1), QString("1|%1|1|1").arg(jg2),
                                 QString("5|%1|1|1").arg(jg1), QString("7|%1|1|0").arg(jg1),
                                 QString("7|%1|1|0").arg(jg2)}));
    QCOMPARE(Rows(3, Y - 1), QStringList({"1|1950|8|8"}));
    QCOMPARE(Rows(4, Y), QStringList({"5|1950|7|7"}));
    QCOMPARE(WindowAccess(*w).MitgliederZuordnungPage().Layout().WarnungBE->text(), QString());
    QVERIFY(WindowAccess(*w).BEDatenPage().BestandZaehlung().isEmpty());
    // The census stored before was replaced after the question ("Ja").
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].kind, Prompt::Kind::YesNo);
    QCOMPARE(prompt->shown[0].text,
             QString("Die Bestandserhebung %1 des Vereins TSV wird aus der Mitgliederliste neu "
                     "berechnet. Die gespeicherten Zahlen von %1 gehen verloren, auch die von "
                     "Hand eingegebenen.\nSoll sie ersetzt werden?")
                 .arg(Y));

    // Page A: the older birth year first, with the warning sign (an empty Bemerkung).
    const QStringList pageA{QString("Gesamt|%1|1|1|").arg(jg2),
                            QString("Gesamt|%1|2|1|1").arg(jg1)};
    QCOMPARE(cells(gridA()), pageA);
    QCOMPARE(cells(gridGesamt()), pageA);
    const WithSeiteALayout& a = WindowAccess(*w).SeiteAPage().Layout();
    QCOMPARE(QStringList({a.GesamtMannLabel->text(), a.GesamtFrauLabel->text(),
                          a.GesamtSummeLabel->text(), a.LfvMannLabel->text(),
                          a.LfvFrauLabel->text(), a.LfvSummeLabel->text()}),
             QStringList({"3", "2", "5", "3", "1", "4"}));
    QVERIFY(!a.AchtungLabel1->isHidden());
    QVERIFY(!a.AchtungLabel2->isHidden());
    QCOMPARE(WindowAccess(*w).BEDatenPage().Layout().ErfassungsJahrLabel->text(),
             QString::number(Y));
    QCOMPARE(WindowAccess(*w).BEDatenPage().Kontext().BestandJahrgangListe.size(), 2);

    // Page B shows the first birth year.
    QCOMPARE(cells(gridFV()), QStringList({QString("Tennis-Verband|%1|1|0").arg(jg2), "|||",
                                           "Differenz zu Gesamt||0|1"}));
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().JgLabel->text(), QString::number(jg2));
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().VerbandListe->GetCount(), 1);
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().VerbandListe->GetValue(0),
             QString("HV(Handball-Verband)"));

    // Page C, amounts with a point under the German locale.
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(cells(*WindowAccess(*w).SeiteCPage().Layout().SeiteCMitglieder),
             QStringList({QString("%1|0|1").arg(jg2)}));
    QCOMPARE(cells(*WindowAccess(*w).SeiteCPage().Layout().SeiteCRechnung),
             QStringList({"Kinder/Jugentliche|0 x 2 €|0.00 €", "Erwachsene|1 x 3 €|3.00 €", "||",
                          "Gesamte Summe||3.00 €"}));

    // The summary shows the report.
    openSummary();
    const QString summary = WindowAccess(*w).BeZusammenfassungPage().Layout().report->toPlainText();
    QVERIFY(summary.startsWith("Aktueller Stand der Bestandserhebung"));
    QVERIFY(summary.indexOf("Gesamtverein") < summary.indexOf("Handball-Verband"));
    QVERIFY(summary.indexOf("Handball-Verband") < summary.indexOf("Tennis-Verband"));

    // A fully assigned census hides the warnings.
    ExecSql(QString("update BESTAND set aktiv_frau = 1 where Verband_ID = 7 and jahrgang = %1")
                .arg(jg2));
    WindowAccess(*w).LoadBestand();
    QVERIFY(a.AchtungLabel1->isHidden());
    QCOMPARE(cells(gridA())[0], QString("Gesamt|%1|1|1|1").arg(jg2));
    QCOMPARE(WindowAccess(*w).SeiteCPage().Layout().SeiteCMitglieder->GetRowCount(), 0);
}

void tst_CensusPages::computeKeepsCensusWithoutMembers() {
    WindowAccess(*w).VereinAuswahl().SetIndex(2); // club 5: no members, only an official
    ExecSql("insert into PERSON (Verein_ID, NachName, GeburtsDatum, MitgliedArt) "
            "values (5, 'Amt', '1970-01-01', 0)");
    BestandStorage::InsertBestand(5, Y, 1, 1970, 1, 2);
    WindowAccess(*w).MitgliederZuordnungPage().Layout().WarnungBE->setText("neu berechnen!");
    compute();
    QCOMPARE(Rows(5, Y), QStringList({"1|1970|1|2"}));
    QCOMPARE(WindowAccess(*w).MitgliederZuordnungPage().Layout().WarnungBE->text(),
             QString("neu berechnen!"));
}

void tst_CensusPages::computeNamesMembersLeftOut() {
    // A member entered with a surname only, and one whose birth date cannot be read.
    EditGrid& mitglieder = *WindowAccess(*w).MitgliederPage().Layout().MitgliederListe;
    append(mitglieder, {{"NachName", "Ohnedatum"}});
    const QString id = mitglieder.Get("ID").toString();
    QVERIFY(id.toInt() > 0);
    ExecSql("update PERSON set GeburtsDatum = '1990' where ID = 104");
    compute();

    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].kind, Prompt::Kind::Information);
    QCOMPARE(prompt->shown[0].text,
             "2 Mitglieder ohne vollständiges Geburtsdatum wurden in der Bestandserhebung nicht "
             "gezählt:\nOhnedatum\nVier, P\n\nBitte ergänzen Sie die Geburtsdaten in der "
             "Mitgliederliste und berechnen Sie die Bestandserhebung neu.");
    // The census stands as computed from the others, and the list still shows everyone.
    QCOMPARE(Rows(3, Y), sorted({QString("1|%1|2|1").arg(jg1), QString("1|%1|1|0").arg(jg2),
                                 QString("5|%1|1|1").arg(jg1), QString("7|%1|1|0").arg(jg1),
                                 QString("7|%1|1|0").arg(jg2)}));
    QCOMPARE(cells(gridA())[0], QString("Gesamt|%1|1|0|1").arg(jg2));
    QCOMPARE(mitglieder.GetRowCount(), 6);
    QVERIFY(!WindowAccess(*w).BEDatenPage().BestandLaeuft());
}

// Two members of one name, one of them without birth date: the box names that one with the
// number the member list shows in its "Nr." column, never with the row id.
void tst_CensusPages::leftOutOfOneNameByTheirListNumber() {
    EditGrid& mitglieder = *WindowAccess(*w).MitgliederPage().Layout().MitgliederListe;
    append(mitglieder, {{"NachName", "Vier"}, {"VorName", "P"}});
    const QString id = mitglieder.Get("ID").toString();
    append(mitglieder, {{"NachName", "Weißgerber"}, {"VorName", "Björn"}});
    compute();

    // the number the list shows in the row of the member without birth date
    QString nr;
    for (int row = 0; row < mitglieder.GetRowCount(); ++row)
        if (mitglieder.Get(row, "ID").toString() == id)
            nr = mitglieder.Get(row, "Nr").toString();
    QVERIFY(!nr.isEmpty());
    QCOMPARE(prompt->shown.size(), 1);
    QCOMPARE(prompt->shown[0].text,
             "2 Mitglieder ohne vollständiges Geburtsdatum wurden in der Bestandserhebung nicht "
             "gezählt:\nVier, P (Nr. " +
                 nr +
                 ")\nWeißgerber, Björn\n\nBitte ergänzen Sie die Geburtsdaten in der "
                 "Mitgliederliste und berechnen Sie die Bestandserhebung neu.");
    QVERIFY(!prompt->shown[0].text.contains("ID"));
    QVERIFY(!prompt->shown[0].text.contains(id));
}

void tst_CensusPages::computeShowsEveryMemberAsStored() {
    WithMitgliedImportDatenLayout& page = WindowAccess(*w).MitgliederPage().Layout();
    EditGrid& liste = *page.MitgliederListe;
    auto namen = [&] {
        QStringList n;
        for (int i = 0; i < liste.GetRowCount(); ++i)
            n << liste.Get(i, 2).toString();
        return n.join(u',');
    };
    const QString alle = "Drei,Eins,Fuenf,Vier,Zwei";
    WindowAccess(*w).LoadAbteilungen();
    WindowAccess(*w).LoadMitglieder();
    QCOMPARE(namen(), alle);
    compute();
    QCOMPARE(namen(), alle);

    // A member stored since the list was loaded is shown.
    ExecSql("insert into PERSON (ID, Verein_ID, NachName, VorName, GeburtsDatum, Geschlecht, "
            "MitgliedArt) values (120, 3, 'Acht', 'P', '1990-01-01', 'Mann', 1)");
    compute();
    QCOMPARE(namen(), "Acht," + alle);
    QVERIFY(Rows(3, Y).contains("1|1990|1|0"));

    // A list narrowed to a department or by name shows every member again.
    page.AbtList->SetIndex(1);
    WindowAccess(*w).LoadMitglieder();
    QCOMPARE(namen(), QString("Eins,Zwei"));
    compute();
    QCOMPARE(page.AbtList->GetIndex(), 0);
    QCOMPARE(namen(), "Acht," + alle);
    page.NameEdit->setValue(QString("Z"));
    WindowAccess(*w).MitgliederPage().FilterMitglieder();
    QCOMPARE(namen(), QString("Zwei"));
    compute();
    QCOMPARE(namen(), "Acht," + alle);
    QCOMPARE(page.NameEdit->text(), QString());

    // A row being edited is given up, as a reload does.
    liste.SetCursor(1);
    QVERIFY(liste.DoEdit());
    QVERIFY(liste.SetEditorValue("NachName", "Geändert"));
    compute();
    QVERIFY(!liste.IsEditing());
    QCOMPARE(namen(), "Acht," + alle);
}

void tst_CensusPages::computeOrCopyCannotStartTwice() {
    BestandStorage::InsertBestand(4, Y, 1, 1950, 7, 7);
    BestandStorage::InsertBestand(3, Y, 1, 1950, 8, 8);
    BestandStorage::InsertBestand(3, Y - 1, 1, 1960, 2, 2);
    bool ran = false;
    // While the run lets window events through, another club and year are chosen and both
    // commands are given again.
    auto again = [&] {
        ran = true;
        WindowAccess(*w).VereinAuswahl().SetIndex(1);
        WindowAccess(*w).SetAktuellesErfassungsJahr(Y + 1);
        WindowAccess(*w).CalcBestand();
        WindowAccess(*w).BEDatenPage().CopyVorjahr();
    };
    QTimer::singleShot(0, again);
    compute();
    QVERIFY(ran);
    QCOMPARE(Rows(3, Y).size(), 5); // computed for the club and year it started with
    QCOMPARE(Rows(4, Y), QStringList({"1|1950|7|7"}));
    QVERIFY(Rows(4, Y + 1).isEmpty());

    ran = false;
    WindowAccess(*w).VereinAuswahl().SetIndex(0);
    WindowAccess(*w).SetAktuellesErfassungsJahr(Y);
    QTimer::singleShot(0, again);
    WindowAccess(*w).BEDatenPage().CopyVorjahr();
    QVERIFY(ran);
    QCOMPARE(Rows(3, Y), QStringList({"1|1960|2|2"}));
    QVERIFY(Rows(4, Y + 1).isEmpty());
    QVERIFY(!WindowAccess(*w).BEDatenPage().BestandLaeuft());
}

void tst_CensusPages::failedRunKeepsPreviousCensus_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("compute") << "CalcBestand";
    QTest::newRow("copy") << "CopyVorjahr";
}

void tst_CensusPages::failedRunKeepsPreviousCensus() {
    QFETCH(QString, command);
    BestandStorage::InsertBestand(3, Y, 1, 1950, 8, 8);
    BestandStorage::InsertBestand(3, Y - 1, 1, 1960, 2, 2);
    BestandStorage::InsertBestand(3, Y - 1, 5, 1960, 1, 1);
    ExecSql("create trigger kaputt before insert on BESTAND when new.Verband_ID = 5 "
            "begin select raise(abort, 'kaputt'); end");
    if (command == "CalcBestand")
        WindowAccess(*w).CalcBestand();
    else
        WindowAccess(*w).BEDatenPage().CopyVorjahr();
    // The question before the stored census is replaced ("Ja"), then the failure.
    QCOMPARE(prompt->texts().size(), 2);
    QVERIFY(
        prompt->texts()[0].startsWith(QString("Die Bestandserhebung %1 des Vereins TSV").arg(Y)));
    QCOMPARE(prompt->texts().mid(1),
             QStringList({NichtGespeichert + "[ZelvorMain::" + command + "() kaputt]"}));
    QCOMPARE(Rows(3, Y), QStringList({"1|1950|8|8"}));
    QVERIFY(WindowAccess(*w).BEDatenPage().BestandZaehlung().isEmpty());
}

// Members whose birth dates cannot be read are not taken for no members: the one box, and the
// census stored before stays.
void tst_CensusPages::unreadableMembersKeepPreviousCensus() {
    BestandStorage::InsertBestand(3, Y, 1, 1950, 8, 8);
    {
        ReadDenied denied("PERSON", "GeburtsDatum");
        WindowAccess(*w).CalcBestand();
        QVERIFY(denied.refused() > 0);
    }
    // The question before the stored census is replaced ("Ja"), then the one box.
    QCOMPARE(prompt->texts().size(), 2);
    QVERIFY2(prompt->texts()[1].startsWith(NichtGelesen + "[ZelvorMain::CalcBestand() "),
             qPrintable(prompt->texts()[1]));
    QCOMPARE(Rows(3, Y), QStringList({"1|1950|8|8"}));
    QVERIFY(!WindowAccess(*w).BEDatenPage().BestandLaeuft());
}

void tst_CensusPages::lockedDatabaseLeavesThePagesAsStored_data() {
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("department"); // the list narrowed to a department before
    // another program writes: nothing can be read
    QTest::newRow("locked for reading") << "exclusive" << false;
    QTest::newRow("locked for reading, list of a department") << "exclusive" << true;
    // another program is about to write: the reads work, the store does not
    QTest::newRow("locked for writing") << "immediate" << false;
}

// "Bestandserhebung neu berechnen" with the file locked by another program: the one box, the
// census stored before stays, and the member list shows the stored members, not an empty list.
void tst_CensusPages::lockedDatabaseLeavesThePagesAsStored() {
    QFETCH(QString, lock);
    QFETCH(bool, department);
    BestandStorage::InsertBestand(3, Y, 1, 1950, 8, 8);
    WithMitgliedImportDatenLayout& page = WindowAccess(*w).MitgliederPage().Layout();
    EditGrid& liste = *page.MitgliederListe;
    auto namen = [&] {
        QStringList n;
        for (int i = 0; i < liste.GetRowCount(); ++i)
            n << liste.Get(i, 2).toString();
        return n.join(u',');
    };
    WindowAccess(*w).LoadAbteilungen();
    if (department)
        page.AbtList->SetIndex(1);
    WindowAccess(*w).LoadMitglieder();
    WindowAccess(*w).BEDatenPage().LoadBestand();
    const QStringList pageA = cells(gridA());
    QCOMPARE(pageA.size(), 1);
    const QString shown = namen();
    QCOMPARE(shown, QString(department ? "Eins,Zwei" : "Drei,Eins,Fuenf,Vier,Zwei"));
    {
        OtherConnection other(dir->file("Zelvor.db3"));
        QVERIFY(other.ok());
        QSqlQuery q(other.db());
        QVERIFY(q.exec("begin " + lock));
        QVERIFY(q.exec("select count(*) from PERSON"));
        WindowAccess(*w).CalcBestand();
        QVERIFY(q.exec("rollback"));
    }
    // Where the census could be read, the question before it is replaced ("Ja") comes first.
    QCOMPARE(prompt->texts().size(), lock == "exclusive" ? 1 : 2);
    QVERIFY2(prompt->texts().last().contains("[ZelvorMain::CalcBestand() "),
             qPrintable(prompt->texts().last()));
    QCOMPARE(Rows(3, Y), QStringList({"1|1950|8|8"}));
    // what the list showed stays when nothing could be read; when the reads worked it shows
    // every member as stored
    QCOMPARE(namen(), lock == "exclusive" ? shown : QString("Drei,Eins,Fuenf,Vier,Zwei"));
    QCOMPARE(cells(gridA()), pageA);
}

// The whole-club association read again (after a download) fails: the one box, and the id read
// before is kept, not replaced by "none".
void tst_CensusPages::unreadableWholeClubAssociationIsKeptAndSaid() {
    {
        ReadDenied denied("FACHVERBAND", "sparten_nr");
        WindowAccess(*w).ReadGesamtVerbandID();
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(prompt->texts().size(), 1);
    QVERIFY2(prompt->texts()[0].startsWith(NichtGelesen + "[ZelvorMain::ReadGesamtVerbandID() "),
             qPrintable(prompt->texts()[0]));
    QCOMPARE(WindowAccess(*w).GetGesamtVerbandID(), 1);
}

void tst_CensusPages::copyLastYear() {
    BestandStorage::InsertBestand(3, Y, 1, 1950, 8, 8);
    BestandStorage::InsertBestand(3, Y - 1, 1, 1960, 2, 3);
    BestandStorage::InsertBestand(3, Y - 1, 7, 1960, 1, 1);
    BestandStorage::InsertBestand(4, Y - 1, 1, 1970, 5, 5);
    WindowAccess(*w).BEDatenPage().Layout().BeVorjahrBtn->click();
    QCOMPARE(Rows(3, Y), QStringList({"1|1960|2|3", "7|1960|1|1"}));
    QCOMPARE(Rows(3, Y - 1), QStringList({"1|1960|2|3", "7|1960|1|1"}));
    QCOMPARE(cells(gridA()), QStringList({"Gesamt|1960|2|3|"}));

    QCOMPARE(prompt->texts(),
             QStringList({QString("Die Bestandserhebung %1 des Vereins TSV wird durch die "
                                  "Bestandserhebung des Vorjahres %2 ersetzt. Die gespeicherten "
                                  "Zahlen von %1 gehen verloren.\nSoll sie ersetzt werden?")
                              .arg(Y)
                              .arg(Y - 1)}));
}

// Nothing stored for the club last year: copying would only empty the census year. It is said,
// and the census and what page A shows stay.
void tst_CensusPages::copyWithoutLastYearChangesNothing() {
    BestandStorage::InsertBestand(3, Y, 1, 1950, 8, 8);
    BestandStorage::InsertBestand(3, Y, 1, 1951, 1, 2);
    BestandStorage::InsertBestand(4, Y - 1, 1, 1970, 5, 5); // another club's
    WindowAccess(*w).BEDatenPage().LoadBestand();
    QVERIFY(gridA().GetRowCount() > 0);
    const QStringList pageA = cells(gridA());
    WindowAccess(*w).BEDatenPage().Layout().BeVorjahrBtn->click();
    QCOMPARE(prompt->texts(),
             QStringList{QString("Für das Vorjahr %1 ist keine Bestandserhebung gespeichert.\n"
                                 "Die Bestandserhebung %2 bleibt unverändert.")
                             .arg(Y - 1)
                             .arg(Y)});
    QCOMPARE(prompt->shown[0].kind, Prompt::Kind::Information);
    QCOMPARE(Rows(3, Y), QStringList({"1|1950|8|8", "1|1951|1|2"}));
    QCOMPARE(Rows(4, Y - 1), QStringList({"1|1970|5|5"}));
    QCOMPARE(cells(gridA()), pageA);
}

void tst_CensusPages::pageAEdits() {
    compute();
    const QStringList before = Rows(3, Y);
    EditIntSpin* jg = WindowAccess(*w).SeiteAPage().Layout().JgEdit;

    // A stored birth year is taken again.
    QVERIFY(gridA().DoAppend());
    QVERIFY(!jg->isReadOnly());
    QVERIFY(gridA().SetEditorValue("jahrgang", jg1));
    QVERIFY(gridA().SetEditorValue("aktiv_mann", 1));
    QVERIFY(gridA().SetEditorValue("aktiv_frau", 1));
    gridA().DoAccept();
    QCOMPARE(prompt->texts(),
             QStringList({QString("Den Jahrgang %1 gibt es schon in der Datenbank").arg(jg1)}));
    QCOMPARE(gridA().GetRowCount(), 2);

    // An empty count.
    append(gridA(), {{"jahrgang", 1990}, {"aktiv_mann", 1}});
    QCOMPARE(prompt->texts().last(),
             QString("Man muss den Jahrgang, Zahl der Mitglieder männlich, weiblich eingeben!"));
    QCOMPARE(Rows(3, Y), before);

    // A new birth year.
    append(gridA(), {{"jahrgang", 1990}, {"aktiv_mann", 0}, {"aktiv_frau", 4}});
    QCOMPARE(Rows(3, Y).size(), 6);
    QVERIFY(Rows(3, Y).contains("1|1990|0|4"));
    QVERIFY(gridA().GetRowCount() > 0);
    prompt->shown.clear();

    // Row of jg1 is the last; its birth year cannot be changed.
    gridA().SetCursor(2);
    QVERIFY(jg->isReadOnly());

    // Lowering the men of jg1 to 0 caps the association rows; Tennis is left with 0 and 0.
    edit(gridA(), 2, {{"aktiv_mann", 0}});
    QVERIFY(prompt->shown.isEmpty());
    QCOMPARE(Rows(3, Y),
             sorted({"1|1990|0|4", QString("1|%1|0|1").arg(jg1), QString("1|%1|1|1").arg(jg2),
                     QString("5|%1|0|1").arg(jg1), QString("7|%1|1|0").arg(jg2)}));
    QCOMPARE(gridA().GetCursor(), 2);

    // An emptied count is refused like a new row's and the row shows its stored values.
    const QStringList stored = Rows(3, Y);
    edit(gridA(), 2, {{"aktiv_frau", QVariant()}});
    QCOMPARE(prompt->texts(), QStringList({"Man muss den Jahrgang, Zahl der Mitglieder männlich, "
                                           "weiblich eingeben!"}));
    QCOMPARE(gridA().Get(2, "aktiv_frau").toInt(), 1);
    QCOMPARE(Rows(3, Y), stored);

    // Removing the middle row takes its association rows along; the cursor goes up one row.
    edit(gridA(), 1, {{"aktiv_mann", 0}, {"aktiv_frau", 0}}); // 0 and 0: removed as well
    QCOMPARE(gridA().GetRowCount(), 2);
    gridA().SetCursor(1);
    gridA().DoRemove();
    QCOMPARE(Rows(3, Y), sorted({QString("1|%1|1|1").arg(jg2), QString("7|%1|1|0").arg(jg2)}));
    QCOMPARE(gridA().GetCursor(), 0);
    QCOMPARE(prompt->shown.size(), 1);
}

void tst_CensusPages::pageBEdits() {
    compute();
    // Birth year jg1: both associations have rows.
    gridGesamt().SetCursor(1);
    QCOMPARE(cells(gridFV()), QStringList({QString("Handball-Verband|%1|1|1").arg(jg1),
                                           QString("Tennis-Verband|%1|1|0").arg(jg1), "|||",
                                           "Differenz zu Gesamt||0|0"}));
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().VerbandListe->GetCount(), 0);
    const int tennis = gridFV().Get(1, "NAME") == "Tennis-Verband" ? 1 : 0;
    const QStringList before = Rows(3, Y);

    // Above the whole club's count.
    edit(gridFV(), tennis, {{"aktiv_mann", 3}});
    QCOMPARE(prompt->texts(),
             QStringList({"Die Mitgliederzahl im Landesfachverband ist größer als die "
                          "Gesamtmitgliederzahl!\r\nBitte  ändern Sie die Daten erst auf der "
                          "Seite A"}));
    QCOMPARE(gridFV().Get(tennis, "aktiv_mann").toInt(), 1);
    QCOMPARE(Rows(3, Y), before);

    // Emptied.
    edit(gridFV(), tennis, {{"aktiv_frau", QVariant()}});
    QCOMPARE(prompt->texts().last(),
             QString("Geben Sie bitte Migliederzahl (maenlich, weiblich) ein!"));
    QCOMPARE(Rows(3, Y), before);

    // The separator and the difference row can be neither edited nor removed.
    gridFV().SetCursor(2);
    QVERIFY(WindowAccess(*w).SeiteBPage().Layout().MannEdit->isReadOnly());
    prompt->shown.clear();
    QVERIFY(!gridFV().DoRemove() || gridFV().GetRowCount() == 4);
    QCOMPARE(gridFV().GetRowCount(), 4);
    gridFV().SetCursor(tennis);
    QVERIFY(!WindowAccess(*w).SeiteBPage().Layout().MannEdit->isReadOnly());

    // Equal to the total is fine; 0 and 0 deletes the row. Page B then shows the first year.
    edit(gridFV(), tennis, {{"aktiv_mann", 2}});
    QVERIFY(Rows(3, Y).contains(QString("7|%1|2|0").arg(jg1)));
    gridGesamt().SetCursor(1);
    edit(gridFV(), tennis, {{"aktiv_mann", 0}});
    QVERIFY(!Rows(3, Y).contains(QString("7|%1|2|0").arg(jg1)));
    QCOMPARE(Rows(3, Y).size(), 4);
    QVERIFY(prompt->shown.isEmpty());

    // Tennis is offered again for jg1 and added back; the page stays on jg1.
    gridGesamt().SetCursor(1);
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().VerbandListe->GetCount(), 1);
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().VerbandListe->GetKey().toInt(), 7);
    WindowAccess(*w).SeiteBPage().Layout().MannInsert->setValue(0);
    WindowAccess(*w).SeiteBPage().Layout().FrauInsert->setValue(0);
    WindowAccess(*w).SeiteBPage().Layout().FvInsert->click();
    QCOMPARE(prompt->texts().last(),
             QString("Geben Sie bitte Migliederzahl (maenlich, weiblich) ein!"));
    WindowAccess(*w).SeiteBPage().Layout().FrauInsert->setValue(2);
    WindowAccess(*w).SeiteBPage().Layout().FvInsert->click();
    QVERIFY(prompt->texts().last().startsWith("Die Mitgliederzahl im Landesfachverband"));
    WindowAccess(*w).SeiteBPage().Layout().FrauInsert->setValue(1);
    WindowAccess(*w).SeiteBPage().Layout().FvInsert->click();
    QVERIFY(Rows(3, Y).contains(QString("7|%1|0|1").arg(jg1)));
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().JgLabel->text(), QString::number(jg1));
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().VerbandListe->GetCount(), 0);
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().MannInsert->value().toInt(), 0);

    // Removing an association row, then offering it again.
    const int removed = gridFV().Get(0, "NAME") == "Tennis-Verband" ? 0 : 1;
    gridFV().SetCursor(removed);
    gridFV().DoRemove();
    QVERIFY(!Rows(3, Y).contains(QString("7|%1|0|1").arg(jg1)));
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().JgLabel->text(), QString::number(jg1));
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().VerbandListe->GetCount(), 1);

    // Without a birth year on page A nothing is written, though the list still has entries.
    prompt->shown.clear();
    WindowAccess(*w).BEDatenPage().RemoveBE(); // asked first, "Ja"
    QCOMPARE(prompt->shown.size(), 1);
    prompt->shown.clear();
    QCOMPARE(gridGesamt().GetRowCount(), 0);
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().VerbandListe->GetCount(), 1);
    WindowAccess(*w).SeiteBPage().Layout().MannInsert->setValue(1);
    WindowAccess(*w).SeiteBPage().Layout().FvInsert->click();
    QCOMPARE(prompt->texts(), QStringList({"Kein Jahrgang wurde ausgewählt!"}));
    QVERIFY(Rows(3, Y).isEmpty());
}

// A birth year whose association rows cannot be read is said once and offers no association:
// offered as if it had no row, one was stored a second time for the year.
void tst_CensusPages::unreadYearOffersNoAssociation() {
    compute();
    WithSeiteBLayout& b = WindowAccess(*w).SeiteBPage().Layout();
    const QStringList before = Rows(3, Y);
    prompt->shown.clear();
    {
        ReadDenied denied("BESTAND", "aktiv_mann");
        gridGesamt().SetCursor(1); // jg1: both associations have rows
        QVERIFY(denied.refused() > 0);
        QCOMPARE(prompt->texts().size(), 1);
        QVERIFY2(prompt->texts()[0].startsWith(NichtGelesen + "[ZelvorMain::ChangeBJahrgang()"),
                 qPrintable(prompt->texts()[0]));
        QCOMPARE(b.VerbandListe->GetCount(), 0);
        QCOMPARE(gridFV().GetRowCount(), 0);
        b.FrauInsert->setValue(1);
        b.FvInsert->click();
    }
    QCOMPARE(prompt->texts().size(), 2);
    QCOMPARE(Rows(3, Y), before);
}

void tst_CensusPages::pageFailuresShown() {
    compute();
    const QStringList before = Rows(3, Y);
    ExecSql("create trigger kaputt before insert on BESTAND begin select raise(abort, 'kaputt'); "
            "end");
    // A new birth year on page A and an association row on page B: the tagged box, the pages
    // show what is stored.
    append(gridA(), {{"jahrgang", 1990}, {"aktiv_mann", 1}, {"aktiv_frau", 1}});
    QCOMPARE(prompt->texts(),
             QStringList({NichtGespeichert + "[ZelvorMain::InsertGesamt() kaputt]"}));
    QCOMPARE(gridA().GetRowCount(), 3);
    QVERIFY(gridA().IsNewRow()); // the typed row stays in editing
    QVERIFY(gridA().DoCancel());
    QCOMPARE(gridA().GetRowCount(), 2);
    gridGesamt().SetCursor(0);
    WindowAccess(*w).SeiteBPage().Layout().FrauInsert->setValue(1);
    WindowAccess(*w).SeiteBPage().Layout().FvInsert->click();
    QCOMPARE(prompt->texts().last(), NichtGespeichert + "[ZelvorMain::InsertFV() kaputt]");
    QCOMPARE(Rows(3, Y), before);
    // the typed count stays; taken back, it is no input to ask about
    QCOMPARE(WindowAccess(*w).SeiteBPage().Layout().FrauInsert->value().toInt(), 1);
    WindowAccess(*w).SeiteBPage().Layout().FrauInsert->setValue(0);

    // A census that cannot be read is not shown as an empty one without a word.
    prompt->shown.clear();
    ExecSql("alter table BESTAND rename to B2");
    WindowAccess(*w).LoadBestand();
    QCOMPARE(prompt->texts().first(),
             NichtGelesen + "[ZelvorMain::LoadBestand() no such table: BESTAND]");
    QCOMPARE(gridA().GetRowCount(), 0);
    // Last year's census that cannot be read is not copied as an empty one.
    prompt->shown.clear();
    WindowAccess(*w).BEDatenPage().CopyVorjahr();
    QCOMPARE(prompt->texts(),
             QStringList({NichtGelesen + "[ZelvorMain::CopyVorjahr() no such table: BESTAND]"}));
    ExecSql("alter table B2 rename to BESTAND");
    QCOMPARE(Rows(3, Y), before);
}

void tst_CensusPages::failedStoreUnderALockKeepsThePages_data() {
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QString>("command");
    for (const char* lock : {"exclusive", "immediate"})
        for (const char* command :
             {"A insert", "A change", "A remove", "B insert", "B change", "B remove"})
            QTest::addRow("%s, %s", lock, command) << QString(lock) << QString(command);
}

// A store of census page A or B while another program holds the file: the one box, nothing
// stored, pages A and B show what is stored, and what was typed stays (a new or changed row in
// editing, page B's new counts in their fields) to be stored once the lock has ended.
void tst_CensusPages::failedStoreUnderALockKeepsThePages() {
    QFETCH(QString, lock);
    QFETCH(QString, command);
    compute();
    gridGesamt().SetCursor(1); // jg1: both associations have rows
    const QStringList stored = Rows(3, Y);
    WithSeiteBLayout& b = WindowAccess(*w).SeiteBPage().Layout();
    const int tennis = gridFV().Get(1, "NAME") == "Tennis-Verband" ? 1 : 0;
    if (command == "B insert") { // Tennis removed first, to be added back
        gridFV().SetCursor(tennis);
        gridFV().DoRemove();
        QCOMPARE(Rows(3, Y).size(), stored.size() - 1);
    }
    const QStringList vorher = Rows(3, Y);
    const QStringList pageA = cells(gridA()), gesamt = cells(gridGesamt());
    const QStringList fvVorher = cells(gridFV());
    auto store = [&] {
        if (command == "A insert") {
            QVERIFY(gridA().DoAppend());
            QVERIFY(gridA().SetEditorValue("jahrgang", 1990));
            QVERIFY(gridA().SetEditorValue("aktiv_mann", 1));
            QVERIFY(gridA().SetEditorValue("aktiv_frau", 2));
            gridA().DoAccept();
        } else if (command == "A change" || command == "B change") {
            EditGrid& g = command == "A change" ? gridA() : gridFV();
            g.SetCursor(command == "A change" ? 1 : tennis);
            QVERIFY(g.DoEdit());
            QVERIFY(g.SetEditorValue("aktiv_mann", 0));
            g.DoAccept();
        } else if (command == "A remove" || command == "B remove") {
            EditGrid& g = command == "A remove" ? gridA() : gridFV();
            g.SetCursor(command == "A remove" ? 1 : tennis);
            g.DoRemove();
        } else {
            b.MannInsert->setValue(1);
            b.FvInsert->click();
        }
    };
    {
        OtherConnection other(dir->file("Zelvor.db3"));
        QVERIFY(other.ok());
        QSqlQuery q(other.db());
        QVERIFY(q.exec("begin " + lock));
        prompt->shown.clear();
        store();
        QVERIFY(q.exec("rollback"));
    }
    QCOMPARE(prompt->texts().size(), 1);
    QCOMPARE(Rows(3, Y), vorher);
    const bool insert = command == "A insert";
    // The pages show what is stored; the typed row is the one row more on page A.
    if (command != "A change") // else the edited row shows what was typed
        QCOMPARE(cells(gridA()).mid(0, pageA.size()), pageA);
    QCOMPARE(gridA().GetRowCount(), pageA.size() + (insert ? 1 : 0));
    QCOMPARE(cells(gridGesamt()), gesamt);
    QCOMPARE(gridFV().GetRowCount(), fvVorher.size());
    if (command != "B change") // else the edited row shows what was typed
        QCOMPARE(cells(gridFV()), fvVorher);
    EditGrid* editing = insert || command == "A change" ? &gridA()
                        : command == "B change"         ? &gridFV()
                                                        : nullptr;
    QCOMPARE(gridA().IsEditing(), editing == &gridA());
    QCOMPARE(gridFV().IsEditing(), editing == &gridFV());
    if (command == "B insert")
        QCOMPARE(b.MannInsert->value().toInt(), 1);

    // Once the lock has ended, what was typed is stored as it would have been.
    prompt->shown.clear();
    if (editing)
        editing->DoAccept();
    else
        store();
    QVERIFY(!gridA().IsEditing() && !gridFV().IsEditing());
    QCOMPARE(prompt->texts(), QStringList());
    QVERIFY(Rows(3, Y) != vorher);
    if (insert)
        QVERIFY(Rows(3, Y).contains("1|1990|1|2"));
    if (command == "B insert")
        QVERIFY(Rows(3, Y).contains(QString("7|%1|1|0").arg(jg1)));
}

void tst_CensusPages::reportBlocksAndBands() {
    ExecSql("update FACHVERBAND set LANG_NAME = '<b>Tennis</b> & [* Co ]' where ID = 7");
    BestandStorage::InsertBestand(3, Y, 7, Y - 7, 1, 0);  // age 6
    BestandStorage::InsertBestand(3, Y, 7, Y - 8, 0, 2);  // 7
    BestandStorage::InsertBestand(3, Y, 1, Y - 62, 3, 4); // 61
    BestandStorage::InsertBestand(3, Y, 1, Y - 61, 1, 0); // 60
    BestandStorage::InsertBestand(3, Y, 9, Y - 20, 1, 1); // no such association: no name
    BestandStorage::InsertBestand(4, Y, 5, Y - 20, 1, 1); // other club
    WindowAccess(*w).LoadBestand();
    const auto doc = WindowAccess(*w).BeZusammenfassungPage().BestandReport();
    const QList<QStringList> t = tables(*doc);
    QCOMPARE(t.size(), 2);
    QCOMPARE(
        t[0],
        QStringList({"||gesamt|0 - 6|7 - 14|15 - 18|19 - 26|27 - 40|41 - 60|> 60",
                     "Gesamtverein|Mann|4|0|0|0|0|0|1|3", "^|Frau|4|0|0|0|0|0|0|4",
                     "^|gesamt|8|0|0|0|0|0|1|7", "<b>Tennis</b> & [* Co ]|Mann|1|1|0|0|0|0|0|0",
                     "^|Frau|2|0|2|0|0|0|0|0", "^|gesamt|3|1|2|0|0|0|0|0", "|Mann|1|0|0|0|1|0|0|0",
                     "^|Frau|1|0|0|0|1|0|0|0", "^|gesamt|2|0|0|0|2|0|0|0"}));
    // The whole-club birth years Y-62 and Y-61 have no association rows: 8 adults.
    QCOMPARE(t[1], QStringList({"Kinder/Jugentliche|0 x 2 €|0.00 €", "Erwachsene|8 x 3 €|24.00 €",
                                "||", "Gesamte Summe||24.00 €"}));
    QVERIFY(doc->toPlainText().contains(
        "Berechnung zusätzliche Kosten für Mitglieder ohne Landesfachverband"));
    // The summary page shows the same.
    openSummary();
    QCOMPARE(WindowAccess(*w).BeZusammenfassungPage().Layout().report->toPlainText(),
             doc->toPlainText());
}

void tst_CensusPages::summaryShowsTheReportAsANewDocument() {
    // Whatever the summary page showed before, a reload shows the report as it stands, with
    // its own fonts and formats, from its top.
    openSummary();
    RichTextView* view = WindowAccess(*w).BeZusammenfassungPage().Layout().report;
    view->setHtml("<h1 style='font-size:30pt'>Vorher</h1><p><b>fett</b></p>");
    BestandStorage::InsertBestand(3, Y, 7, Y - 20, 2, 1);
    BestandStorage::InsertBestand(3, Y, 1, Y - 20, 2, 1);
    WindowAccess(*w).LoadBestand();
    QCOMPARE(view->toHtml(), WindowAccess(*w).BeZusammenfassungPage().BestandReport()->toHtml());
    QCOMPARE(view->textCursor().position(), 0);
    BestandStorage::InsertBestand(3, Y, 1, Y - 30, 0, 4);
    WindowAccess(*w).LoadBestand();
    QCOMPARE(view->toHtml(), WindowAccess(*w).BeZusammenfassungPage().BestandReport()->toHtml());
}

void tst_CensusPages::summaryWrittenWhenOnView() {
    BeZusammenfassungSeite& page = WindowAccess(*w).BeZusammenfassungPage();
    RichTextView* view = page.Layout().report;
    BestandStorage::InsertBestand(3, Y, 7, Y - 20, 2, 1);
    BestandStorage::InsertBestand(3, Y, 1, Y - 20, 2, 1);
    // A reload while the summary is hidden leaves the report to be written when it is opened.
    view->setPlainText("Vorher");
    WindowAccess(*w).LoadBestand();
    QVERIFY(page.BerichtWartet());
    QCOMPARE(view->toPlainText(), QString("Vorher"));
    openSummary();
    QVERIFY(!page.BerichtWartet());
    QCOMPARE(view->toHtml(), page.BestandReport()->toHtml());
    // Opened again with nothing reloaded: not written again.
    view->setPlainText("Unverändert");
    WindowAccess(*w).Tabs().setCurrentIndex(0);
    openSummary();
    QCOMPARE(view->toPlainText(), QString("Unverändert"));
    // On view, a reload writes it at once; another club's census shows in it.
    WindowAccess(*w).VereinAuswahl().SetIndex(1);
    BestandStorage::InsertBestand(4, Y, 1, Y - 30, 0, 4);
    WindowAccess(*w).LoadBestand();
    QVERIFY(!page.BerichtWartet());
    QCOMPARE(view->toHtml(), page.BestandReport()->toHtml());
    QVERIFY(view->toPlainText().contains("Gesamtverein"));
}

void tst_CensusPages::printsReportOnPages_data() {
    QTest::addColumn<int>("associations");
    QTest::newRow("empty census") << 0;
    QTest::newRow("40 associations") << 40;
}

void tst_CensusPages::printsReportOnPages() {
    QFETCH(int, associations);
    for (int i = 0; i < associations; ++i) {
        ExecSql(QString("insert into FACHVERBAND (ID, NAME, sparten_nr, LANG_NAME) values "
                        "(%1, 'V%1', %1, 'Verband %1')")
                    .arg(100 + i));
        BestandStorage::InsertBestand(3, Y, 100 + i, 1980, 1, 1);
    }
    if (associations > 0)
        BestandStorage::InsertBestand(3, Y, 1, 1980, 1, 1);
    WindowAccess(*w).LoadBestand();
    // What the summary page shows at the moment is not what is printed.
    WindowAccess(*w).BeZusammenfassungPage().Layout().report->setPlainText("Nur die Ansicht");

    QTemporaryDir out;
    const QString path = out.filePath("bestand.pdf");
    ScriptedFileChooser chooser;
    chooser.paths.enqueue(path);
    bool shown = false;
    ModalRunner::setScript([&](QDialog& dlg) {
        auto* report = qobject_cast<ReportWindow*>(&dlg);
        shown = report && dlg.windowTitle() == "Report";
        if (report)
            report->GetPdfButton()->click();
        return int(QDialog::Rejected);
    });
    WindowAccess(*w).PrintBE();
    QVERIFY(shown);
    const QString first = pdfText(path, 1);
    QVERIFY2(first.contains("Aktueller Stand der Bestandserhebung"), qPrintable(first.left(300)));
    QVERIFY(first.contains("Seite 1"));
    QVERIFY(!first.contains("Nur die Ansicht"));
    QVERIFY(first.contains("Gesamte Summe") || associations > 0);
    if (associations > 0) {
        const QString second = pdfText(path, 2);
        QVERIFY2(second.contains("Seite 2"), qPrintable(second.left(300)));
        // The heading row again.
        QVERIFY2(second.contains("7 - 14 15 - 18 19 - 26 27 - 40 41 - 60"),
                 qPrintable(second.left(400)));
        QVERIFY((first + second + pdfText(path, 3)).contains("Verband 139"));
    }
}

QTEST_MAIN(tst_CensusPages)
#include "tst_CensusPages.moc"
