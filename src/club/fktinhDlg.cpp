/*
 * Builds and runs the dialog for entering a new person with a function, an address and
 * communications. Withfktinh places every control and label at fixed coordinates. fktinhDlg fills
 * the kind lists and keeps OK disabled until Ueberpruefen has passed the required-field check and
 * searched for existing persons with the same name and birth date. The results stay in
 * eingabenGeprueft, eindeutig, personGefunden and gefundenePersonID for whoever reads the dialog
 * after it is accepted.
 */
#include "club/fktinhDlg.h"

#include "core/club/Funktionstraeger.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/DropList.h"
#include "ui/EditString.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/Prompt.h"
#include "ui/SqlFailure.h"
#include "ui/Switch.h"

#include <QStyle>

Withfktinh::Withfktinh(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fktinh"));
    LayoutBuilder b(this, layoutSize());
    // A label stands left of its control, at the control's top.
    auto label = [&b](int left, int top, int width, const char* caption) {
        b.add<Label>("", {left, top, width, 19}, {.caption = QString::fromUtf8(caption)});
    };
    // The platform's order of the OK/Cancel pair.
    const bool okFirst =
        style()->styleHint(QStyle::SH_DialogButtonLayout) == 0; // QDialogButtonBox::WinLayout
    const QRect okPlace = okFirst ? QRect(184, 332, 92, 20) : QRect(292, 332, 92, 20);
    const QRect cancelPlace = okFirst ? QRect(292, 332, 92, 20) : QRect(184, 332, 92, 20);

    dv___0 = b.add<LabelBox>("", {12, 16, 348, 164}, {.caption = "Personendaten"});
    FrauMannAuswahlDropGrid = b.add<DropGrid>("FrauMannAuswahlDropGrid", {132, 32, 60, 19});
    titel = b.add<EditString>("titel", {132, 56, 148, 19});
    nachname = b.add<EditString>("nachname", {132, 80, 148, 19});
    vorname = b.add<EditString>("vorname", {132, 104, 148, 19});
    geburtsname = b.add<EditString>("geburtsname", {132, 128, 148, 19});
    Geburtsdatum = b.add<DropDate>("Geburtsdatum", {132, 152, 84, 19});
    Adressen = b.add<LabelBox>("Adressen", {368, 16, 280, 164}, {.caption = "Adresse"});
    AdressArtListe = b.add<DropList>("AdressArtListe", {456, 32, 148, 19});
    strasse = b.add<EditString>("strasse", {456, 56, 148, 19});
    plz = b.add<EditString>("plz", {456, 80, 148, 19}, {.maxChars = 5});
    ort = b.add<EditString>("ort", {456, 104, 148, 19});
    // The switch's two captions are its two states, "ja" and "nein".
    adressfreigabe = b.add<Switch>("adressfreigabe", {456, 128, 80, 20}, {.caption = "ja\nnein"});
    dv___13 = b.add<LabelBox>("", {12, 188, 348, 136}, {.caption = "Funktion im Verein"});
    FktArtListe = b.add<DropList>("FktArtListe", {128, 204, 224, 19});
    Anfang = b.add<DropDate>("Anfang", {128, 232, 84, 19});
    Ende = b.add<DropDate>("Ende", {128, 260, 84, 19});
    InterneBezeichnung = b.add<EditString>("InterneBezeichnung", {128, 288, 148, 19});
    Kommunikationen =
        b.add<LabelBox>("Kommunikationen", {368, 188, 284, 136}, {.caption = "Kommunikationen"});
    telefon = b.add<EditString>("telefon", {456, 208, 148, 19});
    email = b.add<EditString>("email", {456, 232, 148, 19});
    kommfreigabe = b.add<Switch>("kommfreigabe", {456, 256, 80, 20}, {.caption = "ja\nnein"});
    ueberpruefen = b.add<Button>("ueberpruefen", {80, 332, 92, 20}, {.caption = "Überprüfen"});
    ok = b.add<Button>("ok", okPlace, {.caption = "OK"});
    cancel = b.add<Button>("cancel", cancelPlace, {.caption = "Abbrechen"});

    label(20, 32, 72, "Anrede(*):");
    label(20, 56, 72, "Titel:\n");
    label(20, 80, 72, "Nachname(*):\n");
    label(20, 104, 72, "Vorname(*):");
    label(20, 128, 72, "Geburtsname:\n");
    label(20, 152, 88, "Geburtsdatum(*):");
    label(376, 32, 72, "Adresse Art:\n");
    label(376, 56, 72, "Adresse(*):\n");
    label(376, 80, 72, "PLz(*):\n");
    label(376, 104, 72, "Ort(*):\n");
    label(376, 128, 72, "Freigabe:");
    label(20, 204, 80, "Bezeichnung(*):");
    label(20, 232, 52, "Anfang:");
    label(20, 260, 40, "Ende:");
    label(20, 288, 104, "Interne Bezeichnung:");
    label(376, 208, 72, "Telefon:");
    label(376, 232, 72, "E-Mail:");
    label(376, 256, 72, "Freigabe:");
    b.applySize();
}

