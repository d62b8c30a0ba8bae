#pragma once

#include "db/ReferenceData.h"

// The seven configuration values that a new database receives, in insert order
// (CFG_VALS: Conf_Name, Conf_Val).
const ReferenceList& ConfigDefaults();

// Scheme and host of the federation's intranet server, as set for this build.
QString DefaultIntranetUrl();
