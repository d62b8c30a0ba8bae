#include "MemberPagesFixture.h"

#include "census/AbteilungenSeite.h"
#include "census/MitgliederZuordnungSeite.h"

#include "app/layouts/WithAbteilungenLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithMitgliederZuordnungLayout.h"
#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "census/MitgliederSeite.h"
#include "census/VerbaendeZuordnungSeite.h"
#include "support/ChooseRow.h"
#include "support/OtherConnection.h"
#include "support/SqlFailureText.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/EventPump.h"
#include "ui/StaticText.h"

#include <QSqlQuery>

// The departments page: departments added, renamed and removed in the grid, the members of the
// current department and the four buttons that move members, the member page's filter.
class tst_Abteilungen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadShowsTheFirstDepartment();
    void addDepartment();
    void storedDepartmentStaysChosen_data();
    void storedDepartmentStaysChosen();
    void renameRewritesTheMembersTexts();
    void refusedRenameKeepsTheName();
    void removeDepartment();
    void storeUnderALockKeepsThePages_data();
    void storeUnderALockKeepsThePages();
    void moveOneMember();
    void moveAllMembers();
    void emptyListsDoNothing();
    void otherClubAndBack();
    void reloadShowsTheChosenClubsDepartmentLists();
    void reloadStepLoadsTheListsOnlyWhenNeeded_data();
    void reloadStepLoadsTheListsOnlyWhenNeeded();

private:
    std::unique_ptr<MemberPagesFixture> f;
    EditGrid* grid() const {
        return WindowAccess(*f->w).AbteilungenPage().Layout().AbteilungenGrid;
    }
    WithMitgliederZuordnungLayout* sub() const {
        return &WindowAccess(*f->w).MitgliederZuordnungPage().Layout();
    }
    static QStringList column(const EditGrid& g, int pos) {
        QStringList out;
        for (int i = 0; i < g.GetRowCount(); ++i)
            out << g.Get(i, pos).toString();
        return out;
    }
    static const QString warning;
};

const QString tst_Abteilungen::warning = "Die Bestandserhebung mus neu berechnet werden !!";

void tst_Abteilungen::init() {
    f = std::make_unique<MemberPagesFixture>();
    f->exec("insert into Abteilung (ID, NAME, Verein_ID) values (1, 'Tennis', 3), "
            "(2, 'Judo', 3), (3, 'Rudern', 4)");
    f->exec("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName, Abteilungen) "
            "values (1, 3, 1, 'Schulz', 'Emil', 'Tennis; Judo;'), "
            "(2, 3, 1, 'Maier', 'Anna', 'Judo;'), (3, 3, 1, 'Kurz', 'Otto', NULL), "
            "(4, 3, 0, 'Vorstand', 'Vera', 'Judo;'), (5, 4, 1, 'Fremd', 'Fritz', 'Rudern;')");
    f->exec("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (1, 1), (1, 2), "
            "(2, 2), (4, 2), (5, 3)");
    f->exec("insert into AbteilVerbandZuordn (Abteilung_ID, Verband_ID, Verein_ID) values "
            "(2, 10, 3), (2, 11, 3), (1, 10, 3)");
    WindowAccess(*f->w).LoadAbteilungen();
    WindowAccess(*f->w).LoadMitglieder();
}

void tst_Abteilungen::cleanup() {
    f.reset();
}

void tst_Abteilungen::loadShowsTheFirstDepartment() {
    QCOMPARE(column(*grid(), 1), QStringList({"Judo", "Tennis"}));
    QVERIFY(grid()->GetOptions() == EditGrid::AllOptions);
    QCOMPARE(grid()->GetEditor(1),
             static_cast<QWidget*>(WindowAccess(*f->w).AbteilungenPage().Layout().AbteilEdit));
    QCOMPARE(sub()->AbteilungName->text(), QString("Judo"));
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Maier", "Schulz"}));
    QCOMPARE(column(*sub()->NichtMitgl, 1), QStringList({"Kurz"}));
    QVERIFY(sub()->AbtMitglieder->GetOptions() == EditGrid::Options());
    QVERIFY(!sub()->NichtMitgl->IsToolBarShown());
    DropList& filter = *WindowAccess(*f->w).MitgliederPage().Layout().AbtList;
    QCOMPARE(filter.GetCount(), 3);
    QCOMPARE(filter.GetKey(0).toInt(), 0);
    QCOMPARE(filter.GetValue(1), QString("Judo"));
    QCOMPARE(filter.GetIndex(), 0);
    // choosing a department row shows its members
    grid()->SetCursor(1);
    QCOMPARE(sub()->AbteilungName->text(), QString("Tennis"));
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Schulz"}));
}

