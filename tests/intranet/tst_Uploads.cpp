#include "IntranetFixture.h"

#include "app/layouts/WithBeitragLayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "app/layouts/WithVereinsDatenLayout.h"
#include "census/BEDatenSeite.h"
#include "census/BeSeiteB.h"
#include "census/BeSeiteC.h"
#include "club/BeitragSeite.h"
#include "club/FunktionstraegerSeiten.h"
#include "club/VereinsDatenSeite.h"
#include "club/VorstandSeite.h"
#include "core/Md5.h"
#include "core/census/BestandStorage.h"
#include "core/intranet/IntranetProtocol.h"
#include "core/intranet/LoginDocument.h"
#include "intranet/Abschluss_Schritt2.h"
#include "support/ClubSchema.h"
#include "support/ReadDenied.h"
#include "support/SqlFailureText.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditGrid.h"
#include "ui/EditIntSpin.h"
#include "ui/EditString.h"
#include "ui/HelpTopics.h"
#include "ui/UnsavedInput.h"

#include <QLayout>
#include <utility>

// The uploads in the window: sports activities and census, club data, the census close with
// its confirmation dialog, and the club document saved to a file.
class tst_Uploads : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void activitiesThenCensus();
    void refusedActivityStopsTheUpload();
    void membersWithoutAssociation_data();
    void membersWithoutAssociation();
    void nothingSentWithoutCensusOrLogin();
    void unreadableCensusSendsNothing();
    void censusRefused();
    void censusAnswerNotXml();
    void clubData();
    void clubDataWithoutEmail();
    void censusClose();
    void closeOfAClosedCensus();
    void closeStopsAtTheClubData();
    void closeRefusedOrCancelled();
    void confirmationDialog();
    void clubDocumentSaved();
    void unreadableClubDataSendsNothing_data();
    void unreadableClubDataSendsNothing();
    void unreadableCensusDataSendsNoCensus_data();
    void unreadableCensusDataSendsNoCensus();
    void everyRequestWaitsItsTime();
    void unreadableActivitiesSendNothing_data();
    void unreadableActivitiesSendNothing();
    void activitiesReadFromTheDatabaseNotThePage();
    void activityRequestFailedOrCancelled_data();
    void activityRequestFailedOrCancelled();
    void unreadableEmailCheckIsNoMissingAddress();
    void typedInputAskedFirst_data();
    void typedInputAskedFirst();
    void uploadAnswerDecidesWhatChanges_data();
    void uploadAnswerDecidesWhatChanges();
    void errorPageIsNoAnswer_data();
    void errorPageIsNoAnswer();
    void foreignBodyIsNoAnswer_data();
    void foreignBodyIsNoAnswer();
    void intranetAnswerReadWhateverItsStatus_data();
    void intranetAnswerReadWhateverItsStatus();
    void postReachesTheIntranetOnce_data();
    void postReachesTheIntranetOnce();

private:
    void confirmAll();
    void setActivities(const QStringList& names);
    void addEmail();
    QList<QByteArray> bodies(const char* path) const;
    static QByteArray readFile(const QString& name);

    std::unique_ptr<IntranetFixture> f;
};

namespace {
const QString Warnung = QStringLiteral("Zelvor/app/BE_Warnung$de-de");
const QByteArray CloseBody = "username=12345&orgid=4711&adr_check=1&vst_check=1&"
                             "gesamt_check=1&fach_check=1&aktiv_check=1";
const QString BeGesendet = QStringLiteral("BE-Daten wurden erfolgreich übertragen\r\n");
const QString VereinGesendet =
    QStringLiteral("Vereins- und Vorstands-Daten wurden erfolgreich übertragen");
const QString Zeitueberschreitung =
    QStringLiteral("Zeitüberschreitung bei der Verbindung zu 127.0.0.1");
const QString AbschlussUngewiss =
    QStringLiteral("\nOb das Intranet die Bestandserhebung abgeschlossen hat, ist nicht bekannt.");
const QString Geschlossen = QStringLiteral("Der Rechner 127.0.0.1 hat die Verbindung vorzeitig "
                                           "beendet. Bitte versuchen Sie es später noch einmal.");
// What a request that went out and got no answer of the intranet adds.
QString VielleichtErhalten(const QString& was) {
    return "\nDas Intranet hat die " + was +
           " möglicherweise erhalten. Sie können sie ohne Bedenken noch einmal senden.";
}
const QString AktivitaetenVielleicht =
    QStringLiteral("\nDas Intranet hat die Sportaktivitäten möglicherweise erhalten. Sie können "
                   "die BE-Daten ohne Bedenken noch einmal senden.");

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void tst_Uploads::init() {
    f = std::make_unique<IntranetFixture>();
    ExecSql("insert into VEREIN (ID, OP_ID, KURZNAME, NAME, idobject) values (3, 815, ?, ?, 4711)",
            {QString("TSV Mühlbach"), QString("Turnverein \"Mühlbach\"")});
    ExecSql(
        "insert into FACHVERBAND (ID, NAME, sparten_nr, idobject) values (1, 'Gesamtverein', 0, "
        "1), (5, 'Fußball', 1, 16)");
    BestandStorage::InsertBestand(3, 2026, 1, 1990, 3, 2);
    BestandStorage::InsertBestand(3, 2026, 5, 1990, 3, 2);
    WindowAccess(*f->main).VereinAuswahl().Add(3, "TSV Mühlbach");
    WindowAccess(*f->main).VereinAuswahl().SetIndex(0);
    WindowAccess(*f->main).SetAktuellesErfassungsJahr(2026);
    WindowAccess(*f->main).SeiteCPage().SetupSAktivGrid();
    // the user logged in offline earlier: the uploads log in with the stored hash
    f->main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("geheim")), "", {4711});
}

void tst_Uploads::cleanup() {
    f.reset();
}

// The club's activities of the census year as stored (the upload reads them from there).
void tst_Uploads::setActivities(const QStringList& names) {
    ExecSql("delete from SAktivitaetListe where Verein_ID = 3");
    for (const QString& name : names) {
        ExecSql("insert into SAktivitaet (NAME, sparten_nr) values (?, 1)", {name});
        ExecSql("insert into SAktivitaetListe (Verein_ID, SAktivitaet_ID, ErfassungsJahr) "
                "values (3, last_insert_rowid(), 2026)");
    }
}

void tst_Uploads::addEmail() {
    ExecSql("insert into VERBINDUNG (VerbindungStr, Verbindung_Art_ID, VerbPerson_ID, v_freigabe, "
            "IstPerson) values ('info@tsv.example', 7, 3, 'ja', 0)");
}

QList<QByteArray> tst_Uploads::bodies(const char* path) const {
    QList<QByteArray> out;
    for (const auto& r : f->sim.requests(path))
        out << r.body;
    return out;
}

// The census close's dialog is answered with every statement confirmed.
void tst_Uploads::confirmAll() {
    ModalRunner::setScript([this](QDialog& d) {
        ++f->dialogRuns;
        for (Option* box : dynamic_cast<Abschluss_Schritt2&>(d).Boxes())
            box->setChecked(true);
        return int(QDialog::Accepted);
    });
}

QByteArray tst_Uploads::readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void tst_Uploads::activitiesThenCensus() {
    setActivities({"Eltern & Kind", "Yoga"});
    f->main->Intranet().SendBeDaten();

    // one delete, one add per grid row, names as stored
    QCOMPARE(bodies(IntranetPath::Saktiv),
             (QList<QByteArray>{"aktion=akt_delete&orgid=4711",
                                "aktion=aktiv_add&orgid=4711&aktivitaet_neu=Eltern & Kind",
                                "aktion=aktiv_add&orgid=4711&aktivitaet_neu=Yoga"}));
    QCOMPARE(f->sim.club("4711").activities, (QList<QByteArray>{"Eltern & Kind", "Yoga"}));
    const QByteArray document = f->main->Intranet().GenerateBeXML();
    QCOMPARE(bodies(IntranetPath::PutBe),
             QList<QByteArray>{"username=12345&orgid=4711&httpstream=" + document});
    QCOMPARE(f->sim.club("4711").census, document);
    for (const auto& r : f->sim.requests(IntranetPath::PutBe))
        QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));

    QCOMPARE(f->prompt.shown.size(), 1);
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::InformationRich);
    QCOMPARE(f->prompt.shown[0].text, GetTopic(Warnung).text);
    QVERIFY(f->prompt.shown[0].text.contains("erfolgreich"));
    QVERIFY(f->main->Intranet().Sitzung().BeDatenGesendet());
    QCOMPARE(readFile("export_be.xml"), document);
    QCOMPARE(f->dialogRuns, 0);
}

