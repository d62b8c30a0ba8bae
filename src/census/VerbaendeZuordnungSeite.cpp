/*
 * Implements the assignment page for one club, shared by the main window and the dialog, on a
 * layout it creates hidden under its parent. The club comes from the gewaehlt callback at each
 * call, so the window's page follows the current selection while the dialog's stays fixed. Setup,
 * then Bind (window only), then LoadVerbaende or FillVerbandListe plus ChangeVerband prepare the
 * page. Single-row operations act only on a department the user explicitly chose. The all-rows
 * operations use every row listed, and every operation rebuilds both grids after a successful
 * write.
 */
#include "census/VerbaendeZuordnungSeite.h"

#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "census/VerbaendeZuordnungDlg.h"
#include "ui/Button.h"
#include "ui/ChosenRow.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/ModalRunner.h"
#include "ui/SqlFailure.h"
#include "ui/VereinAusgewaehlt.h"

namespace {

// The list refilled: the department the user chose stays chosen while it is listed; otherwise
// none is, so that a button never acts on a row the user did not choose.
void fill(EditGrid& grid, const QList<AbteilungEintrag>& rows) {
    // The chosen ID is read before Clear, which would otherwise lose it.
    const std::optional<qint64> chosen = grid.ChosenId();
    grid.Clear();
    for (const AbteilungEintrag& r : rows)
        grid.Add({r.id, r.name});
    // KeepChoice receives the ID chosen before the refill, which may be empty.
    grid.KeepChoice(chosen);
}

// What a one-row button says when no department is chosen in its list.
QString AbteilungWaehlen() {
    // Passed to ChosenRowOrHint as the text for a list with no chosen department.
    return QStringLiteral("Wählen Sie bitte eine Abteilung aus");
}

QList<int> ids(const EditGrid& grid) {
    QList<int> out;
    // Column 0 holds the index "ID".
    for (int row = 0; row < grid.GetRowCount(); ++row)
        out.append(grid.Get(row, 0).toInt());
    return out;
}

} // namespace

VerbaendeZuordnungSeite::VerbaendeZuordnungSeite(QWidget* parent,
                                                 std::function<std::optional<int>()> gewaehlt,
                                                 QString klasse)
    : parent(parent), gewaehlt(std::move(gewaehlt)), klasse(std::move(klasse)),
      layout(new WithVerbaendeZuordnungLayout(parent)) {
    // Hidden until a tab or the dialog shows it.
    layout->hide();
}

void VerbaendeZuordnungSeite::Setup() {
    for (EditGrid* grid : {layout->VerbandAbteilungen, layout->FreieAbteilungen}) {
        grid->AddIndex(QStringLiteral("ID"));
        grid->AddColumn(QStringLiteral("NAME"), QStringLiteral("Abteilung"));
        grid->SetOptions({});
        grid->ShowToolBar(false);
    }
}

void VerbaendeZuordnungSeite::Bind() {
    WithVerbaendeZuordnungLayout& p = *layout;
    // The layout is the context object, so these connections are removed when the layout is
    // destroyed.
    QObject::connect(p.VerbandListe, &DropList::action, layout, [this] { ChangeVerband(); });
    QObject::connect(p.AddAbt, &Button::action, layout, [this] { AddAbteilung(); });
    QObject::connect(p.DelAbt, &Button::action, layout, [this] { RemoveAbteilungZuordn(); });
    QObject::connect(p.AddAllAbt, &Button::action, layout, [this] { AddAllAbteilungen(); });
    QObject::connect(p.DelAllAbt, &Button::action, layout, [this] { RemoveAllAbteilungen(); });
}

void VerbaendeZuordnungSeite::LoadVerbaende() {
    // Uses VereinsVerbaende for the callback's club, or club 0 when none is selected.
    FillVerbandListe(VereinsVerbaende(verein()));
    ChangeVerband();
}

void VerbaendeZuordnungSeite::FillVerbandListe(const QList<VerbandEintrag>& verbaende) {
    DropList& list = *layout->VerbandListe;
    list.Clear();
    for (const VerbandEintrag& v : verbaende)
        list.Add(v.id, v.text);
    if (list.GetCount() > 0)
        list.SetIndex(0);
}

std::optional<int> VerbaendeZuordnungSeite::GewaehlterVerband() const {
    const QVariant key = layout->VerbandListe->GetKey();
    if (key.isNull())
        return std::nullopt;
    return key.toInt();
}

