/*
 * Builds the confirmation dialog for the census close. The base class places five check boxes, two
 * frames, the warning view and two buttons. The derived class sets the title, loads the warning
 * from a help topic, wires the buttons to accept and reject, and reports whether every box is
 * checked.
 */
#include "intranet/Abschluss_Schritt2.h"

#include "ui/HelpTopics.h"
#include "ui/LayoutBuilder.h"

WithAbschluss_Schritt2::WithAbschluss_Schritt2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Abschluss_Schritt2"));
    // The rectangles below are placed within layoutSize, 448 by 300.
    LayoutBuilder b(this, layoutSize());
    chk_verein = b.add<Option>("chk_verein", {24, 36, 408, 16},
                               {.caption = "Vereinsadresse und Kommunikationsdaten korrekt sind"});
    chk_funk = b.add<Option>("chk_funk", {24, 56, 408, 16},
                             {.caption = "Funktionsträgerdaten korrekt und komplett sind"});
    chk_gesamt = b.add<Option>(
        "chk_gesamt", {24, 76, 408, 16},
        {.caption = "Gesamtmitgliederzahlen nach Geburtsjahrgängen vollständig und korrekt sind"});
    chk_lfv = b.add<Option>("chk_lfv", {24, 96, 408, 16},
                            {.caption = "Zuordnung der Mitglieder zu den Landesfachverbänden "
                                        "vollständig und korrekt ist"});
    chk_angeb =
        b.add<Option>("chk_angeb", {24, 116, 408, 16},
                      {.caption = "Liste der Vereinsangebote (Sportaktivitäten) korrekt ist"});
    // The frames are added after the boxes they enclose; the unnamed ones get an empty object
    // name.
    dv___5 = b.add<LabelBox>("", {12, 16, 428, 124},
                             {.caption = "Hiermit bestätige ich, dass:", .bold = true});
    dv___6 = b.add<LabelBox>("", {12, 140, 428, 120});
    warnung = b.add<RichTextView>("warnung", {16, 152, 420, 104});
    ok = b.add<Button>("ok", {76, 264, 120, 24}, {.caption = "Bestätigung"});
    cancel = b.add<Button>("cancel", {232, 264, 120, 24}, {.caption = "Abbrechen"});
    b.applySize();
}

Abschluss_Schritt2::Abschluss_Schritt2(QWidget* parent) : WithAbschluss_Schritt2(parent) {
    setWindowTitle(QStringLiteral("Bestandserhebung Abschluß"));
    // Only the text of the topic is used.
    warnung->setHtml(GetTopic(QStringLiteral("Zelvor/app/BE_Bestaet$de-de")).text);
    ok->setDefault(true); // Enter
    connect(ok, &Button::action, this, &QDialog::accept);
    connect(cancel, &Button::action, this, &QDialog::reject); // also Esc and the close box
}

QList<Option*> Abschluss_Schritt2::Boxes() const {
    // The order matches the layout from top to bottom; BeAbschliessen underlines the unchecked
    // boxes from this list.
    return {chk_verein, chk_funk, chk_gesamt, chk_lfv, chk_angeb};
}

bool Abschluss_Schritt2::AllesBestaetigt() const {
    // Returns false at the first unchecked box, so all five must be checked.
    for (const Option* box : Boxes())
        if (!box->isChecked())
            return false;
    return true;
}