void tst_Uploads::refusedActivityStopsTheUpload() {
    f->sim.setRefuseActivityAdd(2, "Aktivit\xe4t gesperrt");
    setActivities({"Eltern & Kind", "Judo", "Yoga"});
    f->main->Intranet().Sitzung().SetBeDatenGesendet(true);
    f->main->Intranet().SendBeDaten();
    // the third add and the census are not sent; the intranet keeps the first activity
    QCOMPARE(bodies(IntranetPath::Saktiv).size(), 3);
    QCOMPARE(bodies(IntranetPath::PutBe).size(), 0);
    QCOMPARE(f->sim.club("4711").activities, QList<QByteArray>{"Eltern & Kind"});
    QCOMPARE(f->prompt.texts(),
             (QStringList{"Aktivität gesperrt",
                          "Mindestens eine Sportaktivität muss hinzugefügt werden!\r\n"
                          "Übertragung fehlgeschlagen!"}));
    QVERIFY(!f->main->Intranet().Sitzung().BeDatenGesendet());
    QVERIFY(!QFile::exists("export_be.xml"));
}

void tst_Uploads::membersWithoutAssociation_data() {
    QTest::addColumn<bool>("ohneVerband");
    QTest::addColumn<QStringList>("activities");
    QTest::addColumn<bool>("sent");
    QTest::newRow("all in associations, no activity") << false << QStringList{} << true;
    QTest::newRow("members without association, no activity") << true << QStringList{} << false;
    QTest::newRow("members without association, one activity")
        << true << QStringList{"Yoga"} << true;
}

void tst_Uploads::membersWithoutAssociation() {
    QFETCH(bool, ohneVerband);
    QFETCH(QStringList, activities);
    QFETCH(bool, sent);
    // 1990 is assigned whole; of 1991 one woman is in no association, or none is
    BestandStorage::InsertBestand(3, 2026, 1, 1991, 2, 4);
    BestandStorage::InsertBestand(3, 2026, 5, 1991, 2, ohneVerband ? 3 : 4);
    // what the census pages last showed is not asked: the stored census decides
    WindowAccess(*f->main).BEDatenPage().Kontext().BestandJahrgangListe.clear();
    setActivities(activities);
    f->main->Intranet().SendBeDaten();
    QCOMPARE(bodies(IntranetPath::Saktiv).size(), 1 + activities.size());
    QCOMPARE(bodies(IntranetPath::PutBe).size(), sent ? 1 : 0);
    QCOMPARE(f->main->Intranet().Sitzung().BeDatenGesendet(), sent);
    if (!sent)
        QCOMPARE(f->prompt.texts(), QStringList{"Mindestens eine Sportaktivität muss hinzugefügt "
                                                "werden!\r\nÜbertragung fehlgeschlagen!"});
}

void tst_Uploads::nothingSentWithoutCensusOrLogin() {
    // no census rows for the year: nothing sent, the flag keeps its value
    WindowAccess(*f->main).SetAktuellesErfassungsJahr(2027);
    f->main->Intranet().Sitzung().SetBeDatenGesendet(true);
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->prompt.texts(), QStringList{"Keine Bestandserhebungdaten vorhanden!\r\n"
                                            "Übertragung daher nicht möglich!!!"});
    QVERIFY(f->sim.requests().isEmpty());
    QVERIFY(f->main->Intranet().Sitzung().BeDatenGesendet());
    WindowAccess(*f->main).SetAktuellesErfassungsJahr(2026);

    // stored hash outdated, dialog cancelled: nothing more, the flag keeps its value
    f->main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("alt")), "", {4711});
    f->prompt.shown.clear();
    f->cancelLogin();
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->dialogRuns, 1);
    QVERIFY(f->prompt.shown.isEmpty());
    QVERIFY(f->main->Intranet().Sitzung().BeDatenGesendet());
    QCOMPARE(bodies(IntranetPath::Saktiv).size(), 0);

    // wrong password typed: the message, the flag false
    f->typeLogin("12345", "falsch");
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->prompt.texts(),
             QStringList{"Entweder Ihre Benutzernummer oder Ihr Passwort ist falsch!!!"});
    QVERIFY(!f->main->Intranet().Sitzung().BeDatenGesendet());
    QCOMPARE(bodies(IntranetPath::Saktiv).size(), 0);
    QCOMPARE(bodies(IntranetPath::PutBe).size(), 0);
}

void tst_Uploads::unreadableCensusSendsNothing() {
    // A census that cannot be read is not taken for a missing one: the failure is shown and
    // nothing is sent.
    ExecSql("alter table BESTAND rename to B2");
    f->main->Intranet().Sitzung().SetBeDatenGesendet(true);
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->prompt.texts(),
             QStringList{NichtGelesen + "[ZelvorMain::SendBeDaten() no such table: BESTAND]"});
    QVERIFY(f->sim.requests().isEmpty());
    QVERIFY(f->main->Intranet().Sitzung().BeDatenGesendet());
    ExecSql("alter table B2 rename to BESTAND");
}

void tst_Uploads::censusRefused() {
    f->sim.setCensusClosed("4711");
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->prompt.texts(), QStringList{"Die Bestandserhebung ist bereits abgeschlossen."});
    QVERIFY(!f->main->Intranet().Sitzung().BeDatenGesendet());
    QVERIFY(f->main->Intranet().Sitzung().BeBereitsAbgeschlossen());
    QCOMPARE(readFile("export_be.xml"), f->main->Intranet().GenerateBeXML());

    // another refusal, without exception text: the fallback with the answer; flag cleared
    const QByteArray answer = "<?xml version=\"1.0\"?><antwort>Fehler<exception/></antwort>";
    f->sim.setAnswer(IntranetPath::PutBe, answer);
    f->prompt.shown.clear();
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->prompt.texts(),
             QStringList{"Fehler bei der Uebertragung: " + QString::fromLatin1(answer)});
    QVERIFY(!f->main->Intranet().Sitzung().BeBereitsAbgeschlossen());
}

void tst_Uploads::censusAnswerNotXml() {
    f->main->Intranet().Sitzung().SetBeBereitsAbgeschlossen(true);
    f->sim.setAnswer(IntranetPath::PutBe, "<html><p>Fehler<br></p></html>", 500);
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->prompt.shown.size(), 1);
    QVERIFY(f->prompt.texts()[0].startsWith("ZelvorMain::HttpSendBeDat() XML parsing error: "));
    QVERIFY(f->prompt.texts()[0].endsWith("\r\nContent: <html><p>Fehler<br></p></html>"));
    QVERIFY(!f->main->Intranet().Sitzung().BeDatenGesendet());
    QVERIFY(f->main->Intranet().Sitzung().BeBereitsAbgeschlossen()); // kept
    QVERIFY(!QFile::exists("export_be.xml"));
}

void tst_Uploads::clubData() {
    addEmail();
    f->main->Intranet().SendVereinsdaten();
    const QByteArray document = f->main->Intranet().GenerateVerXML();
    QVERIFY(document.contains("<Name>Turnverein  M\xfchlbach </Name>"));
    QCOMPARE(bodies(IntranetPath::PutVerein),
             QList<QByteArray>{"username=12345&httpstream=" + document});
    QCOMPARE(f->sim.club("4711").clubDocument, document);
    QCOMPARE(f->prompt.texts(),
             QStringList{"Vereins- und Vorstands-Daten wurden erfolgreich übertragen"});
    QVERIFY(f->main->Intranet().Sitzung().VereinsdatenGesendet());
    QCOMPARE(readFile("export_verein.xml"), document);

    // refused: the message, the copy written, the flag false
    f->sim.setAnswer(IntranetPath::PutVerein, IntranetSimulator::uploadException("Stra\xdf"
                                                                                 "e fehlt"));
    f->prompt.shown.clear();
    QFile::remove("export_verein.xml");
    f->main->Intranet().SendVereinsdaten();
    QCOMPARE(f->prompt.texts(), QStringList{"Straße fehlt"});
    QVERIFY(!f->main->Intranet().Sitzung().VereinsdatenGesendet());
    QCOMPARE(readFile("export_verein.xml"), document);
}

