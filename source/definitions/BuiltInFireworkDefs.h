// BuiltInFireworkDefs: the texts of the three small test definitions that the show engine, new
// scripts and the self-tests use: 0 a rising star with a trail, 1 a fountain emitting that
// star, 2 the text of 0 under the number 2. Static texts, never freed.
#pragma once

const wchar_t* BuiltInFireworkDef0Text();
const wchar_t* BuiltInFireworkDef1Text();
const wchar_t* BuiltInFireworkDef2Text();