fktinhDlg::fktinhDlg(const QMap<QString, int>& funktionArten, const QMap<QString, int>& adrArten,
                     QWidget* parent)
    : Withfktinh(parent), FunktionArten(funktionArten), AdrArten(adrArten) {
    setWindowTitle(QStringLiteral("Eingabe einer neuen Person"));
    ok->setDefault(true);
    connect(ok, &Button::action, this, &QDialog::accept);
    connect(cancel, &Button::action, this, &QDialog::reject); // also Esc and the close box
    connect(ueberpruefen, &Button::action, this, &fktinhDlg::Ueberpruefen);
    // OK stays disabled until Ueberpruefen finds the input complete and the person unambiguous.
    ok->setEnabled(false);

    FrauMannAuswahlDropGrid->Add(QStringLiteral("Herr")).Add(QStringLiteral("Frau"));
    // The salutation starts as "Herr", so EingabenPruefen has no salutation to check.
    FrauMannAuswahlDropGrid->SetKey(QStringLiteral("Herr"));
    adressfreigabe->setValue(1); // "nein"
    kommfreigabe->setValue(1);
    // By name, as the maps hold them; nothing chosen.
    for (auto it = FunktionArten.cbegin(); it != FunktionArten.cend(); ++it)
        FktArtListe->Add(it.value(), it.key());
    for (auto it = AdrArten.cbegin(); it != AdrArten.cend(); ++it)
        AdressArtListe->Add(it.value(), it.key());
    nachname->setFocus();
}

// Only a value of 0 gives "ja"; 1, a null value or anything else gives "nein".
QString fktinhDlg::FreigabeText(const Switch& sw) {
    return sw.value() == QVariant(0) ? QStringLiteral("ja") : QStringLiteral("nein");
}

void fktinhDlg::EingabenPruefen() {
    // Blanks alone are no name and no address either.
    const auto blank = [](const EditString* feld) { return feld->text().trimmed().isEmpty(); };
    struct Pflicht {
        QWidget* feld;
        bool fehlt;
        const char* meldung;
    };
    // Checked in this order and stopping at the first gap, so only one message shows and the
    // cursor lands in that field; a list index below 0 means nothing is chosen yet. Title, birth
    // name and the communications are optional.
    const Pflicht felder[] = {
        {nachname, blank(nachname), "Bitte geben Sie einen Nachnamen ein"},
        {vorname, blank(vorname), "Bitte geben Sie einen Vornamen ein"},
        {Geburtsdatum, Geburtsdatum->value().isNull(), "Bitte geben Sie das Geburtsdatim ein"},
        {AdressArtListe, AdressArtListe->GetIndex() < 0, "Bitte geben Sie eine Adressart ein!"},
        {strasse, blank(strasse), "Bitte geben Sie die Straße ein"},
        {plz, blank(plz), "Bitte geben Sie die Postleitzahl ein"},
        {ort, blank(ort), "Bitte geben Sie die Stadt ein"},
        {FktArtListe, FktArtListe->GetIndex() < 0, "Bitte geben Sie eine Funktion ein!"},
    };
    for (const Pflicht& p : felder) {
        if (p.fehlt) {
            Prompt::Information(QString::fromUtf8(p.meldung));
            p.feld->setFocus();
            eingabenGeprueft = false;
            return;
        }
    }
    eingabenGeprueft = true;
}

void fktinhDlg::PersonVergleichen() {
    // Reset first, so an earlier match does not outlive a new search.
    personGefunden = false;
    QList<int> ids;
    if (!TrySql(QStringLiteral("[fktinhDlg::PersonVergleichen()"), [&] {
            ids = FindePersonen(nachname->text(), vorname->text(), Geburtsdatum->value().toDate());
        })) {
        // Unchecked, the person might be created a second time: OK stays off.
        eindeutig = false;
        ok->setEnabled(false);
        return;
    }
    // Any match is reported, and the first found ID is kept.
    if (!ids.isEmpty()) {
        Prompt::Information(QStringLiteral("Person ist bereits angelegt"));
        gefundenePersonID = ids.first();
        personGefunden = true;
    }
    // Zero or one match makes the entry unambiguous; two or more leave eindeutig at its earlier
    // value, so a new search alone does not enable OK.
    if (ids.size() <= 1)
        eindeutig = true;
}

void fktinhDlg::Ueberpruefen() {
    EingabenPruefen();
    if (eingabenGeprueft)
        PersonVergleichen();
    // Both conditions are needed: complete input and an unambiguous search.
    if (eindeutig && eingabenGeprueft)
        ok->setEnabled(true);
}