void tst_Uploads::clubDataWithoutEmail() {
    f->main->Intranet().Sitzung().SetVereinsdatenGesendet(true);
    for (bool answer : {true, false}) {
        f->prompt.shown.clear();
        f->prompt.answers.enqueue(answer);
        f->main->Intranet().SendVereinsdaten();
        QCOMPARE(f->prompt.shown.size(), 1);
        QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::OkCancel);
        QCOMPARE(f->prompt.shown[0].text,
                 QString("Für Ihren Verein wurde keine gültige E-Mail-Adresse gefunden.! Bitte "
                         "geben Sie eine E-Mail-Adresse Ihres Vereines ein!"));
    }
    QVERIFY(f->sim.requests().isEmpty());
    QVERIFY(f->main->Intranet().Sitzung().VereinsdatenGesendet());
}

void tst_Uploads::censusClose() {
    addEmail();
    setActivities({"Yoga"});
    // first OK with two boxes unset, then all set
    QList<QList<bool>> underlinedSeen;
    int runs = 0;
    ModalRunner::setScript([&](QDialog& d) {
        auto& dlg = dynamic_cast<Abschluss_Schritt2&>(d);
        // laid out as on the screen: the layout's caption fitting keeps the underlining
        dlg.resize(dlg.width() + runs, dlg.height());
        dlg.show();
        dlg.layout()->activate();
        QList<bool> underlined;
        for (Option* box : dlg.Boxes())
            underlined << box->font().underline();
        underlinedSeen << underlined;
        if (++runs == 1) {
            dlg.chk_verein->setChecked(true);
            dlg.chk_gesamt->setChecked(true);
            dlg.chk_angeb->setChecked(true);
        } else if (runs == 2) {
            dlg.chk_funk->setChecked(true);
        } else {
            dlg.chk_lfv->setChecked(true);
        }
        dlg.hide();
        return int(QDialog::Accepted);
    });
    f->main->Intranet().BeAbschliessen();

    QCOMPARE(runs, 3);
    QCOMPARE(underlinedSeen, (QList<QList<bool>>{{false, false, false, false, false},
                                                 {false, true, false, true, false},
                                                 {false, false, false, true, false}}));
    const QString unconfirmed =
        "Es wurden nicht alle Angaben bestätigt!\r\nBitte bestätigen Sie alle Angaben!";
    QCOMPARE(f->prompt.texts(),
             (QStringList{"BE-Daten wurden erfolgreich übertragen\r\n",
                          "Vereins- und Vorstands-Daten wurden erfolgreich übertragen", unconfirmed,
                          unconfirmed, "Bestandserhebung wurde erfolgreich abgeschlossen"}));
    QCOMPARE(bodies(IntranetPath::Abschluss), QList<QByteArray>{CloseBody});
    QVERIFY(f->sim.club("4711").closed);
    QVERIFY(!f->main->Intranet().Sitzung().ImBeAbschluss());

    // a census upload afterwards is refused as closed
    f->prompt.shown.clear();
    f->main->Intranet().SendBeDaten();
    QVERIFY(f->main->Intranet().Sitzung().BeBereitsAbgeschlossen());
    QCOMPARE(f->prompt.texts(), QStringList{"Die Bestandserhebung ist bereits abgeschlossen."});
}

void tst_Uploads::closeOfAClosedCensus() {
    addEmail();
    f->sim.setCensusClosed("4711");
    f->main->Intranet().BeAbschliessen();
    // the intranet's message and nothing more: no club upload, no dialog, no close
    QCOMPARE(f->prompt.texts(), QStringList{"Die Bestandserhebung ist bereits abgeschlossen."});
    QCOMPARE(bodies(IntranetPath::PutVerein).size(), 0);
    QCOMPARE(bodies(IntranetPath::Abschluss).size(), 0);
    QCOMPARE(f->dialogRuns, 0);
    QVERIFY(!f->main->Intranet().Sitzung().ImBeAbschluss());

    // a census that was not sent for another reason says so
    f->prompt.shown.clear();
    f->sim.setCensusClosed("4711", false);
    f->sim.setAnswer(IntranetPath::PutBe, IntranetSimulator::uploadException("Fehlerhaft"));
    f->main->Intranet().BeAbschliessen();
    QCOMPARE(f->prompt.texts(),
             (QStringList{"Fehlerhaft",
                          "BE-Daten wurden nicht übertragen!\r\nBE-Abschluß nicht möglich!"}));
}

void tst_Uploads::closeStopsAtTheClubData() {
    // no club e-mail: the question, then the close ends
    f->main->Intranet().BeAbschliessen();
    QCOMPARE(f->prompt.texts(),
             (QStringList{"BE-Daten wurden erfolgreich übertragen\r\n",
                          "Für Ihren Verein wurde keine gültige E-Mail-Adresse gefunden.! Bitte "
                          "geben Sie eine E-Mail-Adresse Ihres Vereines ein!",
                          "Vorsatnd- und Vereins-Daten wurden nicht übertragen!\r\n"
                          "BE-Abschluß nicht möglich!"}));
    QCOMPARE(bodies(IntranetPath::Abschluss).size(), 0);
    QVERIFY(!f->main->Intranet().Sitzung().ImBeAbschluss());
    // a census upload from the menu afterwards shows the topic again
    f->prompt.shown.clear();
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->prompt.shown.size(), 1);
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::InformationRich);
}

