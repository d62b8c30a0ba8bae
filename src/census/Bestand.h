#pragma once

// The census types live with the census computations.
#include "core/census/Bestand.h"
