#pragma once
// The JSON nesting guards live with the engine core (engine/core/JsonLimits.h), where the template loader
// reaches them too; this name stays for the code that includes it here.
#include "engine/core/JsonLimits.h"
