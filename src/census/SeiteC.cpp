#include "app/ZelvorMain.h"
#include "app/layouts/WithSeiteALayout.h"
#include "app/layouts/WithSeiteCLayout.h"
#include "core/census/BestandSeiten.h"
#include "ui/EditGrid.h"
#include "ui/StaticText.h"

// Census page C: the members of each birth year that belong to no state sport association,
// and the extra cost for them (2 € per child or youth, 3 € per adult).

void ZelvorMain::SetupSeiteCPage() {
    EditGrid& m = *SeiteCLayout->SeiteCMitglieder;
    m.AddIndex("ID");
    m.AddColumn("jahrgang", "Jahrgang").AlignRight();
    m.AddColumn("aktiv_mann", "männlich").AlignRight();
    m.AddColumn("aktiv_frau", "weiblich").AlignRight();
    m.SetOptions({});

    EditGrid& r = *SeiteCLayout->SeiteCRechnung; // no index column
    r.AddColumn("Name", QString());
    r.AddColumn("Anzahl", "Anzahl").AlignRight();
    r.AddColumn("Summe", "Summe").AlignRight();
    r.SetOptions({});

    SetupSAktivGrid(); // the club's sports activities (SAktivitaeten.cpp)
}

void ZelvorMain::BestandCost() {
    const BestandKosten kosten = KostenBerechnen(BestandJahrgangListe, AktuellesErfassungsJahr);
    EditGrid& m = *SeiteCLayout->SeiteCMitglieder;
    m.Clear();
    for (const BestandOhneVerband& z : kosten.zeilen)
        m.Add({z.ID, z.jahrgang, z.aktiv_mann, z.aktiv_frau});
    EditGrid& r = *SeiteCLayout->SeiteCRechnung;
    r.Clear();
    for (const QStringList& z : KostenZeilen(kosten))
        r.Add({z[0], z[1], z[2]});
    const bool achtung = kosten.jugend + kosten.erwachsene > 0;
    SeiteALayout->AchtungLabel1->setVisible(achtung);
    SeiteALayout->AchtungLabel2->setVisible(achtung);
}
