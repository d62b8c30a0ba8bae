/*
 * Implements the shared work of the assignment layout for one club. A front is a short-lived
 * object holding a layout reference, a club ID and a class name for failure tags. SetupGrids
 * defines the department columns once. FillVerbandListe followed by ChangeVerband loads the
 * association list and both grids. Each button operation writes through TrySql and, only when the
 * write succeeds, rebuilds both grids with ChangeVerband. Each refill moves the cursor to the
 * first row, so the single-row operations act on whichever row is current.
 */
#include "census/VerbaendeZuordnungFront.h"

#include "app/layouts/WithVerbaendeZuordnungLayout.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/SqlFailure.h"

namespace {

// Refilling always moves the cursor to row 0 when rows exist, so a non-empty grid always has a
// current row for the single-row operations.
void fill(EditGrid& grid, const QList<AbteilungEintrag>& rows) {
    grid.Clear();
    for (const AbteilungEintrag& r : rows)
        grid.Add({r.id, r.name});
    if (grid.GetRowCount() > 0)
        grid.SetCursor(0);
}

QList<int> ids(const EditGrid& grid) {
    QList<int> out;
    // Column 0 is the index column "ID", so this collects the department IDs in row order.
    for (int row = 0; row < grid.GetRowCount(); ++row)
        out.append(grid.Get(row, 0).toInt());
    return out;
}

int currentId(const EditGrid& grid) {
    // Reads the current row's ID, so callers must first check that the grid is not empty.
    return grid.Get(grid.GetCurrentRow(), 0).toInt();
}

} // namespace

VerbaendeZuordnungFront::VerbaendeZuordnungFront(WithVerbaendeZuordnungLayout& layout, int verein,
                                                 QString klasse)
    : m_layout(layout), m_verein(verein), m_klasse(std::move(klasse)) {}

void VerbaendeZuordnungFront::SetupGrids(WithVerbaendeZuordnungLayout& layout) {
    for (EditGrid* grid : {layout.VerbandAbteilungen, layout.FreieAbteilungen}) {
        grid->AddIndex(QStringLiteral("ID"));
        grid->AddColumn(QStringLiteral("NAME"), QStringLiteral("Abteilung"));
        grid->SetOptions({});
        grid->ShowToolBar(false);
    }
}

void VerbaendeZuordnungFront::FillVerbandListe(const QList<VerbandEintrag>& verbaende) {
    DropList& list = *m_layout.VerbandListe;
    list.Clear();
    for (const VerbandEintrag& v : verbaende)
        list.Add(v.id, v.text);
    if (list.GetCount() > 0)
        list.SetIndex(0);
}

std::optional<int> VerbaendeZuordnungFront::GewaehlterVerband() const {
    const QVariant key = m_layout.VerbandListe->GetKey();
    // A list with no selection yields a null key and so no association.
    if (key.isNull())
        return std::nullopt;
    return key.toInt();
}

void VerbaendeZuordnungFront::ChangeVerband() {
    const std::optional<int> verband = GewaehlterVerband();
    // Without an association no department is assigned to it; the free departments are the
    // club's all the same.
    if (verband && *verband > 0)
        fill(*m_layout.VerbandAbteilungen, AbteilungenImVerband(*verband, m_verein));
    else
        m_layout.VerbandAbteilungen->Clear();
    // The free list depends only on the club, so it is refilled even when the chosen association
    // is missing.
    fill(*m_layout.FreieAbteilungen, FreieAbteilungenDesVereins(m_verein));
}

void VerbaendeZuordnungFront::AddAbteilung(const char* methode) {
    const EditGrid& frei = *m_layout.FreieAbteilungen;
    const std::optional<int> verband = GewaehlterVerband();
    // Without a free department or a chosen association nothing is written and nothing is rebuilt.
    if (frei.IsEmpty() || !verband)
        return;
    // TrySql returns false on a failed write. The grids then keep their previous contents and
    // ChangeVerband is skipped.
    if (!TrySql(tag(methode), [&] { AbteilungenZuordnen({currentId(frei)}, *verband, m_verein); }))
        return;
    ChangeVerband();
}

void VerbaendeZuordnungFront::RemoveAbteilung(const char* methode) {
    const EditGrid& zugeordnet = *m_layout.VerbandAbteilungen;
    if (zugeordnet.IsEmpty())
        return;
    if (!TrySql(tag(methode), [&] { ZuordnungenLoeschen({currentId(zugeordnet)}, m_verein); }))
        return;
    ChangeVerband();
}

void VerbaendeZuordnungFront::AddAll(const char* methode) {
    const QList<int> frei = ids(*m_layout.FreieAbteilungen);
    const std::optional<int> verband = GewaehlterVerband();
    // Without an association the write is skipped but the grids are still rebuilt. With one, a
    // failed write skips the rebuild.
    if (verband && !TrySql(tag(methode), [&] { AbteilungenZuordnen(frei, *verband, m_verein); }))
        return;
    ChangeVerband();
}

void VerbaendeZuordnungFront::RemoveAll(const char* methode) {
    const QList<int> zugeordnet = ids(*m_layout.VerbandAbteilungen);
    // No association check is needed here, because without one the assigned grid was cleared and
    // the list is empty.
    if (!TrySql(tag(methode), [&] { ZuordnungenLoeschen(zugeordnet, m_verein); }))
        return;
    ChangeVerband();
}

QString VerbaendeZuordnungFront::tag(const char* methode) const {
    // For example, klasse "ZelvorMain" and methode "AddAll" give "[ZelvorMain::AddAll()".
    return "[" + m_klasse + "::" + QString::fromLatin1(methode) + "()";
}
