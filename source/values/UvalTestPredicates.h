// Predicates of the self-tests, for the search and removal helpers that take one. Numbers are
// read by their int value, so a float or double counts truncated toward zero.
#pragma once

class Uval;

// A non-empty list whose first element is a number of int value 1.
bool isListHeadedBy1(const Uval& cell);
// A number of the named int value.
bool isNumber99(const Uval& cell);
bool isNumber5(const Uval& cell);
bool isNumber4(const Uval& cell);
bool isNumber3(const Uval& cell);
bool isNumber2(const Uval& cell);
bool isNumber1(const Uval& cell);
