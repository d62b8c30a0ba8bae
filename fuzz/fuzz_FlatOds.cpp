// Any bytes as a flat spreadsheet: no crash, no hang, runs in order, and the first rows read
// by both spreadsheet imports' rules.
#include "core/import/FlatOds.h"
#include "core/import/MitgliederTabelle.h"

#include <algorithm>

#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzInput(data, size);
    OdsDokument doc;
    try {
        doc = ReadFlatOds(bytes);
    } catch (const OdsError& e) {
        if (e.message.isEmpty())
            __builtin_trap();
        return 0;
    }
    for (const OdsTabelle& t : doc.tabellen) {
        qint64 nextHidden = 0;
        for (const OdsZeilenBereich& hidden : t.verborgen) {
            if (hidden.erste < nextHidden || hidden.anzahl < 1 || !t.Verborgen(hidden.erste) ||
                !t.Verborgen(hidden.erste + hidden.anzahl - 1))
                __builtin_trap();
            nextHidden = hidden.erste + hidden.anzahl;
        }
        qint64 nextRow = 0;
        for (const OdsZeilenLauf& row : t.zeilen) {
            if (row.erste < nextRow || row.anzahl < 1 || row.zellen.isEmpty())
                __builtin_trap();
            nextRow = row.erste + row.anzahl;
            qint64 nextCol = 0;
            for (const OdsZellenLauf& cell : row.zellen) {
                if (cell.erste < nextCol || cell.anzahl < 1 || cell.zelle.IstLeer())
                    __builtin_trap();
                nextCol = cell.erste + cell.anzahl;
                if (t.Zelle(cell.erste + cell.anzahl - 1, row.erste).typ != cell.zelle.typ)
                    __builtin_trap();
            }
        }
    }
    if (doc.tabellen.isEmpty())
        return 0;
    const OdsTabelle& first = doc.tabellen.first();
    const qint64 letzte = first.LetzteZeileMitText(0);
    if (letzte >= 0 && first.Zelle(0, letzte).Text().isEmpty())
        __builtin_trap();
    // the list begins at the first row with text in its five columns
    const qint64 erste = first.ErsteZeileMitText(5);
    for (qint64 row = 0; row < std::min<qint64>(erste < 0 ? 50 : erste, 50); ++row)
        for (int col = 0; col < 5; ++col)
            if (!first.Zelle(col, row).Text().isEmpty())
                __builtin_trap();
    for (const TabellenImportArt art : {TabellenImportArt::Excel, TabellenImportArt::OpenOffice}) {
        for (int row = int(std::max<qint64>(erste, 0)) + 1; row <= 50; ++row) {
            QList<OdsZelle> cells;
            for (int col = 0; col < 5; ++col)
                cells << first.Zelle(col, row - 1);
            const TabellenZeile z =
                LeseTabellenZeile(art, row, cells, "f.ods", 2026, QDate(2026, 3, 15));
            // an empty first cell ends the list: a wholly empty row, or one with text beside it
            const bool leer = std::all_of(cells.begin(), cells.end(),
                                          [](const OdsZelle& c) { return c.Text().isEmpty(); });
            if ((z.art == TabellenZeile::Art::Leer) != leer ||
                (z.art == TabellenZeile::Art::Ende) != (!leer && cells[0].Text().isEmpty()))
                __builtin_trap();
            if (z.art == TabellenZeile::Art::Leer || z.art == TabellenZeile::Art::Ende ||
                z.art == TabellenZeile::Art::Fehler)
                break;
            // a row without a name is skipped by the import, whatever its birth cell holds
            if (z.art == TabellenZeile::Art::Mitglied && !z.mitglied.NachName.isEmpty() &&
                (!z.mitglied.Jahr || *z.mitglied.Jahr < 1890 || z.GeburtsDatum.isEmpty()))
                __builtin_trap();
        }
    }
    return 0;
}
