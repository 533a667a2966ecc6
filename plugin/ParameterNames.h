#pragma once

// The 17 parameters, known everywhere by their index 0 to 16: the position in
// these tables, in the processor's parameter list and in the engine's map.
// Plain C++, so that build tools can use the names too.
constexpr int numParameters = 17;

// Parameter IDs in index order, then a null pointer.
inline constexpr const char* ParameterIds[numParameters + 1] = {
    "Dry",
    "Wet",
    "Decay",
    "Diffuse",
    "EarlySize",
    "LateSize",
    "LowCut",
    "HighCut",
    "Modulate",
    "ModRate",
    "Lows",
    "Highs",
    "Stages",
    "Shimmer",
    "Stereo",
    "Saturate",
    "Freeze",
    nullptr
};

// Display names in index order, then a null pointer.
inline constexpr const char* ParameterLabel[numParameters + 1] = {
    "Dry",
    "Wet",
    "Decay",
    "Diffuse",
    "Early Size",
    "Late Size",
    "Low Cut",
    "High Cut",
    "Modulate",
    "Mod Rate",
    "Lows",
    "Highs",
    "Stages",
    "Shimmer",
    "Stereo",
    "Saturate",
    "Freeze",
    nullptr
};