void tst_Uploads::closeRefusedOrCancelled() {
    addEmail();
    const auto confirmAll = [this](bool accept) {
        ModalRunner::setScript([this, accept](QDialog& d) {
            ++f->dialogRuns;
            for (Option* box : dynamic_cast<Abschluss_Schritt2&>(d).Boxes())
                box->setChecked(true);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    };
    // cancelled: no close request, no further box
    confirmAll(false);
    f->main->Intranet().BeAbschliessen();
    QCOMPARE(f->dialogRuns, 1);
    QCOMPARE(f->prompt.shown.size(), 2);
    QCOMPARE(bodies(IntranetPath::Abschluss).size(), 0);

    // refused with a message: it, then the failure
    confirmAll(true);
    f->sim.setAnswer(IntranetPath::Abschluss,
                     IntranetSimulator::uploadException("Frist abgelaufen"));
    f->prompt.shown.clear();
    f->main->Intranet().BeAbschliessen();
    QCOMPARE(f->prompt.texts().mid(2),
             (QStringList{"Frist abgelaufen", "BE-Abschluß fehlgeschlagen!"}));
    QCOMPARE(bodies(IntranetPath::Abschluss), QList<QByteArray>{CloseBody});

    // refused without a message: the failure only
    f->sim.setAnswer(IntranetPath::Abschluss,
                     "<?xml version=\"1.0\"?><antwort><exception></exception></antwort>");
    f->prompt.shown.clear();
    f->main->Intranet().BeAbschliessen();
    QCOMPARE(f->prompt.texts().mid(2), QStringList{"BE-Abschluß fehlgeschlagen!"});

    // not XML: no answer of the intranet; the parse error with the operation's name and that
    // whether the census was closed is not known, and no failure is claimed
    f->sim.setAnswer(IntranetPath::Abschluss, "<html><br></html>");
    f->prompt.shown.clear();
    f->main->Intranet().BeAbschliessen();
    QCOMPARE(f->prompt.shown.size(), 3);
    QVERIFY(f->prompt.texts()[2].startsWith("ZelvorMain::HttpSendAbschluss() XML parsing error: "));
    QVERIFY(f->prompt.texts()[2].endsWith("<html><br></html>" + AbschlussUngewiss));
}

void tst_Uploads::confirmationDialog() {
    Abschluss_Schritt2 dlg;
    QCOMPARE(dlg.windowTitle(), QString("Bestandserhebung Abschluß"));
    QCOMPARE(dlg.objectName(), QString("Abschluss_Schritt2"));
    QCOMPARE(dlg.dv___5->title(), QString("Hiermit bestätige ich, dass:"));
    QCOMPARE(dlg.chk_lfv->text(), QString("Zuordnung der Mitglieder zu den Landesfachverbänden "
                                          "vollständig und korrekt ist"));
    QCOMPARE(dlg.ok->text(), QString("Bestätigung"));
    QCOMPARE(dlg.cancel->text(), QString("Abbrechen"));
    QVERIFY(dlg.ok->isDefault());
    for (Option* box : dlg.Boxes())
        QVERIFY(!box->isChecked());
    QVERIFY(!dlg.AllesBestaetigt());
    QVERIFY(dlg.warnung->toPlainText().contains("Bestätigung"));
    QVERIFY(dlg.warnung->isReadOnly());
}

void tst_Uploads::clubDocumentSaved() {
    ScriptedFileChooser chooser;
    chooser.paths.enqueue(QDir::current().filePath("verein.xml"));
    f->main->Intranet().VereinsdatenXmlSpeichern();
    QCOMPARE(chooser.asked.size(), 1);
    QVERIFY(chooser.asked[0].save);
    QCOMPARE(chooser.asked[0].title, QString("Zelvor Vereinsdaten speichern"));
    QCOMPARE(chooser.asked[0].filters, QStringList{"Zelvor Dateien (*.xml)"});
    QCOMPARE(readFile("verein.xml"), f->main->Intranet().GenerateVerXML());
    QVERIFY(f->sim.requests().isEmpty());
    // cancelled: nothing written
    f->main->Intranet().VereinsdatenXmlSpeichern();
    QCOMPARE(chooser.asked.size(), 2);
    QCOMPARE(QDir::current().entryList({"*.xml"}), QStringList{"verein.xml"});
}

void tst_Uploads::unreadableClubDataSendsNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column"); // empty: every column
    QTest::newRow("club row") << "VEREIN"
                              << "KENNZEICHEN";
    QTest::newRow("bank accounts") << "BANKVERBINDUNG"
                                   << "";
    QTest::newRow("function holders") << "FUNKTION_VERBINDUNG"
                                      << "";
    QTest::newRow("board under § 26 BGB") << "VereinBGB26"
                                          << "";
}

// A part of the club document that cannot be read is not left out: the one box, and neither
// the intranet nor a file gets the document.
void tst_Uploads::unreadableClubDataSendsNothing() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    addEmail();
    ExecSql("insert into BANKVERBINDUNG (KontoNr, BankName, Verein_ID) values ('1', 'Bank', 3)");
    f->main->Intranet().Sitzung().SetVereinsdatenGesendet(true);
    ScriptedFileChooser chooser;
    chooser.paths.enqueue(QDir::current().filePath("verein.xml"));
    {
        ReadDenied denied(table, column);
        f->main->Intranet().SendVereinsdaten();
        f->main->Intranet().VereinsdatenXmlSpeichern();
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(f->prompt.texts().size(), 2);
    QVERIFY2(f->prompt.texts()[0].startsWith(NichtGelesen + "[ZelvorMain::HttpSendVerDat() "),
             qPrintable(f->prompt.texts()[0]));
    QVERIFY2(
        f->prompt.texts()[1].startsWith(NichtGelesen + "[ZelvorMain::VereinsdatenXmlSpeichern() "),
        qPrintable(f->prompt.texts()[1]));
    QVERIFY(bodies(IntranetPath::PutVerein).isEmpty());
    QVERIFY(f->sim.club("4711").clubDocument.isEmpty());
    QVERIFY(!f->main->Intranet().Sitzung().VereinsdatenGesendet());
    QVERIFY(QDir::current().entryList({"*.xml"}).isEmpty());
}

void tst_Uploads::unreadableCensusDataSendsNoCensus_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("requests"); // all requests the intranet gets (login, activities)
    // the club id before anything is sent: no request at all, not even the login
    QTest::newRow("club id") << "VEREIN"
                             << "idobject"
                             << "[ZelvorMain::SendBeDaten() " << 0;
    // an association of the census: the activities went before, the census does not
    QTest::newRow("association of the census") << "FACHVERBAND"
                                               << "idobject"
                                               << "[ZelvorMain::HttpSendBeDat() " << -1;
}

// Never a census sent under the club id 0 or with an association left blank.
void tst_Uploads::unreadableCensusDataSendsNoCensus() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, tag);
    QFETCH(int, requests);
    f->main->Intranet().Sitzung().SetBeDatenGesendet(false);
    {
        ReadDenied denied(table, column);
        f->main->Intranet().SendBeDaten();
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(f->prompt.texts().size(), 1);
    QVERIFY2(f->prompt.texts()[0].startsWith(NichtGelesen + tag), qPrintable(f->prompt.texts()[0]));
    QVERIFY(bodies(IntranetPath::PutBe).isEmpty());
    QVERIFY(f->sim.club("4711").census.isEmpty());
    if (requests >= 0)
        QCOMPARE(f->sim.requests().size(), requests);
    QVERIFY(!f->main->Intranet().Sitzung().BeDatenGesendet());
}

// Every request waits at most 120 seconds in all (a late upload is not taken for a failed one);
// the login's page and post 10 seconds.
void tst_Uploads::everyRequestWaitsItsTime() {
    QMap<QByteArray, QList<int>> waits; // "METHOD path" -> the longest wait of each exchange
    HttpClient::setExchangeObserver([&](const QByteArray& method, const QUrl& url, int ms) {
        waits[method + ' ' + url.path().toLatin1()] << ms;
    });
    addEmail();
    setActivities({"Yoga"});
    ModalRunner::setScript([](QDialog& d) {
        for (Option* box : dynamic_cast<Abschluss_Schritt2&>(d).Boxes())
            box->setChecked(true);
        return int(QDialog::Accepted);
    });
    f->main->Intranet().BeAbschliessen();
    f->main->Intranet().VereinsdatenNeuLaden();
    QVERIFY(f->sim.club("4711").closed);

    QCOMPARE(waits.keys(),
             (QList<QByteArray>{"GET /zelvor_auth.osp", "GET /zelvor_be.osp",
                                "GET /zelvor_verein.osp", "POST /zelvor_abschluss.osp",
                                "POST /zelvor_auth.osp", "POST /zelvor_put_be.osp",
                                "POST /zelvor_put_verein.osp", "POST /zelvor_saktiv.osp"}));
    for (auto it = waits.cbegin(); it != waits.cend(); ++it)
        for (int ms : *it) {
            if (it.key().endsWith(IntranetPath::Auth))
                QCOMPARE(ms, 10000);
            else
                QVERIFY2(ms > 119000 && ms <= 120000, it.key() + ' ' + QByteArray::number(ms));
        }
}

void tst_Uploads::unreadableActivitiesSendNothing_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column"); // empty: every column
    QTest::newRow("the club's list of the year") << "SAktivitaetListe"
                                                 << "";
    QTest::newRow("the activities' names") << "SAktivitaet"
                                           << "NAME";
    // whether at least one activity must be accepted
    QTest::newRow("the census's whole-club counts") << "BESTAND"
                                                    << "aktiv_frau";
}

