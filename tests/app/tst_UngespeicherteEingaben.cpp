#include "census/MemberPagesFixture.h"
#include "support/WindowAccess.h"

#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "census/MitgliederSeite.h"
#include "club/BeitragSeite.h"
#include "club/VereinsDatenSeite.h"
#include "ui/Button.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditString.h"

#include <QDialog>

// Typed input that is not stored yet (a new member row, a changed member row, the office
// address or a fee's amount typed without "Speichern") and the commands that would lose it: the
// club switch, the reload from the intranet, "Beenden" and the window's close box. The user is
// asked once; "Nein" leaves everything as it was, "Ja" (or nothing open) lets the command run.
class tst_UngespeicherteEingaben : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { f.reset(); }
    void askedOnceBeforeLosingInput_data();
    void askedOnceBeforeLosingInput();
    void pageTabsKeepTheEdit();

private:
    std::unique_ptr<MemberPagesFixture> f;
    void start();
    EditGrid& members() const {
        return *WindowAccess(*f->w).MitgliederPage().Layout().MitgliederListe;
    }
    WithVereinsDatenLayout& club() const { return WindowAccess(*f->w).VereinsDatenPage().Layout(); }
    WithBeitragLayout& fee() const { return WindowAccess(*f->w).BeitragPage().Layout(); }
};

namespace {
const QString question = "Es gibt Eingaben, die noch nicht gespeichert sind.\n"
                         "Sollen sie verworfen werden?";
} // namespace

void tst_UngespeicherteEingaben::start() {
    f = std::make_unique<MemberPagesFixture>();
    f->exec("insert into PERSON (ID, Verein_ID, MitgliedArt, NachName, VorName) values "
            "(1, 3, 1, 'Schulz', 'Emil'), (2, 4, 1, 'Fremd', 'Fritz')");
    f->exec("insert into ADRESSE (ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, PLZ, ORT, "
            "freigabe) values (1, 3, 0, 1, 'Am Sportplatz 3', '91234', 'Mühlbach', 'ja')");
    WindowAccess(*f->w).VereinsdatenLaden();
}

void tst_UngespeicherteEingaben::askedOnceBeforeLosingInput_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("discard");
    for (const char* edit :
         {"new member", "member changed", "club address", "fee amount", "nothing"})
        for (const char* command : {"club switch", "reload", "Beenden", "close box"})
            for (const bool discard : {true, false}) {
                if (QByteArray(edit) == "nothing" && !discard)
                    continue; // nothing is asked
                QTest::addRow("%s, %s, %s", edit, command, discard ? "Ja" : "Nein")
                    << edit << command << discard;
            }
}