void tst_Abteilungen::addDepartment() {
    QVERIFY(grid()->DoAppend());
    grid()->SetEditorValue("NAME", "Aikido");
    QVERIFY(grid()->DoAccept());
    QCOMPARE(QueryRows("select NAME, sparten_nr, Verein_ID from Abteilung where ID = 4"),
             QList<QStringList>({{"Aikido", "<null>", "3"}}));
    QCOMPARE(column(*grid(), 1), QStringList({"Aikido", "Judo", "Tennis"}));
    QCOMPARE(grid()->GetCursor(), 0);
    QCOMPARE(sub()->AbteilungName->text(), QString("Aikido"));
    QCOMPARE(column(*sub()->NichtMitgl, 1), QStringList({"Kurz", "Maier", "Schulz"}));
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().AbtList->GetCount(), 4);
    // no association link is made
    QCOMPARE(f->one("select count(*) from AbteilVerbandZuordn"), QString("3"));
    // a new row left empty stores nothing and is gone; a name of blanks is refused with a box
    // and the row stays in editing with what was typed
    const QString before = f->one("select group_concat(ID || NAME) from Abteilung");
    QVERIFY(grid()->DoAppend());
    QVERIFY(!grid()->DoAccept());
    QVERIFY(!grid()->IsEditing());
    QCOMPARE(grid()->GetRowCount(), 3);
    QVERIFY(grid()->DoAppend());
    QVERIFY(grid()->SetEditorValue("NAME", "  "));
    QVERIFY(!grid()->DoAccept());
    QVERIFY(grid()->IsEditing());
    QCOMPARE(grid()->Get(grid()->GetEditRow(), "NAME"), QVariant("  "));
    QCOMPARE(f->prompt.texts().value(0),
             QString("Bitte geben Sie einen Namen für die Abteilung ein. Eine Abteilung ohne "
                     "Namen wird nicht gespeichert."));
    QVERIFY(grid()->DoCancel());
    QCOMPARE(f->one("select group_concat(ID || NAME) from Abteilung"), before);
    QCOMPARE(f->one("select count(*) from Abteilung where NAME is null or trim(NAME) = ''"),
             QString("0"));
}

// After "Neu" or a rename, the stored department is the chosen one: its row has the cursor, the
// sub-page shows its members, and "<" right afterwards puts a member into it.
void tst_Abteilungen::storedDepartmentStaysChosen_data() {
    QTest::addColumn<int>("editRow"); // -1: a new department
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("departments");
    QTest::addColumn<QStringList>("members");
    QTest::newRow("new, sorted between")
        << -1 << "Leichtathletik" << QStringList({"Judo", "Leichtathletik", "Tennis"})
        << QStringList();
    QTest::newRow("new, sorted last")
        << -1 << "Zehnkampf" << QStringList({"Judo", "Tennis", "Zehnkampf"}) << QStringList();
    QTest::newRow("renamed, second row")
        << 1 << "Badminton" << QStringList({"Judo", "Badminton"}) << QStringList({"Schulz"});
}

