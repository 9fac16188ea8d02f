// Factorials come from a table up to 170!, the largest a double holds; above
// it they are infinite, which the count saturation and the permutation
// arithmetic handle explicitly.

#include "template/variant_count.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace SyntaxStringGenerator {

namespace {

// 170! is the largest factorial a double holds.
constexpr int kLargestFactorial = 170;

const std::array<double, kLargestFactorial + 1>& FactorialTable() {
    static const std::array<double, kLargestFactorial + 1> table = [] {
        std::array<double, kLargestFactorial + 1> values{};
        values[0] = 1;
        for (int i = 1; i <= kLargestFactorial; ++i)
            values[i] = values[i - 1] * i;
        return values;
    }();
    return table;
}

} // namespace

double Factorial(int n) {
    if (n <= 0)
        return 1;
    if (n > kLargestFactorial)
        return std::numeric_limits<double>::infinity();
    return FactorialTable()[n];
}

void PermutationByNumber(std::vector<int>& items, double number) {
    const size_t m = items.size();
    if (m <= 1)
        return;
    thread_local std::vector<size_t> freePositions;
    thread_local std::vector<int> placed;
    freePositions.resize(m);
    for (size_t i = 0; i < m; ++i)
        freePositions[i] = i;
    placed.assign(m, 0);

    // While (m-1-i)! is infinite the digit is 0 and the item takes the first
    // free position, so only the last 171 items ever erase from the middle.
    size_t head = 0;
    double rest = number;
    for (size_t i = 0; i < m; ++i) {
        const size_t remaining = m - i;
        const double block = Factorial(static_cast<int>(std::min<size_t>(remaining - 1, 1000)));
        const double digit = std::floor(rest / block);
        size_t d = 0;
        if (digit > 0)
            d = digit >= static_cast<double>(remaining - 1) ? remaining - 1
                                                            : static_cast<size_t>(digit);
        if (d > 0)
            rest = NonNegative(rest - static_cast<double>(d) * block);
        if (d == 0) {
            placed[freePositions[head++]] = items[i];
        } else {
            placed[freePositions[head + d]] = items[i];
            freePositions.erase(freePositions.begin() + static_cast<std::ptrdiff_t>(head + d));
        }
    }
    items.swap(placed);
}

} // namespace SyntaxStringGenerator