// An activity list that cannot be read is not taken for an empty one: the intranet would delete
// the club's activities and add none. The one box, and the intranet gets no request at all.
void tst_Uploads::unreadableActivitiesSendNothing() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    setActivities({"Eltern & Kind", "Yoga"});
    f->main->Intranet().Sitzung().SetBeDatenGesendet(true);
    {
        ReadDenied denied(table, column);
        f->main->Intranet().SendBeDaten();
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(f->prompt.texts().size(), 1);
    QVERIFY2(f->prompt.texts()[0].startsWith(NichtGelesen + "[ZelvorMain::SendBeDaten() "),
             qPrintable(f->prompt.texts()[0]));
    QVERIFY(f->sim.requests().isEmpty());
    QVERIFY(f->main->Intranet().Sitzung().BeDatenGesendet()); // nothing was tried

    // readable again between the command's first reads and the activity upload's own: that one
    // fails alone, with its own box, and neither the delete nor the census goes out
    f->prompt.shown.clear();
    {
        QVERIFY(f->main->Intranet().HttpLogin("12345", md5hex(QString("geheim")), true));
        ReadDenied denied(table, column);
        QVERIFY(!f->main->Intranet().HttpSendSaktivDat());
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(f->prompt.texts().size(), 1);
    QVERIFY2(f->prompt.texts()[0].startsWith(NichtGelesen + "[ZelvorMain::HttpSendSaktivDat() "),
             qPrintable(f->prompt.texts()[0]));
    QVERIFY(bodies(IntranetPath::Saktiv).isEmpty());
    QVERIFY(bodies(IntranetPath::PutBe).isEmpty());
}

// Census page C's list was left empty by a failed read when the club was chosen: the upload
// still sends the stored activities, never the page's empty grid.
void tst_Uploads::activitiesReadFromTheDatabaseNotThePage() {
    setActivities({"Eltern & Kind", "Yoga"});
    {
        ReadDenied denied("SAktivitaetListe");
        WindowAccess(*f->main).VereinsdatenLaden();
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(WindowAccess(*f->main).SeiteCPage().Layout().SeiteCAktivitaeten->GetRowCount(), 0);
    f->prompt.shown.clear();
    f->main->Intranet().SendBeDaten();
    QCOMPARE(bodies(IntranetPath::Saktiv),
             (QList<QByteArray>{"aktion=akt_delete&orgid=4711",
                                "aktion=aktiv_add&orgid=4711&aktivitaet_neu=Eltern & Kind",
                                "aktion=aktiv_add&orgid=4711&aktivitaet_neu=Yoga"}));
    QCOMPARE(f->sim.club("4711").activities, (QList<QByteArray>{"Eltern & Kind", "Yoga"}));
    QVERIFY(f->main->Intranet().Sitzung().BeDatenGesendet());
}

void tst_Uploads::activityRequestFailedOrCancelled_data() {
    QTest::addColumn<QString>("answer"); // of the delete, or a status of the add's empty answer
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("requests"); // to the activities' address
    const QString nicht = "\nDie Bestandserhebung wurde nicht übertragen.";
    QTest::newRow("no answer in time")
        << "time-out"
        << "Die Sportaktivitäten wurden an das Intranet gesendet, seine Antwort kam aber nicht an: "
           "Zeitüberschreitung bei der Verbindung zu 127.0.0.1" +
               AktivitaetenVielleicht + nicht
        << 1;
    QTest::newRow("cancelled in the progress window")
        << "cancel"
        << "Das Senden der Sportaktivitäten wurde abgebrochen." + AktivitaetenVielleicht + nicht
        << 1;
    QTest::newRow("empty 500")
        << "500"
        << "Fehler bei der Übertragung der Sportaktivitäten: HTTP-Status 500 (leere Antwort)" +
               nicht
        << 2;
    QTest::newRow("gateway 503")
        << "503"
        << "Fehler bei der Übertragung der Sportaktivitäten: HTTP-Status 503 (leere Antwort)" +
               AktivitaetenVielleicht + nicht
        << 2;
}

// A request for the activities that failed, was cancelled or got no answer to read is said so,
// not as a club that lacks an activity; the census is not sent.
void tst_Uploads::activityRequestFailedOrCancelled() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(int, requests);
    setActivities({"Yoga"});
    if (answer == "cancel" || answer == "time-out")
        QVERIFY(f->sim.setBadDownload(IntranetPath::Saktiv,
                                      answer == "cancel" ? "slow" : "wrong-length"));
    else
        QVERIFY(f->sim.setUploadStatus("aktivitaet", answer.toInt()));
    HttpClient::setDefaultTimeout(answer == "time-out" ? 1000 : 30000);
    if (answer == "cancel")
        IntranetFixture::cancelProgressAfter(100);
    f->main->Intranet().Sitzung().SetBeDatenGesendet(true);
    f->main->Intranet().SendBeDaten();
    QCOMPARE(f->prompt.texts(), QStringList{message});
    QCOMPARE(bodies(IntranetPath::Saktiv).size(), requests); // the last one unanswered
    QVERIFY(bodies(IntranetPath::PutBe).isEmpty());
    QVERIFY(!f->main->Intranet().Sitzung().BeDatenGesendet());
}

// The e-mail checks decide whether the club document goes out: a check that cannot be read
// is the one box, not the question for a missing address, and nothing is sent.
void tst_Uploads::unreadableEmailCheckIsNoMissingAddress() {
    addEmail();
    f->main->Intranet().Sitzung().SetVereinsdatenGesendet(true);
    {
        ReadDenied denied("VERBINDUNG", "Verbindung_Art_ID");
        f->main->Intranet().SendVereinsdaten();
        QVERIFY(denied.refused() > 0);
    }
    QCOMPARE(f->prompt.shown.size(), 1);
    QCOMPARE(f->prompt.shown[0].kind, Prompt::Kind::Exclamation);
    QVERIFY2(f->prompt.texts()[0].startsWith(NichtGelesen + "[ZelvorMain::SendVereinsdaten() "),
             qPrintable(f->prompt.texts()[0]));
    QVERIFY(f->sim.requests().isEmpty());
    QVERIFY(f->main->Intranet().Sitzung().VereinsdatenGesendet());
}

// A command that sends or writes a document of stored data asks first about input typed on the
// document's pages and not stored: "Nein" sends and writes nothing and keeps the input; "Ja"
// discards it, and the stored data goes. Input on a page the document does not hold is neither
// asked about nor lost.
void tst_Uploads::typedInputAskedFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("answer"); // 1 "Ja", 0 "Nein", -1 nothing asked
    const QStringList club{"Vereinsdaten senden", "XML Vereinsdaten auslesen"};
    const QStringList census{"BE Daten senden", "XML Bestandserhebungdaten auslesen"};
    const QString close = "Bestandserhebung abschliessen";
    for (const QString& command : club + census + QStringList{close}) {
        QStringList held;
        if (!census.contains(command))
            held << "club address"
                 << "official's address";
        if (!club.contains(command))
            held << "page B counts";
        for (const QString& input : held) {
            QTest::addRow("%s, %s, Ja", qPrintable(command), qPrintable(input))
                << command << input << 1;
            QTest::addRow("%s, %s, Nein", qPrintable(command), qPrintable(input))
                << command << input << 0;
        }
        QTest::addRow("%s, nothing typed", qPrintable(command)) << command << "nothing" << -1;
        QTest::addRow("%s, fee amount", qPrintable(command)) << command << "fee amount" << -1;
    }
    QTest::addRow("Vereinsdaten senden, page B counts") << "Vereinsdaten senden"
                                                        << "page B counts" << -1;
    QTest::addRow("BE Daten senden, club address") << "BE Daten senden"
                                                   << "club address" << -1;
}