void tst_UngespeicherteEingaben::askedOnceBeforeLosingInput() {
    QFETCH(QString, edit);
    QFETCH(QString, command);
    QFETCH(bool, discard);
    start();
    if (edit == "new member") {
        QVERIFY(members().DoAppend());
        members().SetEditorValue("NachName", "Zacharias");
        members().SetEditorValue("VorName", "Zoe");
    } else if (edit == "member changed") {
        members().SetCursor(0);
        QVERIFY(members().DoEdit());
        members().SetEditorValue("VorName", "Anne");
    } else if (edit == "club address") {
        club().VereinStrasseStaticText->setText("Seeufer 4");
    } else if (edit == "fee amount") {
        fee().BeitragBetrag->setText("3,00");
    }
    const bool open = edit != "nothing";
    QCOMPARE(WindowAccess(*f->w).HatUngespeicherteEingaben(), open);
    f->prompt.answers.enqueue(discard);
    QStringList dialogs;
    ModalRunner::setScript([&](QDialog& dlg) {
        dialogs << dlg.windowTitle();
        return int(QDialog::Rejected);
    });

    bool closed = false;
    if (command == "club switch") {
        WindowAccess(*f->w).VereinAuswahl().setCurrentIndex(1);
        emit WindowAccess(*f->w).VereinAuswahl().activated(1);
    } else if (command == "reload") {
        WindowAccess(*f->w).VereinsdatenNeuLaden();
    } else if (command == "Beenden") {
        WindowAccess(*f->w).Beenden();
    } else {
        closed = f->w->close();
    }

    QList<Prompt::Kind> kinds;
    for (const auto& s : f->prompt.shown)
        kinds << s.kind;
    QCOMPARE(f->prompt.texts(), open ? QStringList{question} : QStringList());
    if (open)
        QCOMPARE(kinds, QList<Prompt::Kind>{Prompt::Kind::YesNo});

    const bool ran = discard || !open;
    // The command ran, or did nothing.
    if (command == "club switch") {
        QCOMPARE(WindowAccess(*f->w).SelectedVerein(), std::optional<int>(ran ? 4 : 3));
        QCOMPARE(members().GetRowCount() >= 1 &&
                     members().Get(0, "NachName").toString() == QLatin1String("Fremd"),
                 ran);
    } else if (command == "reload") {
        QCOMPARE(dialogs, ran ? QStringList{"Login"} : QStringList());
    } else if (command == "Beenden") {
        QCOMPARE(QFile::exists(f->dir.file("Zelvor.bak")), ran);
    } else {
        QCOMPARE(closed, ran);
    }
    // "Nein" leaves the user in the edit with what was typed; "Ja" discards it.
    const bool kept = open && !discard;
    const bool memberEdit = edit == "new member" || edit == "member changed";
    QCOMPARE(members().IsEditing(), kept && memberEdit);
    if (edit == "new member" && kept)
        QCOMPARE(members().Get(members().GetEditRow(), "NachName").toString(),
                 QString("Zacharias"));
    if (edit == "member changed" && kept)
        QCOMPARE(members().Get(members().GetEditRow(), "VorName").toString(), QString("Anne"));
    if (edit == "club address")
        QCOMPARE(club().VereinStrasseStaticText->text() == QLatin1String("Seeufer 4"), kept);
    if (edit == "fee amount")
        QCOMPARE(fee().BeitragBetrag->text() == QLatin1String("3,00"), kept);
    QCOMPARE(WindowAccess(*f->w).HatUngespeicherteEingaben(), kept);
    // Nothing typed reached the database.
    QCOMPARE(f->one("select count(*) from PERSON"), QString("2"));
    QCOMPARE(f->one("select VorName from PERSON where ID = 1"), QString("Emil"));
    QCOMPARE(f->one("select STRASSE from ADRESSE where ID = 1"), QString("Am Sportplatz 3"));
    QCOMPARE(f->one("select count(*) from Vereinsbeitrag"), QString("0"));
}

// Switching page tabs is no loss: nothing is asked and the edit stays open; a stored address
// counts as nothing open.
void tst_UngespeicherteEingaben::pageTabsKeepTheEdit() {
    start();
    QVERIFY(members().DoAppend());
    members().SetEditorValue("NachName", "Zacharias");
    WindowAccess(*f->w).Tabs().setCurrentIndex(0);
    WindowAccess(*f->w).Tabs().setCurrentIndex(2);
    QVERIFY(members().IsEditing());
    QVERIFY(f->prompt.shown.isEmpty());
    QVERIFY(members().DoCancel());
    QVERIFY(!WindowAccess(*f->w).HatUngespeicherteEingaben());

    club().VereinStrasseStaticText->setText("Seeufer 4");
    QVERIFY(WindowAccess(*f->w).HatUngespeicherteEingaben());
    club().VereinAdresseSpeichernButton->click();
    QVERIFY(!WindowAccess(*f->w).HatUngespeicherteEingaben());
    QCOMPARE(f->one("select STRASSE from ADRESSE where ID = 1"), QString("Seeufer 4"));
    QVERIFY(f->prompt.shown.isEmpty());
}

QTEST_MAIN(tst_UngespeicherteEingaben)
#include "tst_UngespeicherteEingaben.moc"
