#include "app/ZelvorMain.h"
#include "app/layouts/WithBEDatenLayout.h"
#include "app/layouts/WithMitgliedImportDatenLayout.h"
#include "census/MitgliederZuordnungSeite.h"
#include "core/Log.h"
#include "core/census/BestandRechnung.h"
#include "core/census/BestandStorage.h"
#include "core/census/Mitglieder.h"
#include "db/Sql.h"
#include "ui/Button.h"
#include "ui/DropList.h"
#include "ui/ProgressDialog.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/StaticText.h"

#include <QElapsedTimer>
#include <memory>

// The census page's frame (census year, delete and copy buttons) and the two ways to produce a
// census besides typing it: computed from the member list, or copied from last year. Both
// replace the selected club's census of the census year in one transaction and work on the
// club and year in force when they start; neither can be started again while it runs.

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
BestandFortschritt schritte(WithProgressDialog& dlg) {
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

void ZelvorMain::SetupBEDatenPage() {
    connect(BEDatenLayout->BeDelBtn, &Button::action, this, &ZelvorMain::RemoveBE);
    connect(BEDatenLayout->BeVorjahrBtn, &Button::action, this, &ZelvorMain::CopyVorjahr);
    // The member page's button that computes the census.
    connect(MitgliedImportDatenLayout->BeBerechnBtn, &Button::action, this,
            &ZelvorMain::CalcBestand);
}

void ZelvorMain::CalcBestand() {
    if (BestandLaeuft)
        return;
    Lauf lauf(BestandLaeuft);
    const int verein = PersDropList->GetKey().toInt();
    const int jahr = AktuellesErfassungsJahr;
    const int gesamt = GesamtVerbandID;

    // The member page shows every member of the club; a list that shows them all already,
    // with nothing changed since it was loaded, stays as it is.
    DropList* abt = MitgliedImportDatenLayout->AbtList;
    if (abt->GetCount() > 0)
        abt->SetIndex(0);
    if (!MitgliederListeVollstaendig())
        LoadMitglieder();
    int mitglieder = 0;
    if (!TrySql("[ZelvorMain::CalcBestand()",
                [&] { mitglieder = census::AnzahlMitglieder(verein); }) ||
        mitglieder == 0)
        return; // the stored census stays as it is

    BestandZaehlung.clear();
    QStringList ohneGeburtsdatum;
    {
        WithProgressDialog dlg;
        CtrlLayoutProgress(dlg, QStringLiteral("Betandserhebung berechnen und speichern"));
        dlg.StatusTxt->setText(QStringLiteral("Betandserhebung berechnen"));
        dlg.OpenMain();
        BestandRechnung r = BestandBerechnen(verein, gesamt, schritte(dlg));
        for (const QString& name : r.ohneGeburtsdatum)
            Log::write("Bestandserhebung: ohne Geburtsdatum nicht gezählt: " + name);
        BestandZaehlung = std::move(r.bestand);
        ohneGeburtsdatum = std::move(r.ohneGeburtsdatum);

        dlg.StatusTxt->setText(QStringLiteral("Betandserhebungdaten speichern"));
        dlg.Step(0, 100);
        const bool ok = TrySql("[ZelvorMain::CalcBestand()", [&] {
            BestandStorage::BestandErsetzen(verein, jahr, BestandZaehlung, schritte(dlg));
        });
        BestandZaehlung.clear();
        if (!ok)
            return; // the previous census is intact
        // Only the census has changed: the member list still shows every member as stored.
        if (MitgliederListeStand)
            MitgliederListeStand->second = Sql::Stand();
        LoadBestand();
        MitgliederZuordnungPage().ClearBestandOutdated();
    }
    // The census stands as computed; the office learns whom it left out, to complete them.
    if (!ohneGeburtsdatum.isEmpty())
        Prompt::Information(OhneGeburtsdatumHinweis(ohneGeburtsdatum));
}

void ZelvorMain::CopyVorjahr() {
    if (BestandLaeuft)
        return;
    Lauf lauf(BestandLaeuft);
    const int verein = PersDropList->GetKey().toInt();
    const int jahr = AktuellesErfassungsJahr;

    BestandZaehlung.clear();
    BestandMap vorjahr;
    if (!TrySql("[ZelvorMain::CopyVorjahr()",
                [&] { vorjahr = BestandStorage::getBestand(verein, jahr - 1); }))
        return; // the census year keeps its census
    WithProgressDialog dlg;
    CtrlLayoutProgress(dlg, QStringLiteral("Betandserhebung vom Vorjahr übernehmen"));
    dlg.OpenMain();
    dlg.StatusTxt->setText(QStringLiteral("Betandserhebungdaten speichern"));
    dlg.Step(0, 100);
    // Birth years are copied unchanged: the members are one year older in the new year.
    if (!TrySql("[ZelvorMain::CopyVorjahr()",
                [&] { BestandStorage::BestandErsetzen(verein, jahr, vorjahr, schritte(dlg)); }))
        return;
    LoadBestand();
}
