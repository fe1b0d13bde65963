#pragma once
// A data file that reaches the app layer: the layer check must name it.
#include "data/Own.h"
#include "engine/core/Log.h"
#include "app/Above.h"
