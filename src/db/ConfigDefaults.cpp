/*
 * Supplies the configuration defaults: the intranet server address fixed by the build, and a list
 * of setting name and value rows for CFG_VALS built from it. ConfigDefault looks a single key up
 * in that list.
 */
#include "db/ConfigDefaults.h"

#include "db/SqlIds.h"

#ifndef ZELVOR_INTRANET_URL
#error "ZELVOR_INTRANET_URL must name the intranet server (set by the build)"
#endif

QString DefaultIntranetUrl() {
    return QStringLiteral(ZELVOR_INTRANET_URL);
}

const ReferenceList& ConfigDefaults() {
    // Built once, on the first call; later calls return the same list.
    static const ReferenceList list = [] {
        const QString base = DefaultIntranetUrl();
        // The draft and training addresses both use this path.
        const QString schulung = base + "/schulung_intranet";
        return ReferenceList{CFG_VALS,
                             {Conf_Name, Conf_Val},
                             {{"ErfassungsJahr", "2010"},
                              {"BaseIntranetURL", base},
                              {"BaseEntwURL", schulung},
                              {"BaseSchulungURL", schulung},
                              {"Hauptversion", "4"},
                              {"Unterversion", "0"},
                              {"KVQ_Name", "Zelvor - Morvaleg Veltrana e.V."},
                              {AenderungsEMailKey, "vereinsdaten@kvq.de"}}};
    }();
    return list;
}

QString ConfigDefault(const QString& key) {
    // Searches by first column; the first matching row wins, and an unknown key yields an empty
    // string.
    for (const QStringList& row : ConfigDefaults().rows)
        if (row.value(0) == key)
            return row.value(1);
    return QString();
}
