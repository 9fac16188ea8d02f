#pragma once
// Variant counts and indices are doubles. Counts saturate at CountCeiling
// instead of overflowing; the helpers here keep every step of the index
// arithmetic defined even when a factorial is too large for a double.

#include <cmath>
#include <cstdint>
#include <vector>

namespace SyntaxStringGenerator {

// Every count stops growing here.
inline constexpr double CountCeiling = 1.7e300;
// Above this count a random job draws per group instead of by index.
inline constexpr double RandomModeThreshold = 1e10;

// n! as a double: 1 for n <= 0, infinity once it no longer fits (n >= 171).
double Factorial(int n);

// product * factor, or CountCeiling when product >= CountCeiling / factor.
inline double SaturatingProduct(double product, double factor) {
    return product >= CountCeiling / factor ? CountCeiling : product * factor;
}

// sum + addend, or CountCeiling when sum >= CountCeiling - addend.
inline double SaturatingSum(double sum, double addend) {
    return sum >= CountCeiling - addend ? CountCeiling : sum + addend;
}

// floor(x). Indices below 2^53 are floored by truncation, which is exact
// there and much cheaper than the general rounding on the baseline x86-64
// instruction set; everything else takes the general path.
inline double FloorIndex(double x) {
    if (x >= 0 && x < 0x1.0p53)
        return static_cast<double>(static_cast<int64_t>(x));
    return std::floor(x);
}

// max(0, x), with NaN treated as 0.
inline double NonNegative(double x) {
    return x > 0 ? x : 0;
}

// Reorders `items` into permutation number `number` of the lexicographic
// order: item 0 goes to position d = floor(number / (m-1)!) among the free
// positions, the rest follow recursively with number - d * (m-1)!. For a, b, c
// the numbers 0 ... 5 give abc, acb, bac, cab, bca, cba. Digits are clamped to
// the free positions, so any number (negative, too large, NaN) gives some
// order; the work is linear in the number of items plus 171 squared.
void PermutationByNumber(std::vector<int>& items, double number);

} // namespace SyntaxStringGenerator
