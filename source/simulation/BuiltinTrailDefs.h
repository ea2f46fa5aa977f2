// BuiltinTrailDefs: the trail definitions the system makes itself, on first use from presets,
// and keeps until the program ends: the engine's marker, launch-spark and caliber icons.
#pragma once

#include <cstdint>

class TrailDefApi;
struct TrailDefParams;

// The marker definitions 1..6 (edit markers of sob instances), the spark definitions 1..8
// (launch positions) and the sized definitions 1..3 (caliber icons) for a caliber class 0..9.
// The definition is borrowed: it stays alive until ReleaseBuiltinTrailDefs. Null for a number
// or class out of range, or before start-up has built the factory.
TrailDefApi* BuiltinMarkerTrailDef(int32_t n);
TrailDefApi* BuiltinSparkTrailDef(int32_t n);
TrailDefApi* BuiltinSizedTrailDef(int32_t n, int32_t caliberClass);

// The parameter blocks behind them; false for a number out of range.
bool SetMarkerPreset(TrailDefParams& params, int32_t n);
bool SetSparkPreset(TrailDefParams& params, int32_t n);
bool SetSizedPreset(TrailDefParams& params, int32_t n, int32_t caliberClass);

// Releases every built-in definition made so far; the next use makes it again.
void ReleaseBuiltinTrailDefs();