void tst_Abteilungen::storedDepartmentStaysChosen() {
    QFETCH(int, editRow);
    QFETCH(QString, name);
    QFETCH(QStringList, departments);
    QFETCH(QStringList, members);
    if (editRow < 0) {
        QVERIFY(grid()->DoAppend());
    } else {
        grid()->SetCursor(editRow);
        QVERIFY(grid()->DoEdit());
    }
    grid()->SetEditorValue("NAME", name);
    QVERIFY(grid()->DoAccept());
    QCOMPARE(column(*grid(), 1), departments);
    QCOMPARE(grid()->GetCursor(), int(departments.indexOf(name)));
    QCOMPARE(sub()->AbteilungName->text(), name);
    QCOMPARE(column(*sub()->AbtMitglieder, 1), members);
    const QString id = f->one("select ID from Abteilung where NAME = '" + name + "'");
    // "<" moves the first of the others into it
    ChooseRow(*sub()->NichtMitgl, 0);
    const QString moved = sub()->NichtMitgl->Get(0).toString();
    sub()->InsertMitgl->click();
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn where Person_ID = " + moved +
                    " and Abteilung_ID = " + id),
             QString("1"));
    QVERIFY(f->prompt.shown.isEmpty());
}

void tst_Abteilungen::renameRewritesTheMembersTexts() {
    grid()->SetCursor(0); // Judo
    QVERIFY(grid()->DoEdit());
    grid()->SetEditorValue("NAME", "Ju-Jutsu");
    QVERIFY(grid()->DoAccept());
    QCOMPARE(f->one("select NAME from Abteilung where ID = 2"), QString("Ju-Jutsu"));
    const QString schulz = f->one("select Abteilungen from PERSON where ID = 1");
    QVERIFY(schulz == "Tennis; Ju-Jutsu;" || schulz == "Ju-Jutsu; Tennis;");
    QCOMPARE(f->one("select Abteilungen from PERSON where ID = 2"), QString("Ju-Jutsu;"));
    // the member list shows the new texts: saving a member brings the old name not back
    EditGrid& members = *WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe;
    members.SetCursor(1); // Maier
    QCOMPARE(members.Get(6).toString(), QString("Ju-Jutsu;"));
    QVERIFY(members.DoEdit());
    members.SetEditorValue("VorName", "Anne");
    QVERIFY(members.DoAccept());
    QCOMPARE(f->one("select count(*) from Abteilung where NAME = 'Judo'"), QString("0"));
    QCOMPARE(f->one("select Abteilung_ID from AbteilPersonZuordn where Person_ID = 2"),
             QString("2"));
    QVERIFY(f->prompt.shown.isEmpty());
}

void tst_Abteilungen::refusedRenameKeepsTheName() {
    f->exec("create trigger NoRename before update on Abteilung begin select raise(abort, "
            "'gesperrt'); end");
    grid()->SetCursor(0);
    QVERIFY(grid()->DoEdit());
    grid()->SetEditorValue("NAME", "Ju-Jutsu");
    grid()->DoAccept();
    QCOMPARE(f->prompt.texts(),
             QStringList({NichtGespeichert + "[ZelvorMain::UpdateAbteilung() gesperrt]"}));
    QVERIFY(grid()->IsEditing()); // with what was typed, until Esc
    QCOMPARE(grid()->Get(0, 1).toString(), QString("Ju-Jutsu"));
    QVERIFY(grid()->DoCancel());
    QCOMPARE(grid()->Get(0, 1).toString(), QString("Judo"));
    QCOMPARE(f->one("select Abteilungen from PERSON where ID = 2"), QString("Judo;"));
}

void tst_Abteilungen::storeUnderALockKeepsThePages_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("new department") << "insert";
    QTest::newRow("department removed") << "remove";
}

// Another program holds the file while a department is added or removed: the one box, and the
// departments, the member list and the association page show what is stored; a new
// department stays in editing.
void tst_Abteilungen::storeUnderALockKeepsThePages() {
    QFETCH(QString, command);
    WithVerbaendeZuordnungLayout& verbaende = WindowAccess(*f->w).VerbaendeZuordnungPage().Layout();
    WindowAccess(*f->w).VerbaendeZuordnungPage().LoadVerbaende();
    EditGrid& mitglieder = *WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe;
    const QStringList departments = column(*grid(), 1);
    const int members = mitglieder.GetRowCount();
    const int free = verbaende.FreieAbteilungen->GetRowCount();
    QVERIFY(members > 0);
    {
        OtherConnection other(f->dir.file("Zelvor.db3"));
        QVERIFY(other.ok());
        QSqlQuery q(other.db());
        QVERIFY(q.exec("begin exclusive"));
        if (command == "insert") {
            QVERIFY(grid()->DoAppend());
            grid()->SetEditorValue("NAME", "Schach");
            grid()->DoAccept();
        } else {
            grid()->SetCursor(0);
            grid()->DoRemove();
        }
        QVERIFY(q.exec("rollback"));
    }
    QCOMPARE(f->prompt.texts().size(), 1);
    QCOMPARE(f->one("select count(*) from Abteilung"), QString("3"));
    QCOMPARE(column(*grid(), 1).mid(0, departments.size()), departments);
    QCOMPARE(grid()->GetRowCount(), departments.size() + (command == "insert" ? 1 : 0));
    QCOMPARE(grid()->IsNewRow(), command == "insert");
    QCOMPARE(mitglieder.GetRowCount(), members);
    QCOMPARE(verbaende.FreieAbteilungen->GetRowCount(), free);
}

