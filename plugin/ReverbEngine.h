#pragma once

// The engine is built with its own warning flags. JUCE's recommended flags,
// which the plug-in's files get, add -Wsign-conversion, and the engine's
// array bounds (int template arguments) trip it in every includer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
#include "engine/MorvRev.h"
#pragma GCC diagnostic pop
