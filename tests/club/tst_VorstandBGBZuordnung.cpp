#include "club/VorstandFixture.h"
#include "support/ChooseRow.h"
#include "support/SqlFailureText.h"

#include "app/layouts/WithVorstandBGBZuordnungLayout.h"
#include "club/VorstandBGBZuordnungSeite.h"
#include "ui/Button.h"

// The page "§ 26 BGB Zuordnung": the kinds not chosen and the club's board kinds, moved
// between the lists by the two buttons.
class tst_VorstandBGBZuordnung : public QObject {
    Q_OBJECT
private slots:
    void moveKinds();
    void noChosenRowMovesNothing_data();
    void noChosenRowMovesNothing();
    void boardFollowsTheChoice();
    void failedWriteIsShown();
};

namespace {
QStringList kinds(const EditGrid& g) {
    QStringList k;
    for (int r = 0; r < g.GetRowCount(); ++r)
        k << g.Get(r, 0).toString() + " " + g.Get(r, 1).toString();
    return k;
}
} // namespace

void tst_VorstandBGBZuordnung::moveKinds() {
    VorstandFixture f;
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3), ('Vorsitzender', "
            "1), ('Intranet Nutzer', 502), ('Postanschrift', 20)"});
    f.seiten().VorstandNeuLaden();
    WithVorstandBGBZuordnungLayout& p = f.bgb->Layout();
    EditGrid& links = *p.VerguegbareFktListe;
    EditGrid& rechts = *p.VereinFktListe;
    // every kind is offered, the intranet user's too, in the table's order
    QCOMPARE(kinds(links), (QStringList{"3 Kassenwart", "1 Vorsitzender", "502 Intranet Nutzer",
                                        "20 Postanschrift"}));
    QVERIFY(rechts.IsEmpty());

    ChooseRow(links, 0);
    p.AddFkt->click();
    ChooseRow(links, 2);
    p.AddFkt->click();
    ChooseRow(links, 0);
    p.AddFkt->click();
    QCOMPARE(kinds(links), QStringList{"502 Intranet Nutzer"});
    QCOMPARE(kinds(rechts), (QStringList{"1 Vorsitzender", "3 Kassenwart", "20 Postanschrift"}));
    QCOMPARE(QueryRows("select Organisation, Funktion from VereinBGB26 order by ID"),
             (QList<QStringList>{{"1", "3"}, {"1", "20"}, {"1", "1"}}));

    ChooseRow(rechts, 2);
    p.DelFkt->click();
    ChooseRow(rechts, 0);
    p.DelFkt->click();
    QCOMPARE(kinds(rechts), QStringList{"3 Kassenwart"});
    QCOMPARE(kinds(links),
             (QStringList{"1 Vorsitzender", "502 Intranet Nutzer", "20 Postanschrift"}));

    // the other club keeps its own list
    f.verein = 2;
    f.bgb->LeseFunktionenListe();
    QCOMPARE(links.GetRowCount(), 4);
    QVERIFY(rechts.IsEmpty());

    // with every kind chosen the left list is empty and adding does nothing
    for (int i = 0; i < 4; ++i) {
        ChooseRow(links, 0);
        p.AddFkt->click();
    }
    QVERIFY(links.IsEmpty());
    p.AddFkt->click();
    QCOMPARE(QueryRows("select count(*) from VereinBGB26 where Organisation = 2"),
             QList<QStringList>{{"4"}});
    QCOMPARE(f.prompt.texts(), QStringList());
}

// A button acts only on a kind the user chose in its list: with no row chosen (after the load
// and after every move, both lists are refilled) neither the last row filled nor any other
// moves.
void tst_VorstandBGBZuordnung::noChosenRowMovesNothing_data() {
    QTest::addColumn<bool>("hinzufuegen");
    QTest::addColumn<bool>("nachEinemWechsel");
    QTest::newRow("hinzufügen after the load") << true << false;
    QTest::newRow("löschen after the load") << false << false;
    QTest::newRow("hinzufügen after a move") << true << true;
    QTest::newRow("löschen after a move") << false << true;
}