void tst_Abteilungen::removeDepartment() {
    sub()->WarnungBE->setText(QString());
    EventPump::resetCount();
    grid()->SetCursor(0); // Judo
    QVERIFY(grid()->DoRemove());
    QCOMPARE(QueryRows("select ID from Abteilung order by ID"), QList<QStringList>({{"1"}, {"3"}}));
    QCOMPARE(QueryRows("select Abteilung_ID, Verband_ID from AbteilVerbandZuordn"),
             QList<QStringList>({{"1", "10"}}));
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn where Abteilung_ID = 2"),
             QString("0"));
    QCOMPARE(QueryRows("select ID, Abteilungen from PERSON order by ID"),
             QList<QStringList>({{"1", "Tennis;"},
                                 {"2", "<null>"},
                                 {"3", "<null>"},
                                 {"4", "<null>"},
                                 {"5", "Rudern;"}}));
    QVERIFY(EventPump::count() >= 3); // after each of the three former members
    // the member list is reloaded; the warning is not set
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe->Get(2, 6).toString(),
             QString("Tennis;"));
    QVERIFY(sub()->WarnungBE->text().isEmpty());
    QCOMPARE(column(*grid(), 1), QStringList({"Tennis"}));
    QVERIFY(f->prompt.shown.isEmpty());
}

void tst_Abteilungen::moveOneMember() {
    // ">" and "<" without a chosen row move nobody: no row of either list is chosen after a load
    QVERIFY(!sub()->AbtMitglieder->IsCursor());
    QVERIFY(!sub()->NichtMitgl->IsCursor());
    // each says so
    sub()->DelMitgl->click();
    sub()->InsertMitgl->click();
    QCOMPARE(f->prompt.texts(), QStringList(2, "Wählen Sie bitte ein Mitglied aus"));
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Maier", "Schulz"}));
    QCOMPARE(column(*sub()->NichtMitgl, 1), QStringList({"Kurz"}));
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn"), QString("5"));
    QVERIFY(sub()->WarnungBE->text().isEmpty());
    // "<" takes the chosen row of NichtMitgl in
    ChooseRow(*sub()->NichtMitgl, 0); // Kurz
    sub()->InsertMitgl->click();
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Kurz", "Maier", "Schulz"}));
    QCOMPARE(sub()->AbtMitglieder->GetCursor(), 0); // Kurz, the person added
    QCOMPARE(f->one("select Abteilungen from PERSON where ID = 3"), QString("Judo;"));
    QCOMPARE(sub()->WarnungBE->text(), warning);
    // ">" takes the current row of AbtMitglieder out
    ChooseRow(*sub()->AbtMitglieder, 1); // Maier
    sub()->DelMitgl->click();
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Kurz", "Schulz"}));
    QCOMPARE(column(*sub()->NichtMitgl, 1), QStringList({"Maier"}));
    QCOMPARE(sub()->NichtMitgl->GetCursor(), 0);
    QCOMPARE(f->one("select Abteilungen from PERSON where ID = 2"), QString("<null>"));
    // the list moved from has no chosen row left: ">" again takes nobody out
    QVERIFY(!sub()->AbtMitglieder->IsCursor());
    sub()->DelMitgl->click();
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Kurz", "Schulz"}));
    // the member list shows the new texts
    EditGrid& members = *WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe;
    QCOMPARE(members.Get(0, 2).toString(), QString("Kurz"));
    QCOMPARE(members.Get(0, 6).toString(), QString("Judo;"));
    // a reload keeps the members the user chose while they are listed
    ChooseRow(*sub()->AbtMitglieder, 1); // Schulz
    WindowAccess(*f->w).LoadAbteilMitglieder();
    QCOMPARE(sub()->AbtMitglieder->GetCursor(), 1);
    // the cursor the move put on Maier was the program's, no choice: it is not kept
    QVERIFY(!sub()->NichtMitgl->IsCursor());
    // another department shows its members with none chosen, Schulz among them
    grid()->SetCursor(1); // Tennis
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Schulz"}));
    QVERIFY(!sub()->AbtMitglieder->IsCursor());
    QVERIFY(!sub()->NichtMitgl->IsCursor());
    sub()->DelMitgl->click(); // says that no member is chosen
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn where Abteilung_ID = 1"),
             QString("1"));
    QCOMPARE(f->prompt.texts(), QStringList(4, "Wählen Sie bitte ein Mitglied aus"));
}

