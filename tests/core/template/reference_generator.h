/*
 * Parses bracketed text into a tree of groups, counts the variants, and writes the one that
 * belongs to an index. MakeGroup builds the tree, Count and AltCount size it, and Generate and
 * ExpandAlt call each other to divide the index among the groups and append the text. Nodes hold
 * only offsets, so Generate must get the very text its tree was parsed from.
 */
#pragma once
// A literal, recursive group tree and index-mode generator written straight
// from the rules: groups found with two depth counters, permutation groups
// that build their written text and parse it again on every call, indices
// split over the children from the most significant end. Slow on purpose; it
// is the gold standard the real generator is compared with on small
// templates.

#include "platform/bracket_matching.h"
#include "platform/text.h"
#include "template/variant_count.h"

#include <cmath>
#include <memory>
#include <vector>

namespace reference {

using SyntaxStringGenerator::CountCeiling;
using SyntaxStringGenerator::Factorial;

struct Node;
// The two offsets are those of the delimiters around the item, whose text lies strictly between
// them: {a|b} gives {0, 2} and {2, 4}.
struct Alt {
    int before;
    int after;
    std::vector<std::unique_ptr<Node>> children;
};
struct Node {
    bool square;
    int open;
    int close;
    std::vector<Alt> alts;
};

inline int Balance(TextView t, int a, int b, char16_t o, char16_t c) {
    int n = 0;
    for (int i = a; i <= b; ++i)
        n += t[i] == o ? 1 : t[i] == c ? -1 : 0;
    return n;
}

// Without a parent no bar splits the group, so its inside is one alternative: the template a|b,
// wrapped as {a|b}, stays plain text.
inline std::unique_ptr<Node> MakeGroup(TextView t, int open, int close, bool hasParent) {
    if (open < 0)
        return nullptr;
    auto node = std::make_unique<Node>();
    if (t[open] == u'[' && t[close] == u']' && Balance(t, open, close, u'[', u']') == 0)
        node->square = true;
    else if (t[open] == u'{' && t[close] == u'}' && Balance(t, open, close, u'{', u'}') == 0)
        node->square = false;
    else
        return nullptr;
    node->open = open;
    node->close = close;
    int sq = 0, br = 0, delimiter = open;
    for (int i = open + 1; i < close; ++i) {
        const char16_t c = t[i];
        br += c == u'{' ? 1 : c == u'}' ? -1 : 0;
        sq += c == u'[' ? 1 : c == u']' ? -1 : 0;
        if (c == u'|' && sq == 0 && br == 0 && hasParent) {
            node->alts.push_back({delimiter, i, {}});
            delimiter = i;
        }
    }
    node->alts.push_back({delimiter, close, {}});
    for (Alt& alt : node->alts) {
        sq = br = 0;
        int start = -1;
        for (int i = alt.before + 1; i < alt.after; ++i) {
            const char16_t c = t[i];
            if (c == u'{') {
                if (br == 0 && sq == 0)
                    start = i;
                ++br;
            } else if (c == u'[') {
                if (sq == 0 && br == 0)
                    start = i;
                // The counters go down inside the condition, so the test of c must come before
                // each decrement. A child ends only where both counters are back at 0.
                ++sq;
            } else if ((c == u'}' && --br == 0 && sq == 0) || (c == u']' && --sq == 0 && br == 0)) {
                if (auto child = MakeGroup(t, start, i, true))
                    alt.children.push_back(std::move(child));
            }
        }
    }
    return node;
}

inline double Count(const Node& node);

inline double AltCount(const Alt& alt) {
    double product = 1;
    for (const auto& child : alt.children) {
        const double c = Count(*child);
        // Dividing the ceiling tests the product before it is formed. A group has at least one
        // alternative, so c is at least 1 and never a zero divisor.
        if (product >= CountCeiling / c)
            return CountCeiling;
        product *= c;
    }
    return product;
}

inline double Count(const Node& node) {
    if (node.square) {
        double product = Factorial(static_cast<int>(node.alts.size()));
        for (const Alt& alt : node.alts) {
            const double c = AltCount(alt);
            if (product >= CountCeiling / c)
                return CountCeiling;
            product *= c;
        }
        return product;
    }
    double sum = 0;
    for (const Alt& alt : node.alts) {
        const double c = AltCount(alt);
        if (sum >= CountCeiling - c)
            return CountCeiling;
        sum += c;
    }
    return sum;
}

// Puts items[0] at place floor(p / (m - 1)!) and fills the other places with the rest, permuted by
// the remainder. For {0, 1, 2} and p = 3, d is 1 and the remainder 1, giving {2, 0, 1}. p must lie
// below m!, or d would fall outside result.
inline std::vector<int> Permutation(std::vector<int> items, double p) {
    const size_t m = items.size();
    if (m <= 1)
        return items;
    const double f = Factorial(static_cast<int>(m - 1));
    const auto d = static_cast<size_t>(std::floor(p / f));
    // Should f be infinite, d * f is NaN for d = 0; std::max returns 0 then because 0.0 is its
    // first argument.
    std::vector<int> rest =
        Permutation(std::vector<int>(items.begin() + 1, items.end()), std::max(0.0, p - d * f));
    std::vector<int> result(m, -1);
    result[d] = items[0];
    size_t k = 0;
    for (size_t i = 0; i < m; ++i)
        if (i != d)
            result[i] = rest[k++];
    return result;
}

inline void Generate(const Node& node, double index, Text& out, TextView t);

inline void ExpandAlt(const Alt& alt, double x, Text& out, TextView t) {
    const size_t k = alt.children.size();
    std::vector<double> p(k + 1, 1), digits(k, 0);
    for (size_t j = 0; j < k; ++j)
        p[j + 1] = p[j] * Count(*alt.children[j]);
    size_t limit = k;
    // Finds the digits from the highest place down; the first child changes fastest. With two
    // groups of two variants p is {1, 2, 4}: x = 3 gives digits[1] = 1, leaves 1, and gives
    // digits[0] = 1.
    while (limit > 0) {
        size_t found = limit;
        for (size_t j = 0; j < limit; ++j)
            if (x < p[j + 1]) {
                found = j;
                break;
            }
        // x is not below the product of all counts, so every digit stays 0 and the first variant
        // is written.
        if (found == limit)
            break;
        digits[found] = std::floor(x / p[found]);
        x = std::max(0.0, x - p[found] * digits[found]);
        limit = found;
    }
    int from = alt.before + 1;
    for (size_t j = 0; j < k; ++j) {
        out.append(t.substr(from, alt.children[j]->open - from));
        Generate(*alt.children[j], digits[j], out, t);
        from = alt.children[j]->close + 1;
    }
    out.append(t.substr(from, alt.after - from));
}

inline void Generate(const Node& node, double index, Text& out, TextView t) {
    const size_t n = node.alts.size();
    if (!node.square) {
        if (n == 1)
            return ExpandAlt(node.alts[0], index, out, t);
        double sum = 0;
        for (const Alt& alt : node.alts) {
            const double c = AltCount(alt);
            sum += c;
            if (sum > index) {
                Text fresh;
                // In {a|{b|c}} index 2 falls to the second alternative, which gets 2 - (3 - 2) = 1
                // and writes c.
                ExpandAlt(alt, index - (sum - c), fresh, t);
                out += fresh;
                return;
            }
        }
        return;
    }
    const double count = Count(node);
    const double block = count / Factorial(static_cast<int>(n));
    // block is the number of variants per order. In [{a|b}|c] it is 4 / 2 = 2, so index 3 means
    // order 1 with 1 left, written cb. An infinite factorial makes block 0; the first order is
    // then kept and the whole index becomes rest.
    const double number = block > 0 && std::isfinite(block) ? std::floor(index / block) : 0;
    const double rest = std::max(0.0, index - number * (number != 0 ? block : 0));
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = static_cast<int>(i);
    order = Permutation(order, number);
    auto itemText = [&](size_t i) {
        const Alt& alt = node.alts[i];
        const bool last = alt.after == node.close;
        // A trailing <...> of the last item is ordinary text. In the other items the '>' must have
        // its '<', as the bracket check demands, because lt is used without a test for -1.
        if (!last && alt.after - 1 > alt.before && t[alt.after - 1] == u'>') {
            const int lt = FindMatchingBracket(t, alt.before, alt.after - 1, alt.after - 1);
            return Text(t.substr(alt.before + 1, lt - alt.before - 1));
        }
        return Text(t.substr(alt.before + 1, alt.after - alt.before - 1));
    };
    auto separator = [&](size_t j) {
        const Alt& alt = node.alts[j];
        const bool last = alt.after == node.close;
        if (!last && alt.after - 1 > alt.before && t[alt.after - 1] == u'>') {
            const int lt = FindMatchingBracket(t, alt.before, alt.after - 1, alt.after - 1);
            return Text(t.substr(lt + 1, alt.after - 1 - lt - 1));
        }
        return Text();
    };
    Text built = u"{";
    // Items move while separators keep their places: [x<1>|y<2>|z] in order {2, 0, 1} gives z1x2y.
    for (size_t j = 0; j < n; ++j)
        built += itemText(static_cast<size_t>(order[j])) + separator(j);
    built += u"}";
    // The offsets have changed, so the new text is parsed again, as a single alternative, and rest
    // is split over its groups in their new order.
    auto tree = MakeGroup(built, 0, static_cast<int>(built.size()) - 1, false);
    Generate(*tree, rest, out, built);
}

} // namespace reference
