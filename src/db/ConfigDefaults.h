#pragma once

#include "db/ReferenceData.h"

// The configuration values that a new database receives, in insert order
// (CFG_VALS: Conf_Name, Conf_Val).
const ReferenceList& ConfigDefaults();

// The default value of a key; empty for a key without one.
QString ConfigDefault(const QString& key);

// The federation's e-mail address for written changes of registered persons.
inline const QString AenderungsEMailKey = QStringLiteral("KVQ_Aenderungen_EMail");

// Scheme and host of the federation's intranet server, as set for this build.
QString DefaultIntranetUrl();