void tst_Abteilungen::moveAllMembers() {
    sub()->WarnungBE->setText(QString());
    sub()->InsAllMitgl->click(); // "<<"
    QVERIFY(sub()->NichtMitgl->IsEmpty());
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Kurz", "Maier", "Schulz"}));
    QCOMPARE(f->one("select Abteilungen from PERSON where ID = 3"), QString("Judo;"));
    QCOMPARE(sub()->WarnungBE->text(), warning);

    sub()->WarnungBE->setText(QString());
    sub()->DelAllMitgl->click(); // ">>"
    QVERIFY(sub()->AbtMitglieder->IsEmpty());
    QCOMPARE(QueryRows("select ID, Abteilungen from PERSON order by ID"),
             QList<QStringList>({{"1", "Tennis;"},
                                 {"2", "<null>"},
                                 {"3", "<null>"},
                                 {"4", "Judo;"},
                                 {"5", "Rudern;"}}));
    QCOMPARE(sub()->WarnungBE->text(), warning);

    // a failure in the middle moves nobody and says so
    f->exec("create trigger NoText before update of Abteilungen on PERSON when new.ID = 2 "
            "begin select raise(abort, 'gesperrt'); end");
    sub()->InsAllMitgl->click();
    QCOMPARE(f->prompt.texts(),
             QStringList({NichtGespeichert + "[ZelvorMain::InsertAllAbteilMitglied() gesperrt]"}));
    QVERIFY(sub()->AbtMitglieder->IsEmpty());
    QCOMPARE(f->one("select count(*) from AbteilPersonZuordn where Abteilung_ID = 2"),
             QString("1")); // the function holder's
}

void tst_Abteilungen::emptyListsDoNothing() {
    WindowAccess(*f->w).VereinAuswahl().SetIndex(1); // club 4: Rudern with its one member
    WindowAccess(*f->w).LoadAbteilungen();
    QCOMPARE(sub()->AbteilungName->text(), QString("Rudern"));
    QVERIFY(sub()->NichtMitgl->IsEmpty());
    sub()->InsertMitgl->click();
    sub()->InsAllMitgl->click();
    QVERIFY(sub()->WarnungBE->text().isEmpty());
    // a club without departments
    WindowAccess(*f->w).VereinAuswahl().Add(9, "Neu");
    WindowAccess(*f->w).VereinAuswahl().SetIndex(2);
    WindowAccess(*f->w).LoadAbteilungen();
    WindowAccess(*f->w).LoadAbteilMitglieder();
    QVERIFY(grid()->IsEmpty());
    QVERIFY(sub()->AbteilungName->text().isEmpty());
    QCOMPARE(WindowAccess(*f->w).MitgliederPage().Layout().AbtList->GetCount(), 1);
    for (Button* b : {sub()->InsertMitgl, sub()->DelMitgl, sub()->InsAllMitgl, sub()->DelAllMitgl})
        b->click();
    QVERIFY(sub()->WarnungBE->text().isEmpty());
    QVERIFY(f->prompt.shown.isEmpty());
}

