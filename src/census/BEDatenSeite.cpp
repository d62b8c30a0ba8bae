#include "census/BEDatenSeite.h"

#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteBLayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "census/BeSeiteA.h"
#include "census/BeSeiteB.h"
#include "census/BeSeiteC.h"
#include "census/BeZusammenfassungSeite.h"
#include "core/census/BestandNeuBerechnung.h"
#include "core/census/BestandRechnung.h"
#include "core/census/BestandStorage.h"
#include "core/census/Mitglieder.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressDialog.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"
#include "ui/VereinAusgewaehlt.h"

#include <QElapsedTimer>
#include <memory>
#include <optional>

namespace {
// Marks a census run for its duration.
class Lauf {
public:
    explicit Lauf(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Lauf() { m_flag = false; }
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;

private:
    bool& m_flag;
};

// The progress window's bar after each step, repainted at most every 25 ms and after the last
// step: a long run moves the bar steadily, a short one is not slowed down by painting it.
BestandFortschritt fortschrittIn(WithProgressDialog& dlg) {
    auto seit = std::make_shared<QElapsedTimer>();
    seit->start();
    return [&dlg, seit](qint64 pos, qint64 total) {
        if (pos == total || seit->elapsed() >= 25) {
            dlg.Step(pos, total);
            seit->restart();
        }
    };
}

} // namespace

BEDatenSeite::BEDatenSeite(QWidget* window, BeKontext k, Mitgliederseiten m)
    : kontext(std::move(k)), mitgliederSeiten(std::move(m)), layout(new WithBEDatenLayout(window)) {
    layout->hide();
}

void BEDatenSeite::Unterseiten(BeSeiteA& a, BeSeiteB& b, BeSeiteC& c, BeZusammenfassungSeite& z) {
    seiteA = &a;
    seiteB = &b;
    seiteC = &c;
    zusammenfassung = &z;
}

void BEDatenSeite::Setup() {
    QObject::connect(layout->BeDelBtn, &Button::action, layout, [this] { RemoveBE(); });
    QObject::connect(layout->BeVorjahrBtn, &Button::action, layout, [this] { CopyVorjahr(); });
}

void BEDatenSeite::ClearBestand() {
    zaehlung.clear();
    BestandStorage::ClearBestand(kontext.verein(), kontext.jahr());
}

UnsavedInput::Areas BEDatenSeite::Bereiche() const {
    return {layout, &seiteA->Layout(), &seiteB->Layout(), &seiteC->Layout()};
}

bool BEDatenSeite::BestandAufgebenFragen(Aufgabe aufgabe, const QString& tag) {
    const int verein = kontext.verein();
    const int jahr = kontext.jahr();
    bool gespeichert = false;
    if (!TrySql(tag, [&] { gespeichert = BestandStorage::HatBestand(verein, jahr); }))
        return false;
    if (!gespeichert)
        return true;
    const QString name = kontext.vereinsName ? kontext.vereinsName() : QString();
    const QString bestand =
        QStringLiteral("Die Bestandserhebung %1 des Vereins %2").arg(jahr).arg(name);
    switch (aufgabe) {
    case Aufgabe::Loeschen:
        return Prompt::YesNo(bestand + QStringLiteral(" wird komplett gelöscht: alle Jahrgänge, "
                                                      "für den Gesamtverein und für jeden "
                                                      "Landesfachverband.\nSoll sie gelöscht "
                                                      "werden?"));
    case Aufgabe::Vorjahr:
        return Prompt::YesNo(bestand + QStringLiteral(" wird durch die Bestandserhebung des "
                                                      "Vorjahres %1 ersetzt. Die gespeicherten "
                                                      "Zahlen von %2 gehen verloren.\nSoll sie "
                                                      "ersetzt werden?")
                                           .arg(jahr - 1)
                                           .arg(jahr));
    case Aufgabe::Berechnen:
        return Prompt::YesNo(bestand + QStringLiteral(" wird aus der Mitgliederliste neu "
                                                      "berechnet. Die gespeicherten Zahlen von "
                                                      "%1 gehen verloren, auch die von Hand "
                                                      "eingegebenen.\nSoll sie ersetzt werden?")
                                           .arg(jahr));
    }
    return false;
}

void BEDatenSeite::RemoveBE() {
    if (!VereinAusgewaehlt(kontext.gewaehlt()))
        return;
    const QString tag = QStringLiteral("[ZelvorMain::RemoveBE()");
    // The question first: "Nein" leaves typed input alone as well.
    if (!BestandAufgebenFragen(Aufgabe::Loeschen, tag) ||
        !UnsavedInput::MayGoOn(kontext.eingabenVerwerfen, Bereiche()))
        return;
    const bool ok =
        TrySql(tag, [&] { BestandStorage::ClearBestand(kontext.verein(), kontext.jahr()); });
    if (ok)
        LoadBestand();
}

void BEDatenSeite::LoadBestand() {
    seiteA->Leeren();
    seiteB->Leeren();
    kontext.BestandJahrgangListe.clear();
    layout->ErfassungsJahrLabel->setText(QString::number(kontext.jahr()));

    BestandSeiteA seite;
    TrySql("[ZelvorMain::LoadBestand()",
           [&] { seite = BestandStorage::SeiteALesen(kontext.verein(), kontext.jahr()); });
    kontext.BestandJahrgangListe = seite.jahrgaenge;
    seiteA->Zeigen(seite);
    seiteB->GesamtZeigen(seite.jahrgaenge);
    if (!seite.jahrgaenge.isEmpty()) {
        // As a user's choice: the birth-year editor and page B follow the first birth year.
        seiteA->ErsteZeile();
        seiteB->ErsteZeile();
    }
    seiteC->BestandCost();
    zusammenfassung->BerichtVeraltet();
}

void BEDatenSeite::CalcBestand() {
    if (laeuft || !VereinAusgewaehlt(kontext.gewaehlt()))
        return;
    Lauf lauf(laeuft);
    const int verein = kontext.verein();
    const int jahr = kontext.jahr();
    const int gesamt = kontext.gesamtVerband();

    // A database that cannot be read now (another program locks it) is said before any page
    // changes: the member list keeps showing what is stored.
    if (!TrySql("[ZelvorMain::CalcBestand()", [&] { census::AnzahlMitglieder(verein); }))
        return;
    // The member page shows every member of the club; a list that shows them all already,
    // with nothing changed since it was loaded, stays as it is.
    mitgliederSeiten.alleZeigen();
    zaehlung.clear();
    BestandNeu neu;
    {
        std::optional<WithProgressDialog> dlg;
        BestandNeuSchritte schritte;
        schritte.rechnen = [&] {
            dlg.emplace();
            CtrlLayoutProgress(*dlg, QStringLiteral("Betandserhebung berechnen und speichern"));
            dlg->StatusTxt->setText(QStringLiteral("Betandserhebung berechnen"));
            dlg->OpenMain();
            schritte.fortschritt = fortschrittIn(*dlg);
        };
        schritte.speichern = [&] {
            dlg->StatusTxt->setText(QStringLiteral("Betandserhebungdaten speichern"));
            dlg->Step(0, 100);
            schritte.fortschritt = fortschrittIn(*dlg);
        };
        // A failed read or store leaves the previous census as it was.
        if (!TrySql("[ZelvorMain::CalcBestand()",
                    [&] { neu = BestandNeuBerechnen(verein, jahr, gesamt, schritte); })) {
            // The member list shows what is stored again, should its reload have failed too.
            mitgliederSeiten.alleZeigen();
            return;
        }
        if (!neu.gespeichert)
            return;
        // Only the census has changed: the member list still shows every member as stored.
        mitgliederSeiten.bestandGespeichert();
        LoadBestand();
        mitgliederSeiten.berechnet();
    }
    // The census stands as computed; the office learns whom it left out, to complete them.
    if (!neu.ohneGeburtsdatum.isEmpty())
        Prompt::Information(OhneGeburtsdatumHinweis(neu.ohneGeburtsdatum));
}

bool BEDatenSeite::CalcBestandFragen() {
    if (laeuft)
        return false;
    const QString tag = QStringLiteral("[ZelvorMain::CalcBestand()");
    // Without members the computation changes nothing: nothing to ask.
    int mitglieder = 0;
    if (!TrySql(tag, [&] { mitglieder = census::AnzahlMitglieder(kontext.verein()); }))
        return false;
    return mitglieder == 0 || BestandAufgebenFragen(Aufgabe::Berechnen, tag);
}

void BEDatenSeite::CopyVorjahr() {
    if (laeuft || !VereinAusgewaehlt(kontext.gewaehlt()))
        return;
    const QString tag = QStringLiteral("[ZelvorMain::CopyVorjahr()");
    const int verein = kontext.verein();
    const int jahr = kontext.jahr();

    BestandMap vorjahr;
    if (!TrySql(tag, [&] { vorjahr = BestandStorage::getBestand(verein, jahr - 1); }))
        return; // the census year keeps its census
    // Nothing to copy: clearing the census year would lose it for nothing.
    if (vorjahr.isEmpty()) {
        Prompt::Information(QStringLiteral("Für das Vorjahr %1 ist keine Bestandserhebung "
                                           "gespeichert.\nDie Bestandserhebung %2 bleibt "
                                           "unverändert.")
                                .arg(jahr - 1)
                                .arg(jahr));
        return;
    }
    if (!BestandAufgebenFragen(Aufgabe::Vorjahr, tag) ||
        !UnsavedInput::MayGoOn(kontext.eingabenVerwerfen, Bereiche()))
        return;
    Lauf lauf(laeuft);
    zaehlung.clear();
    WithProgressDialog dlg;
    CtrlLayoutProgress(dlg, QStringLiteral("Betandserhebung vom Vorjahr übernehmen"));
    dlg.OpenMain();
    dlg.StatusTxt->setText(QStringLiteral("Betandserhebungdaten speichern"));
    dlg.Step(0, 100);
    // Birth years are copied unchanged: the members are one year older in the new year.
    if (!TrySql(tag, [&] {
            BestandStorage::BestandErsetzen(verein, jahr, vorjahr, fortschrittIn(dlg));
        }))
        return;
    LoadBestand();
}