void tst_VorstandBGBZuordnung::noChosenRowMovesNothing() {
    QFETCH(bool, hinzufuegen);
    QFETCH(bool, nachEinemWechsel);
    VorstandFixture f;
    f.exec({"insert into FUNKTION(BEZEICHNUNG, Art) values ('Kassenwart', 3), ('Vorsitzender', "
            "1), ('Postanschrift', 20)",
            "insert into VereinBGB26(Organisation, Funktion) values (1, 1), (1, 3)"});
    f.seiten().VorstandNeuLaden();
    WithVorstandBGBZuordnungLayout& p = f.bgb->Layout();
    if (nachEinemWechsel) {
        ChooseRow(*p.VereinFktListe, 0); // Vorsitzender leaves and comes back
        p.DelFkt->click();
        ChooseRow(*p.VerguegbareFktListe, 0);
        p.AddFkt->click();
    }
    const QStringList links = kinds(*p.VerguegbareFktListe);
    const QStringList rechts = kinds(*p.VereinFktListe);
    QCOMPARE(rechts, (QStringList{"1 Vorsitzender", "3 Kassenwart"}));
    QVERIFY(!p.VerguegbareFktListe->IsCursor() && !p.VereinFktListe->IsCursor());
    (hinzufuegen ? p.AddFkt : p.DelFkt)->click();
    QCOMPARE(QueryRows("select Funktion from VereinBGB26 order by Funktion"),
             (QList<QStringList>{{"1"}, {"3"}}));
    QCOMPARE(kinds(*p.VerguegbareFktListe), links);
    QCOMPARE(kinds(*p.VereinFktListe), rechts);
    QCOMPARE(f.prompt.texts(), QStringList{"Wählen Sie bitte eine Funktion aus"});
}

void tst_VorstandBGBZuordnung::boardFollowsTheChoice() {
    VorstandFixture f;
    f.officials();
    f.seiten().VorstandNeuLaden();
    const VorstandSeite& b = f.seite(FunktionstraegerSeite::Vorstand);
    const VorstandSeite& o = f.seite(FunktionstraegerSeite::Sonstige);
    const VorstandSeite& i = f.seite(FunktionstraegerSeite::IntranetNutzer);
    const int kuenftig = f.zeile(b.Personen(), "Kuenftig");
    QVERIFY(!b.Personen().GetRowFont(kuenftig).bold());
    QCOMPARE(f.namen(o.Personen()), (QStringList{"Beides", "Kuenftig"}));

    // Kassenwart joins the board: open holders linked to the club become bold and leave the
    // other officials; a holder whose function ends in the future is not bold
    WithVorstandBGBZuordnungLayout& p = f.bgb->Layout();
    EditGrid& links = *p.VerguegbareFktListe;
    for (int r = 0; r < links.GetRowCount(); ++r)
        if (links.Get(r, 0).toInt() == 3)
            ChooseRow(links, r);
    f.exec({"insert into PERSON(ID, NachName) values (12, 'Spaet')",
            "insert into FUNKTION_VERBINDUNG(Funktion_ID, FunktionsGeber_ID, FunktionsNehmer_ID) "
            "values (502, 1, 12)"});
    p.AddFkt->click();
    QVERIFY(!b.Personen().GetRowFont(f.zeile(b.Personen(), "Kuenftig")).bold());
    QVERIFY(f.namen(o.Personen()).isEmpty());
    QCOMPARE(f.namen(i.Personen()), QStringList{"Intranet"}); // not reloaded
}

void tst_VorstandBGBZuordnung::failedWriteIsShown() {
    VorstandFixture f;
    f.officials();
    f.exec({"create trigger sperre before insert on VereinBGB26 begin select raise(abort, "
            "'gesperrt'); end"});
    f.seiten().VorstandNeuLaden();
    ChooseRow(*f.bgb->Layout().VerguegbareFktListe, 0);
    f.bgb->AddFunktion();
    QCOMPARE(f.prompt.texts(),
             QStringList{NichtGespeichert + "ZelvorMain::AddFunktion() gesperrt]"});
    f.prompt.shown.clear();
    f.exec({"create trigger sperre2 before delete on VereinBGB26 begin select raise(abort, "
            "'fest'); end"});
    ChooseRow(*f.bgb->Layout().VereinFktListe, 0);
    f.bgb->DelFunktion();
    QCOMPARE(f.prompt.texts(), QStringList{NichtGespeichert + "ZelvorMain::DelFunktion() fest]"});
    QCOMPARE(f.bgb->Layout().VereinFktListe->GetRowCount(), 1);
}

QTEST_MAIN(tst_VorstandBGBZuordnung)
#include "tst_VorstandBGBZuordnung.moc"
