// NumberPromotion: how the expression language brings numbers to one kind before it computes:
// an accumulator widened over the arguments that follow it, and a pair brought to a common kind.
// Conversions: a float or an int triple's components from ints are the nearest floats, a double
// from an int or a float is exact.
#pragma once

class Uval;

// A whole-cell copy of first, its sibling link kept, widened one step for each node after it: a
// float triple makes an int-triple copy a float triple, a double makes an int or float copy a
// double, a float makes an int copy a float. Only an int triple, an int or a float widens; a
// scalar never becomes a triple nor a triple a scalar. So (+ 1 2.5) computes in floats.
Uval promoteNumberOverChain(const Uval& first);

// Whole-cell copies of a and b (sibling links kept) brought to one kind: plain copies when the
// kinds are the same (any kind); an int triple beside a float triple becomes a float triple, an
// int beside a float a float, an int or a float beside a double a double. Both nil when no common
// kind exists (a scalar beside a triple, anything beside a non-number).
void promoteNumberPair(const Uval& a, const Uval& b, Uval* outA, Uval* outB);
