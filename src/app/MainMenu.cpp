#include "app/AboutDlg.h"
#include "app/ErfassungsjahrDlg.h"
#include "app/SysInfoDlg.h"
#include "app/ZelvorMain.h"
#include "census/BeZusammenfassungSeite.h"
#include "db/BackupDatabase.h"
#include "import/ImportDriver.h"
#include "intranet/IntranetClient.h"
#include "ui/ModalRunner.h"
#include "ui/Prompt.h"
#include "ui/Report.h"
#include "ui/ReportWindow.h"
#include "ui/SqlFailure.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>

namespace {
// One menu item: a text, a handler of the window or of a class it owns and, where the item has
// them, a key and a help text.
template <class Owner>
QAction* item(QMenu& bar, const QString& text, Owner* owner, void (Owner::*handler)(),
              const QKeySequence& key = {}, const QString& help = {}) {
    QAction* a = bar.addAction(text);
    QObject::connect(a, &QAction::triggered, &bar, [owner, handler] { (owner->*handler)(); });
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (!help.isEmpty())
        a->setStatusTip(help);
    return a;
}
} // namespace

// Each menu and each item carries its key for the keyboard (the underlined letter, one per
// menu): Alt with the menu's letter opens it, the item's letter then runs the item.
void ZelvorMain::MainMenu(QMenuBar& bar) {
    DateiMenu(*bar.addMenu(QStringLiteral("&Datei")));
    ImportExportMenu(*bar.addMenu(QStringLiteral("&Import-Export")));
    HilfeMenu(*bar.addMenu(QStringLiteral("&Hilfe")));
}

void ZelvorMain::DateiMenu(QMenu& bar) {
    item(bar, "BE &drucken", this, &ZelvorMain::PrintBE, QKeySequence(Qt::CTRL | Qt::Key_P),
         "Bestandserhebungsdaten drucken");
    bar.addSeparator();
    item(bar, "BE Daten dem KVQ &senden", &Intranet(), &IntranetClient::SendBeDaten);
    item(bar, "&Vereinsdaten dem KVQ senden", &Intranet(), &IntranetClient::SendVereinsdaten);
    item(bar, "Bestandserhebung &abschliessen", &Intranet(), &IntranetClient::BeAbschliessen);
    bar.addSeparator();
    item(bar, "Vereinsdaten vom KVQ neu &Laden", this, &ZelvorMain::VereinsdatenNeuLaden);
    bar.addSeparator();
    item(bar, "&Erfassungsjahr setzen", this, &ZelvorMain::SetErfassungsjahr);
    bar.addSeparator();
    item(bar, "&Beenden", this, &ZelvorMain::Beenden);
}

void ZelvorMain::ImportExportMenu(QMenu& bar) {
    ImportDriver* d = importe.get();
    item(bar, "Mitgliederdaten aus einer &Excel-Datei einlesen", d, &ImportDriver::ExcelImport);
    item(bar, "Mitgliederdaten aus einer &OpenOffice-Datei einlesen", d,
         &ImportDriver::OpenOfficeImport);
    item(bar, "Mitgliederdaten aus einer &csv-Datei einlesen", d, &ImportDriver::CsvImport);
    bar.addSeparator();
    item(bar, "XML &Personendaten einlesen", d, &ImportDriver::PersonenXmlImportMenu);
    item(bar, "XML &Bestandsdaten einlesen", d, &ImportDriver::BestandslisteImport);
    item(bar, "DOSB &Vorstandsdatendaten einlesen", d, &ImportDriver::DosbVorstandImport);
    item(bar, "&DOSB Bestandserhebungsdaten einlesen", d, &ImportDriver::DosbBestandImport);
    bar.addSeparator();
    item(bar, "XML Bestandserhebungdaten &auslesen", &Intranet(), &IntranetClient::BeXmlSpeichern);
    item(bar, "&XML Vereinsdaten auslesen", &Intranet(), &IntranetClient::VereinsdatenXmlSpeichern);
}

void ZelvorMain::HilfeMenu(QMenu& bar) {
    item(bar, "Über &Zelvor", this, &ZelvorMain::ShowAbout, QKeySequence(Qt::Key_F1),
         "Hilfeseiten anzeigen");
    bar.addSeparator();
    item(bar, "&Systeminfo", this, &ZelvorMain::ShowSysInfo, QKeySequence(Qt::CTRL | Qt::Key_Y),
         "Systeminformationen anzeigen");
}

void ZelvorMain::PrintBE() {
    // The census report as built for printing (not what the summary page shows at the
    // moment), paged with "Seite N" at the top of every page.
    Report report;
    report.Header(QStringLiteral("Seite $$P"), 150);
    report.Put(*beZusammenfassung->BestandReport());
    ReportWindow preview(report, QStringLiteral("Report"), this);
    ModalRunner::Run(preview);
}

void ZelvorMain::SetErfassungsjahr() {
    // Every page is read again after the dialog, however it was closed.
    if (!UngespeichertesVerwerfen())
        return;
    ErfassungsjahrDlg dlg(this);
    if (!dlg.Gelesen())
        return; // the dialog has shown the failure; the year in force stays
    ModalRunner::Run(dlg);
    // Whatever happened in the dialog, the year in force is read again.
    int jahr = 0;
    if (!TrySql(QStringLiteral("[ZelvorMain::SetErfassungsjahr()"),
                [&] { jahr = dlg.GetErfassungsJahr(); }))
        return; // the year in force stays
    SetAktuellesErfassungsJahr(jahr);
    VereinsdatenLaden();
}

void ZelvorMain::Beenden() {
    if (!UngespeichertesVerwerfen())
        return;
    // A failed copy does not keep the program from ending, but the user learns of it, and
    // whether a backup of an earlier run is there; a damaged database is not copied over it.
    QString reason;
    const BackupResult backup = BackupDatabase(&reason);
    const QString frueher =
        FruehereSicherungVorhanden()
            ? QStringLiteral("Die bisherige Sicherung Zelvor.bak wurde behalten.")
            : QStringLiteral("Eine frühere Sicherung Zelvor.bak gibt es nicht.");
    if (backup == BackupResult::Damaged)
        Prompt::Exclamation(QStringLiteral("Die Datenbank Zelvor.db3 ist beschädigt und wurde "
                                           "nicht gesichert. ") +
                            frueher);
    else if (backup == BackupResult::Locked)
        Prompt::Exclamation(
            QStringLiteral("Die Datenbank Zelvor.db3 wird gerade von einem anderen Programm "
                           "benutzt: Die Sicherung Zelvor.bak konnte nicht geschrieben "
                           "werden. ") +
            frueher);
    else if (backup == BackupResult::Failed)
        Prompt::Exclamation(
            QStringLiteral("Die Sicherung Zelvor.bak konnte nicht geschrieben werden: ") + reason +
            ". " + frueher);
    QCoreApplication::exit(BeendenCode);
}

void ZelvorMain::ShowAbout() {
    AboutDlg::ShowAbout(this);
}

void ZelvorMain::ShowSysInfo() {
    SysInfoDlg::ShowSysInfo(this);
}