bool VerbaendeZuordnungSeite::HatFreieAbteilungen() const {
    return !layout->FreieAbteilungen->IsEmpty();
}

void VerbaendeZuordnungSeite::ChangeVerband() {
    const std::optional<int> verband = GewaehlterVerband();
    // The club is read once, so both grids are filled for the same club.
    const int club = verein();
    // Without an association no department is assigned to it; the free departments are the
    // club's all the same.
    if (verband && *verband > 0)
        fill(*layout->VerbandAbteilungen, AbteilungenImVerband(*verband, club));
    else
        layout->VerbandAbteilungen->Clear();
    fill(*layout->FreieAbteilungen, FreieAbteilungenDesVereins(club));
}

void VerbaendeZuordnungSeite::AddAbteilung() {
    Zuordnen("AddAbteilung");
}

void VerbaendeZuordnungSeite::RemoveAbteilungZuordn() {
    ZuordnungLoeschen("RemoveAbteilungZuordn");
}

void VerbaendeZuordnungSeite::AddAllAbteilungen() {
    AlleZuordnen("AddAllAbteilungen");
}

void VerbaendeZuordnungSeite::RemoveAllAbteilungen() {
    AlleLoeschen("RemoveAllAbteilungen");
}

int VerbaendeZuordnungSeite::verein() const {
    // No selected club maps to 0.
    return gewaehlt().value_or(0);
}

void VerbaendeZuordnungSeite::Zuordnen(const char* methode) {
    const std::optional<int> abteilung =
        ChosenRowOrHint(*layout->FreieAbteilungen, AbteilungWaehlen());
    const std::optional<int> verband = GewaehlterVerband();
    // Nothing is written without a chosen free department, an association, or a club that
    // VereinAusgewaehlt accepts.
    if (!abteilung || !verband || !VereinAusgewaehlt(gewaehlt()))
        return;
    // A failed write skips the rebuild, so the grids and the user's choice stay as they were.
    if (!TrySql(tag(methode), [&] { AbteilungenZuordnen({*abteilung}, *verband, verein()); }))
        return;
    ChangeVerband();
}

void VerbaendeZuordnungSeite::ZuordnungLoeschen(const char* methode) {
    const std::optional<int> abteilung =
        ChosenRowOrHint(*layout->VerbandAbteilungen, AbteilungWaehlen());
    // Removing needs only a chosen assigned department; the association and the club are not
    // checked here.
    if (!abteilung)
        return;
    if (!TrySql(tag(methode), [&] { ZuordnungenLoeschen({*abteilung}, verein()); }))
        return;
    ChangeVerband();
}

void VerbaendeZuordnungSeite::AlleZuordnen(const char* methode) {
    const QList<int> frei = ids(*layout->FreieAbteilungen);
    const std::optional<int> verband = GewaehlterVerband();
    // Without an association the club check and the write are both skipped but the grids are
    // rebuilt. With one, a refused club or a failed write returns before the rebuild.
    if (verband && (!VereinAusgewaehlt(gewaehlt()) ||
                    !TrySql(tag(methode), [&] { AbteilungenZuordnen(frei, *verband, verein()); })))
        return;
    ChangeVerband();
}

void VerbaendeZuordnungSeite::AlleLoeschen(const char* methode) {
    const QList<int> zugeordnet = ids(*layout->VerbandAbteilungen);
    // Runs even when the list is empty, passing an empty ID list to ZuordnungenLoeschen.
    if (!TrySql(tag(methode), [&] { ZuordnungenLoeschen(zugeordnet, verein()); }))
        return;
    ChangeVerband();
}

void VerbaendeZuordnungSeite::RunVerbaendeZuordnungDlg(int vereinId) {
    // The dialog is parented to this page's parent and runs modally before the reload.
    VerbaendeZuordnungDlg dlg(vereinId, parent);
    ModalRunner::Run(dlg);
    // The reload picks up assignments the dialog wrote for the club.
    LoadVerbaende();
}

QString VerbaendeZuordnungSeite::tag(const char* methode) const {
    // For example, klasse "VerbaendeZuordnungDlg" and methode "DelAbteilung" give
    // "[VerbaendeZuordnungDlg::DelAbteilung()".
    return "[" + klasse + "::" + QString::fromLatin1(methode) + "()";
}