void tst_Abteilungen::otherClubAndBack() {
    WindowAccess(*f->w).VereinAuswahl().SetIndex(1);
    WindowAccess(*f->w).VereinsdatenLaden();
    QCOMPARE(column(*grid(), 1), QStringList({"Rudern"}));
    QCOMPARE(column(*WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe, 2),
             QStringList({"Fremd"}));
    WindowAccess(*f->w).VereinAuswahl().SetIndex(0);
    WindowAccess(*f->w).VereinsdatenLaden();
    QCOMPARE(column(*grid(), 1), QStringList({"Judo", "Tennis"}));
    QCOMPARE(column(*WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe, 2),
             QStringList({"Kurz", "Maier", "Schulz"}));
    QCOMPARE(column(*sub()->AbtMitglieder, 1), QStringList({"Maier", "Schulz"}));
}

void tst_Abteilungen::reloadShowsTheChosenClubsDepartmentLists() {
    WindowAccess(*f->w).VereinAuswahl().Add(5, "Ohne Abteilungen");
    auto reload = [&](int index) {
        WindowAccess(*f->w).VereinAuswahl().SetIndex(index);
        WindowAccess(*f->w).VereinsdatenLaden();
        return QStringList{sub()->AbteilungName->text(),
                           column(*sub()->AbtMitglieder, 1).join(u','),
                           column(*sub()->NichtMitgl, 1).join(u',')};
    };
    QCOMPARE(reload(0), QStringList({"Judo", "Maier,Schulz", "Kurz"}));
    // A club without departments shows empty lists, not those of the club before.
    QCOMPARE(reload(2), QStringList({"", "", ""}));
    QCOMPARE(reload(1), QStringList({"Rudern", "Fremd", ""}));
    QCOMPARE(reload(2), QStringList({"", "", ""}));
    // The same club and department again show what the database holds now.
    QCOMPARE(reload(0), QStringList({"Judo", "Maier,Schulz", "Kurz"}));
    f->exec("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (3, 2)");
    QCOMPARE(reload(0), QStringList({"Judo", "Kurz,Maier,Schulz", ""}));
    f->exec("delete from AbteilPersonZuordn where Abteilung_ID = 2");
    QCOMPARE(reload(0), QStringList({"Judo", "", "Kurz,Maier,Schulz"}));
}

void tst_Abteilungen::reloadStepLoadsTheListsOnlyWhenNeeded_data() {
    QTest::addColumn<int>("club"); // index in the club selector
    QTest::addColumn<QStringList>("shown");
    // LoadAbteilungen has shown the first department's lists: the step keeps them, so a link
    // made in between shows only with the next load.
    QTest::newRow("with departments") << 0 << QStringList({"Judo", "Maier,Schulz", "Kurz"});
    // No department, so nothing was loaded: the step empties the lists of the club before.
    QTest::newRow("without departments") << 2 << QStringList({"", "", ""});
}

void tst_Abteilungen::reloadStepLoadsTheListsOnlyWhenNeeded() {
    QFETCH(int, club);
    QFETCH(QStringList, shown);
    auto lists = [&] {
        return QStringList{sub()->AbteilungName->text(),
                           column(*sub()->AbtMitglieder, 1).join(u','),
                           column(*sub()->NichtMitgl, 1).join(u',')};
    };
    WindowAccess(*f->w).VereinAuswahl().Add(9, "Neu");
    WindowAccess(*f->w).VereinAuswahl().SetIndex(club);
    WindowAccess(*f->w).LoadAbteilungen();
    f->exec("insert into AbteilPersonZuordn (Person_ID, Abteilung_ID) values (3, 2)");
    WindowAccess(*f->w).MitgliederZuordnungPage().AbtMitgliederNachladen();
    QCOMPARE(lists(), shown);
    // Loaded once, the lists are loaded by the step again only after the next LoadAbteilungen.
    WindowAccess(*f->w).MitgliederZuordnungPage().AbtMitgliederNachladen();
    QCOMPARE(lists(), shown);
}

QTEST_MAIN(tst_Abteilungen)
#include "tst_Abteilungen.moc"