void tst_Uploads::typedInputAskedFirst() {
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(int, answer);
    addEmail();
    setActivities({"Yoga"});
    ExecSql("insert into ADRESSE (ID, AdrPerson_ID, IstPerson, Adresse_Art_ID, STRASSE, PLZ, "
            "ORT, freigabe) values (1, 3, 0, 1, 'Am Sportplatz 3', '91234', 'Mühlbach', 'ja')");
    ExecSql("insert into FUNKTION (ID, BEZEICHNUNG, Art) values (1, 'Vorsitzender', 1)");
    ExecSql("insert into PERSON (ID, NachName, VorName, MitgliedArt) values "
            "(11, 'Amt', 'Anna', 0)");
    ExecSql("insert into PERSON_VEREIN (Person_ID, Verein_ID) values (11, 3)");
    ExecSql("insert into FUNKTION_VERBINDUNG (ID, Funktion_ID, FunktionsGeber_ID, "
            "FunktionsNehmer_ID, Beginn) values (1, 1, 3, 11, '2020-01-01')");
    // The window as the start-up leaves it before the login, the club's pages loaded.
    f->main.reset();
    f->main = std::make_unique<ZelvorMain>();
    WindowAccess w(*f->main);
    w.SetSplashWaitMs(0);
    QVERIFY(w.InitWindow());
    w.VereinAuswahl().Add(3, "TSV Mühlbach");
    w.VereinAuswahl().SetIndex(0);
    w.SetAktuellesErfassungsJahr(2026);
    w.ReadGesamtVerbandID();
    w.VereinsdatenLaden();
    f->main->Intranet().LoginDokument().SaveUser("12345", md5hex(QString("geheim")), "", {4711});

    WithVereinsDatenLayout& clubPage = w.VereinsDatenPage().Layout();
    EditGrid& address = w.FunktionstraegerPages().Seite(FunktionstraegerSeite::Vorstand).Adr();
    WithSeiteBLayout& pageB = w.SeiteBPage().Layout();
    WithBeitragLayout& fee = w.BeitragPage().Layout();
    QCOMPARE(clubPage.VereinStrasseStaticText->text(), QString("Am Sportplatz 3"));
    if (input == "club address") {
        clubPage.VereinStrasseStaticText->setText("Sportplatzweg 9");
    } else if (input == "official's address") {
        QVERIFY(address.DoAppend());
        address.SetEditorValue("STRASSE", "Seeweg 1");
    } else if (input == "page B counts") {
        pageB.MannInsert->setText("2");
    } else if (input == "fee amount") {
        fee.BeitragBetrag->setText("3,00");
    }
    const auto typed = [&] {
        if (input == "club address")
            return clubPage.VereinStrasseStaticText->text() == "Sportplatzweg 9";
        if (input == "official's address")
            return address.IsEditing() &&
                   address.Get(address.GetEditRow(), "STRASSE") == "Seeweg 1";
        if (input == "page B counts")
            return pageB.MannInsert->text() == "2";
        if (input == "fee amount")
            return fee.BeitragBetrag->text() == "3,00";
        return false;
    };
    QVERIFY(input == "nothing" || typed());
    if (answer >= 0)
        f->prompt.answers.enqueue(answer == 1);
    // The close's confirmations are not given: it ends after both uploads.
    ModalRunner::setScript([](QDialog&) { return int(QDialog::Rejected); });
    ScriptedFileChooser files;
    const QString file = f->dir.file("export.xml");
    files.paths << file;

    std::function<bool()> ran;
    IntranetClient& intranet = f->main->Intranet();
    if (command == "Vereinsdaten senden") {
        intranet.SendVereinsdaten();
        ran = [&] { return bodies(IntranetPath::PutVerein).size() == 1; };
    } else if (command == "BE Daten senden") {
        intranet.SendBeDaten();
        ran = [&] { return bodies(IntranetPath::PutBe).size() == 1; };
    } else if (command == "Bestandserhebung abschliessen") {
        intranet.BeAbschliessen();
        ran = [&] {
            return bodies(IntranetPath::PutBe).size() == 1 &&
                   bodies(IntranetPath::PutVerein).size() == 1;
        };
    } else if (command == "XML Vereinsdaten auslesen") {
        intranet.VereinsdatenXmlSpeichern();
        ran = [&] { return QFile::exists(file); };
    } else if (command == "XML Bestandserhebungdaten auslesen") {
        intranet.BeXmlSpeichern();
        ran = [&] { return QFile::exists(file); };
    } else {
        QFAIL("unknown command");
    }

    const QStringList texts = f->prompt.texts();
    const QString question = UnsavedInput::Question();
    QCOMPARE(texts.count(question), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(texts.value(0), question);
    QCOMPARE(ran(), answer != 0);
    if (answer == 0) {
        // Nothing sent, not even the login; no file chosen or written.
        QVERIFY(f->sim.requests().isEmpty());
        QVERIFY(files.asked.isEmpty());
        QCOMPARE(texts, QStringList{question});
    }
    if (input != "nothing")
        QCOMPARE(typed(), answer != 1);
    // What was sent or written is the stored data; nothing typed was stored.
    if (ran() && command.contains("Vereinsdaten")) {
        const QByteArray sent =
            command.startsWith("XML") ? readFile(file) : readFile("export_verein.xml");
        QVERIFY(sent.contains("Am Sportplatz 3"));
        QVERIFY(!sent.contains("Sportplatzweg 9"));
    }
    QCOMPARE(QueryValue("select group_concat(STRASSE) from ADRESSE"), QString("Am Sportplatz 3"));
}

void tst_Uploads::uploadAnswerDecidesWhatChanges_data() {
    QTest::addColumn<QString>("kind");   // the upload: "be", "verein" or "abschluss"
    QTest::addColumn<QString>("answer"); // a status with an empty body, "cancel", "time-out", "Ok"
    QTest::addColumn<QStringList>("messages");
    const QString abschlussFehlt =
        "Der Abschluss der Bestandserhebung wurde an das Intranet gesendet, seine Antwort kam aber "
        "nicht an: ";
    const QString abschlussUnbestaetigt =
        "Das Intranet hat den Abschluss der Bestandserhebung nicht bestätigt: ";
    // The two document uploads: taken by the intranet, its answer lost behind a gateway, a cancel
    // or a time-out after sending; an error of the intranet without a word says its status.
    for (const auto& [kind, was] : {std::pair{QString("be"), QString("Bestandsdaten")},
                                    std::pair{QString("verein"), QString("Vereinsdaten")}}) {
        const QString name = kind == "be" ? "census upload" : "club upload";
        QTest::addRow("%s, empty 500", qPrintable(name))
            << kind << "500"
            << QStringList{"Fehler bei der Uebertragung: HTTP-Status 500 (leere Antwort)"};
        QTest::addRow("%s, gateway 502", qPrintable(name))
            << kind << "502"
            << QStringList{"Fehler bei der Uebertragung: HTTP-Status 502 (leere Antwort)" +
                           VielleichtErhalten(was)};
        QTest::addRow("%s, cancelled after sending", qPrintable(name))
            << kind << "cancel"
            << QStringList{"Das Senden der " + was + " wurde abgebrochen." +
                           VielleichtErhalten(was)};
        QTest::addRow("%s, timed out after sending", qPrintable(name))
            << kind << "time-out"
            << QStringList{"Die " + was +
                           " wurden an das Intranet gesendet, seine Antwort kam aber nicht an: " +
                           Zeitueberschreitung + VielleichtErhalten(was)};
        QTest::addRow("%s, accepted", qPrintable(name))
            << kind << "Ok" << QStringList{kind == "be" ? GetTopic(Warnung).text : VereinGesendet};
    }
    // The close: only the intranet's word tells that it closed the census.
    const QStringList uploads{BeGesendet, VereinGesendet};
    QTest::newRow("census close, empty 500")
        << "abschluss"
        << "500"
        << uploads + QStringList{abschlussUnbestaetigt + "HTTP-Status 500 (leere Antwort)" +
                                 AbschlussUngewiss};
    QTest::newRow("census close, gateway 502")
        << "abschluss"
        << "502"
        << uploads + QStringList{abschlussUnbestaetigt + "HTTP-Status 502 (leere Antwort)" +
                                 AbschlussUngewiss};
    QTest::newRow("census close, cancelled after sending")
        << "abschluss"
        << "cancel"
        << uploads + QStringList{"Das Senden des Abschlusses der Bestandserhebung wurde "
                                 "abgebrochen." +
                                 AbschlussUngewiss};
    QTest::newRow("census close, timed out after sending")
        << "abschluss"
        << "time-out"
        << uploads + QStringList{abschlussFehlt + Zeitueberschreitung + AbschlussUngewiss};
    QTest::newRow("census close, accepted")
        << "abschluss"
        << "Ok" << uploads + QStringList{"Bestandserhebung wurde erfolgreich abgeschlossen"};
}

// Only an answer of the intranet is read: an upload without one (cancelled or timed out after
// it was sent, an empty answer, a gateway's error) says why and, where the intranet may have
// taken it, that it may have; the copy of the last document sent and what the intranet last
// said (the census closed already) stay, the uploads are not known to be accepted, and a close
// says nothing more. An accepted upload writes its copy and is known to be accepted.
void tst_Uploads::uploadAnswerDecidesWhatChanges() {
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    addEmail();
    setActivities({"Yoga"});
    confirmAll();
    writeFile("export_be.xml", "alt");
    writeFile("export_verein.xml", "alt");
    if (answer == "cancel") {
        QVERIFY(f->sim.setUploadDelay(kind, 5000));
        IntranetFixture::cancelProgressAfter(100);
    } else if (answer == "time-out") {
        QVERIFY(f->sim.setUploadDelay(kind, 3000));
        HttpClient::setDefaultTimeout(1000);
    } else if (answer != "Ok") {
        QVERIFY(f->sim.setUploadStatus(kind, answer.toInt()));
    }
    IntranetSitzung& s = f->main->Intranet().Sitzung();
    s.SetBeBereitsAbgeschlossen(true);
    s.SetBeDatenGesendet(true);
    s.SetVereinsdatenGesendet(true);
    if (kind == "be")
        f->main->Intranet().SendBeDaten();
    else if (kind == "verein")
        f->main->Intranet().SendVereinsdaten();
    else
        f->main->Intranet().BeAbschliessen();

    QCOMPARE(f->prompt.texts(), messages);
    QCOMPARE(f->sim.requests(IntranetPath::Abschluss).size(), kind == "abschluss" ? 1 : 0);
    const bool ok = answer == "Ok";
    const IntranetSimulator::Club club = f->sim.club("4711");
    if (kind == "be") {
        QVERIFY(!club.census.isEmpty()); // the intranet took it, whatever the program heard
        QCOMPARE(readFile("export_be.xml"),
                 ok ? f->main->Intranet().GenerateBeXML() : QByteArray("alt"));
        QVERIFY(s.BeBereitsAbgeschlossen()); // no refusal was read
        QCOMPARE(s.BeDatenGesendet(), ok);
    }
    if (kind == "verein") {
        QVERIFY(!club.clubDocument.isEmpty());
        QCOMPARE(readFile("export_verein.xml"),
                 ok ? f->main->Intranet().GenerateVerXML() : QByteArray("alt"));
        QCOMPARE(s.VereinsdatenGesendet(), ok);
    }
    if (kind == "abschluss") {
        // the two uploads of the close were accepted and copied; the close was taken
        QVERIFY(club.closed);
        QCOMPARE(readFile("export_be.xml"), f->main->Intranet().GenerateBeXML());
        QCOMPARE(readFile("export_verein.xml"), f->main->Intranet().GenerateVerXML());
        QVERIFY(s.BeDatenGesendet());
        QVERIFY(s.VereinsdatenGesendet());
        QVERIFY(!s.BeBereitsAbgeschlossen());
    }
}

void tst_Uploads::errorPageIsNoAnswer_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("before"); // the boxes before the page's
    QTest::addColumn<QString>("parseError");
    QTest::addColumn<QString>("after"); // what follows the page in its box
    QTest::newRow("census upload, 502 page of a gateway")
        << "be" << 502 << QStringList()
        << "ZelvorMain::HttpSendBeDat() XML parsing error: " << VielleichtErhalten("Bestandsdaten");
    QTest::newRow("club upload, 504 page of a gateway")
        << "verein" << 504 << QStringList()
        << "ZelvorMain::HttpSendVerDat() XML parsing error: " << VielleichtErhalten("Vereinsdaten");
    QTest::newRow("census close, 500 page")
        << "abschluss" << 500 << QStringList{BeGesendet, VereinGesendet}
        << "ZelvorMain::HttpSendAbschluss() XML parsing error: " << AbschlussUngewiss;
}

