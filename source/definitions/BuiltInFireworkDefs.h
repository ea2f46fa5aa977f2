// BuiltInFireworkDefs: the texts of the definitions the system carries itself: the Group (42),
// Cake (44) and Chain (45) that hold other items and that every Script starts with, and the
// three small test definitions that the show engine, new scripts and the self-tests use: 0 a
// rising star with a trail, 1 a fountain emitting that star, 2 the text of 0 under the number 2.
// Besides them, instance texts of the test definitions and a tiny test script. Static texts,
// never freed.
#pragma once

#include <cstdint>

const wchar_t* BuiltInGroupDefText();
const wchar_t* BuiltInCakeDefText();
const wchar_t* BuiltInChainDefText();

const wchar_t* BuiltInFireworkDef0Text();
const wchar_t* BuiltInFireworkDef1Text();
const wchar_t* BuiltInFireworkDef2Text();

// The seeds of the built-in instance texts, BuiltInFirstSeed up to BuiltInLastSeed.
inline constexpr int32_t BuiltInFirstSeed = 131;
inline constexpr int32_t BuiltInLastSeed = 135;
// The pcs of test definition 0, 1 or 2 with the seed, launched at (-20, 0, 0); null for any
// other definition or seed.
const wchar_t* BuiltInFireworkInstanceText(int32_t sobDefId, int32_t seed);
// A script of definition 2 launching its five instance texts at 0x10 ... 0x50.
const wchar_t* BuiltInTestScriptText();
