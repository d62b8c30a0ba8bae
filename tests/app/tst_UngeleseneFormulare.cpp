#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "club/BeitragSeite.h"
#include "club/VereinsDatenSeite.h"
#include "db/Sql.h"
#include "support/ClubSchema.h"
#include "support/OtherConnection.h"
#include "support/QueryRows.h"
#include "support/RealStart.h"
#include "support/SampleClubData.h"
#include "support/WindowAccess.h"
#include "ui/Button.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"
#include "ui/TabCtrl.h"

#include <QTabBar>
#include <QTableView>

// A form filled from a stored row while another program holds the database: the failed read is
// said once, and what the form then stores never puts the empty fields over the stored row.
// From the window as a real start leaves it, with mouse and keys only (a class of its own: see
// RealStart).
class tst_UngeleseneFormulare : public QObject {
    Q_OBJECT
private slots:
    void emptyFieldsAreNotStored_data();
    void emptyFieldsAreNotStored();
};

namespace {

const QString gesperrt =
    QStringLiteral("Die Datenbank Zelvor.db3 wird gerade von einem anderen "
                   "Programm benutzt: Die Daten konnten nicht gelesen werden.");

// The middle of the cell in column `column` of the row of `grid` that holds `text` there; a null
// point when no row does.
QPoint cellOf(EditGrid& grid, int column, const QString& text) {
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (grid.Get(row, column).toString() == text)
            return grid.GetView()->visualRect(grid.GetView()->model()->index(row, column)).center();
    return {};
}

// Typed into the field as a user does: a click, everything chosen, the text.
void typeInto(QWidget* field, const QString& text) {
    RealStart::Click(field);
    RealStart::Key(Qt::Key_A, Qt::ControlModifier);
    RealStart::Type(text);
}

// The club office's address, kept on the club page.
void officeAddress() {
    SampleClubData::Store();
    ExecSql("insert into ADRESSE (AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, PLZ, ORT, "
            "freigabe) select ID, 0, 1, 'Am Sportplatz 3', '91234', 'Mühlbach', 'ja' from VEREIN "
            "where idobject = 100101");
}

} // namespace

void tst_UngeleseneFormulare::emptyFieldsAreNotStored_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("stored"); // what must stay stored
    QTest::newRow("a fee chosen in the list, then a new amount saved")
        << "Beitrag"
        << "select IBezeichnung, BeitragsArt from Vereinsbeitrag order by ID";
    QTest::newRow("the club's office address read again with \"Ändern Abbruch\", then saved")
        << "Aktuelle Vereinsdaten"
        << "select STRASSE, PLZ, ORT, Adresse_Art_ID, freigabe from ADRESSE where IstPerson = 0";
}

void tst_UngeleseneFormulare::emptyFieldsAreNotStored() {
    QFETCH(QString, form);
    QFETCH(QString, stored);
    RealStart start(officeAddress);
    QVERIFY2(start.Started(), qPrintable(start.Error()));
    WindowAccess a(start.Window());
    QVERIFY(RealStart::ClickTab(a.Tabs().tabBar(), form));
    const QList<QStringList> before = QueryRows(stored);
    QVERIFY(!before.isEmpty());

    QString box;
    {
        OtherConnection other(start.ProgramDir() + "/Zelvor.db3");
        QVERIFY(other.ok());
        QVERIFY(Sql(other.db()).Execute("begin exclusive"));
        if (form == "Beitrag") {
            EditGrid& fees = *a.BeitragPage().Layout().Vereinebeitrag_Liste;
            const QPoint row = cellOf(fees, 4, "Erwachsene");
            QVERIFY(!row.isNull());
            box = RealStart::AnswerBox([&] { RealStart::Click(fees.GetView()->viewport(), row); },
                                       "OK");
        } else {
            box = RealStart::AnswerBox(
                [&] { RealStart::Click(a.VereinsDatenPage().Layout().VereinAdresseAbbruchButton); },
                "OK");
        }
    }
    QVERIFY2(box.startsWith(gesperrt), qPrintable(box));

    // The lock has ended: the form is saved as the user left it.
    QStringList later;
    if (form == "Beitrag") {
        WithBeitragLayout& p = a.BeitragPage().Layout();
        typeInto(p.BeitragBetrag, "20");
        later << RealStart::AnswerBox([&] { RealStart::Click(p.BeitragSpeichern); }, "OK");
        QCOMPARE(QueryRows(stored), before);
        later << RealStart::AnswerBox([&] { RealStart::Click(p.BeitragSpeichern); }, "OK");
        QCOMPARE(QueryValue("select Betrag from Vereinsbeitrag where IBezeichnung = 'Erwachsene'"),
                 QString("20"));
    } else {
        WithVereinsDatenLayout& p = a.VereinsDatenPage().Layout();
        // Nothing can be typed into the empty fields, and "Speichern" is off.
        QVERIFY(!p.VereinStrasseStaticText->isEnabled());
        QVERIFY(!p.VereinAdresseSpeichernButton->isEnabled());
        later << RealStart::AnswerBox([&] { RealStart::Click(p.VereinAdresseSpeichernButton); },
                                      "OK");
        RealStart::Click(p.VereinAdresseAbbruchButton);
        QCOMPARE(p.VereinStrasseStaticText->text(), QString("Am Sportplatz 3"));
    }
    QCOMPARE(QueryRows(stored), before);
    if (form == "Beitrag") {
        QCOMPARE(later.size(), 2);
        QVERIFY2(later[0].startsWith("Der Beitrag konnte beim Auswählen nicht"),
                 qPrintable(later[0]));
        QCOMPARE(later[1], QString());
    } else {
        QCOMPARE(later, QStringList{QString()});
    }
}

QTEST_MAIN(tst_UngeleseneFormulare)
#include "tst_UngeleseneFormulare.moc"