// An error page that is not XML, from a gateway (or any error page of the close), is said with
// the page and that the intranet may have taken the request; it is no answer of the intranet:
// the copies and flags stay, and nothing follows the box.
void tst_Uploads::errorPageIsNoAnswer() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QStringList, before);
    QFETCH(QString, parseError);
    QFETCH(QString, after);
    addEmail();
    setActivities({"Yoga"});
    confirmAll();
    writeFile("export_be.xml", "alt");
    writeFile("export_verein.xml", "alt");
    const QByteArray page = "<html><body><h1>Fehler</h1><hr></body></html>";
    const QByteArray path = kind == "be"       ? IntranetPath::PutBe
                            : kind == "verein" ? IntranetPath::PutVerein
                                               : IntranetPath::Abschluss;
    f->sim.setAnswer(path, page, status);
    IntranetSitzung& s = f->main->Intranet().Sitzung();
    s.SetBeBereitsAbgeschlossen(true);
    if (kind == "be")
        f->main->Intranet().SendBeDaten();
    else if (kind == "verein")
        f->main->Intranet().SendVereinsdaten();
    else
        f->main->Intranet().BeAbschliessen();

    const QStringList texts = f->prompt.texts();
    QCOMPARE(texts.size(), before.size() + 1);
    QCOMPARE(texts.mid(0, before.size()), before);
    QVERIFY2(texts.last().startsWith(parseError), qPrintable(texts.last()));
    QVERIFY2(texts.last().endsWith("\r\nContent: " + QString::fromLatin1(page) + after),
             qPrintable(texts.last()));
    if (kind != "abschluss") {
        QCOMPARE(readFile("export_be.xml"), QByteArray("alt"));
        QCOMPARE(readFile("export_verein.xml"), QByteArray("alt"));
        QVERIFY(s.BeBereitsAbgeschlossen());
    }
}

void tst_Uploads::foreignBodyIsNoAnswer_data() {
    QTest::addColumn<QString>("kind"); // the request that gets the body
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("page"); // a page of the simulator's, "" an empty body
    for (const QString& kind : IntranetSimulator::uploadKinds())
        for (const int status : {502, 200, 500})
            for (const QString& page : IntranetSimulator::errorPageKinds() + QStringList{""})
                QTest::addRow("%s, %d, %s", qPrintable(kind), status,
                              page.isEmpty() ? "empty" : qPrintable(page))
                    << kind << status << page;
}

// A body that is not an answer of the intranet's shape ("Ok", or an exception element), from a
// gateway or a web server in front of the intranet, well-formed or not, whatever its status, is
// no answer: its box says so whole (with the page, and where the intranet may have taken the
// request, that it may have), the copies and what the intranet last said stay, the upload is
// not known to be accepted, and no box follows that reads it as the intranet's refusal.
void tst_Uploads::foreignBodyIsNoAnswer() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, page);
    addEmail();
    setActivities({"Yoga"});
    confirmAll();
    writeFile("export_be.xml", "alt");
    writeFile("export_verein.xml", "alt");
    QVERIFY(f->sim.setUploadStatus(kind, status, page));
    IntranetSitzung& s = f->main->Intranet().Sitzung();
    s.SetBeBereitsAbgeschlossen(true);
    s.SetBeDatenGesendet(true);
    s.SetVereinsdatenGesendet(true);
    if (kind == "aktivitaet" || kind == "be")
        f->main->Intranet().SendBeDaten();
    else if (kind == "verein")
        f->main->Intranet().SendVereinsdaten();
    else
        f->main->Intranet().BeAbschliessen();

    const bool gateway = status == 502;
    const QByteArray body = IntranetSimulator::errorPage(page, status);
    QString tag, leer, after;
    QStringList before; // the boxes of the steps before
    if (kind == "aktivitaet") {
        tag = "HttpSendSaktivDat";
        leer = "Fehler bei der Übertragung der Sportaktivitäten: ";
        after = (gateway ? AktivitaetenVielleicht : QString()) +
                "\nDie Bestandserhebung wurde nicht übertragen.";
    } else if (kind == "be" || kind == "verein") {
        tag = kind == "be" ? "HttpSendBeDat" : "HttpSendVerDat";
        leer = "Fehler bei der Uebertragung: ";
        after = gateway ? VielleichtErhalten(kind == "be" ? "Bestandsdaten" : "Vereinsdaten")
                        : QString();
    } else {
        tag = "HttpSendAbschluss";
        leer = "Das Intranet hat den Abschluss der Bestandserhebung nicht bestätigt: ";
        after = AbschlussUngewiss; // whatever the status
        before = QStringList{BeGesendet, VereinGesendet};
    }
    const QStringList texts = f->prompt.texts();
    QCOMPARE(texts.size(), before.size() + 1);
    QCOMPARE(texts.mid(0, before.size()), before);
    const QString parseError = "ZelvorMain::" + tag + "() XML parsing error: ";
    if (body.isEmpty())
        QCOMPARE(texts.last(),
                 leer + QStringLiteral("HTTP-Status %1 (leere Antwort)").arg(status) + after);
    else if (page == "html" || page == "xhtml") // well-formed
        QCOMPARE(texts.last(), parseError +
                                   "Die Antwort hat nicht die Form einer Antwort des Intranets: "
                                   "Sie meldet weder einen Erfolg noch einen Fehler des "
                                   "Intranets.\r\nContent: " +
                                   QString::fromLatin1(body) + after);
    else {
        QVERIFY2(texts.last().startsWith(parseError), qPrintable(texts.last()));
        QVERIFY2(texts.last().endsWith("\r\nContent: " + QString::fromLatin1(body) + after),
                 qPrintable(texts.last()));
        QVERIFY(texts.last().size() > parseError.size() + 11 + body.size() + after.size());
    }
    QCOMPARE(f->prompt.shown.last().kind, Prompt::Kind::Exclamation);

    // the intranet took the request; the program read no answer of it
    const IntranetSimulator::Club club = f->sim.club("4711");
    QCOMPARE(readFile("export_verein.xml"),
             kind == "abschluss" ? f->main->Intranet().GenerateVerXML() : QByteArray("alt"));
    if (kind == "aktivitaet") {
        QCOMPARE(club.activities, QList<QByteArray>{"Yoga"});
        QVERIFY(bodies(IntranetPath::PutBe).isEmpty());
    }
    if (kind == "be")
        QVERIFY(!club.census.isEmpty());
    if (kind == "verein")
        QVERIFY(!club.clubDocument.isEmpty());
    if (kind == "abschluss") {
        QVERIFY(club.closed);
        QCOMPARE(readFile("export_be.xml"), f->main->Intranet().GenerateBeXML());
        QVERIFY(!s.BeBereitsAbgeschlossen());
    } else {
        QCOMPARE(readFile("export_be.xml"), QByteArray("alt"));
        QVERIFY(s.BeBereitsAbgeschlossen());
    }
    QCOMPARE(s.VereinsdatenGesendet(), kind != "verein");
    QCOMPARE(s.BeDatenGesendet(), kind == "verein" || kind == "abschluss");
}

void tst_Uploads::intranetAnswerReadWhateverItsStatus_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("messages");
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    const QByteArray closed =
        decl + "<antwort><exception>Die Bestandserhebung ist bereits abgeschlossen.</exception>"
               "</antwort>";
    QTest::newRow("census refused, 502")
        << "be" << 502 << closed << QStringList{"Die Bestandserhebung ist bereits abgeschlossen."};
    QTest::newRow("census accepted, 500")
        << "be" << 500 << QByteArray(decl + "<antwort>Ok</antwort>")
        << QStringList{GetTopic(Warnung).text};
    QTest::newRow("club data refused, 504")
        << "verein" << 504
        << QByteArray(decl + "<antwort><exception>Gesperrt</exception></antwort>")
        << QStringList{"Gesperrt"};
    QTest::newRow("activity refused, 503")
        << "aktivitaet" << 503
        << QByteArray(decl + "<antwort><exception>Unbekannt</exception></antwort>")
        << QStringList{"Unbekannt", "Mindestens eine Sportaktivität muss hinzugefügt werden!\r\n"
                                    "Übertragung fehlgeschlagen!"};
    QTest::newRow("close refused, 502")
        << "abschluss" << 502 << closed
        << QStringList{BeGesendet, VereinGesendet,
                       "Die Bestandserhebung ist bereits abgeschlossen.",
                       "BE-Abschluß fehlgeschlagen!"};
    QTest::newRow("close confirmed, 500")
        << "abschluss" << 500 << QByteArray("<a><Ok/></a>")
        << QStringList{BeGesendet, VereinGesendet,
                       "Bestandserhebung wurde erfolgreich abgeschlossen"};
}

// An answer of the intranet's shape is its word whatever the status that comes with it: an
// accepted upload is accepted, a refusal is said with the intranet's text and writes the copy.
void tst_Uploads::intranetAnswerReadWhateverItsStatus() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, messages);
    addEmail();
    setActivities({"Yoga"});
    confirmAll();
    const QByteArray path = kind == "be"          ? IntranetPath::PutBe
                            : kind == "verein"    ? IntranetPath::PutVerein
                            : kind == "abschluss" ? IntranetPath::Abschluss
                                                  : IntranetPath::Saktiv;
    f->sim.setAnswer(path, answer, status);
    IntranetSitzung& s = f->main->Intranet().Sitzung();
    if (kind == "aktivitaet" || kind == "be")
        f->main->Intranet().SendBeDaten();
    else if (kind == "verein")
        f->main->Intranet().SendVereinsdaten();
    else
        f->main->Intranet().BeAbschliessen();
    QCOMPARE(f->prompt.texts(), messages);
    if (kind == "be") {
        QCOMPARE(readFile("export_be.xml"), f->main->Intranet().GenerateBeXML());
        QCOMPARE(s.BeBereitsAbgeschlossen(), answer.contains("abgeschlossen"));
        QCOMPARE(s.BeDatenGesendet(), answer.contains("Ok"));
    }
    if (kind == "verein")
        QCOMPARE(readFile("export_verein.xml"), f->main->Intranet().GenerateVerXML());
}

void tst_Uploads::postReachesTheIntranetOnce_data() {
    QTest::addColumn<QString>("kind"); // the POST whose connection closes without an answer
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("posts"); // requests to that path
    QTest::addColumn<QStringList>("messages");
    const QString nichtUebertragen =
        "BE-Daten wurden nicht übertragen!\r\nBE-Abschluß nicht möglich!";
    QTest::newRow("activity add") << "aktivitaet" << QByteArray(IntranetPath::Saktiv)
                                  << 2 // the delete and the add
                                  << QStringList{
                                         "Die Sportaktivitäten wurden an das Intranet gesendet, "
                                         "seine Antwort kam aber nicht an: " +
                                             Geschlossen + AktivitaetenVielleicht +
                                             "\nDie Bestandserhebung wurde nicht übertragen.",
                                         nichtUebertragen};
    QTest::newRow("census upload")
        << "be" << QByteArray(IntranetPath::PutBe) << 1
        << QStringList{"Die Bestandsdaten wurden an das Intranet gesendet, seine Antwort kam aber "
                       "nicht an: " +
                           Geschlossen + VielleichtErhalten("Bestandsdaten"),
                       nichtUebertragen};
    QTest::newRow("club upload") << "verein" << QByteArray(IntranetPath::PutVerein) << 1
                                 << QStringList{
                                        BeGesendet,
                                        "Die Vereinsdaten wurden an das Intranet gesendet, seine "
                                        "Antwort kam aber nicht an: " +
                                            Geschlossen + VielleichtErhalten("Vereinsdaten"),
                                        "Vorsatnd- und Vereins-Daten wurden nicht übertragen!\r\n"
                                        "BE-Abschluß nicht möglich!"};
    QTest::newRow("census close")
        << "abschluss" << QByteArray(IntranetPath::Abschluss) << 1
        << QStringList{BeGesendet, VereinGesendet,
                       "Der Abschluss der Bestandserhebung wurde an das Intranet gesendet, seine "
                       "Antwort kam aber nicht an: " +
                           Geschlossen + AbschlussUngewiss};
}

// A POST whose connection the intranet closes without an answer (a kept-alive connection that
// it ends as the request arrives) is not sent again behind the user's back: the intranet gets
// it once, and the command says that it failed and why, never that it succeeded.
void tst_Uploads::postReachesTheIntranetOnce() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, path);
    QFETCH(int, posts);
    QFETCH(QStringList, messages);
    addEmail();
    setActivities({"Aikido"});
    confirmAll();
    QVERIFY(f->sim.setDropPost(kind));
    f->main->Intranet().BeAbschliessen();

    QCOMPARE(f->prompt.texts(), messages);
    QCOMPARE(f->sim.requests(path).size(), posts);
    QVERIFY(!f->sim.club("4711").closed);
    if (kind == "aktivitaet")
        QVERIFY(f->sim.club("4711").activities.isEmpty());
    if (kind == "be") {
        QVERIFY(f->sim.club("4711").census.isEmpty());
        QVERIFY(!QFile::exists("export_be.xml"));
    }
    if (kind == "verein") {
        QVERIFY(f->sim.club("4711").clubDocument.isEmpty());
        QVERIFY(!QFile::exists("export_verein.xml"));
    }
}

QTEST_MAIN(tst_Uploads)
#include "tst_Uploads.moc"
