// Variants of a permutation group: the n! orders of its items form the most
// significant part of the index, each order being followed by a block of
// count / n! variants of the items' own groups. In index mode the order is
// permutation number floor(index / block) and the rest of the index selects
// the variants of the groups in the written text (items and separators, in
// their written order, the first group varying fastest). In random mode the
// order is an unbiased random shuffle and every group draws for itself.
//
// The written text is never built: the writer is handed the pieces of the
// template (item texts and separators) in output order.

#include "template/square_bracket_node.h"

#include "template/random_choice.h"
#include "template/variant_count.h"
#include "template/variant_writer.h"

#include <algorithm>
#include <cmath>

namespace SyntaxStringGenerator {

namespace {

// The "<" that matches the ">" at `close` inside the alternative, scanning
// back to its opening delimiter with nested <...> pairs counted and the
// alternative's groups jumped over; -1 if there is none. Inside a properly
// nested alternative this is what FindMatchingBracket gives, in time linear
// in the alternative's own level.
int SeparatorOpening(TextView text, const Alternative& alternative, int close) {
    int depth = 0;
    auto child = alternative.children.rbegin();
    for (int i = close - 1; i >= alternative.delimiterBefore; --i) {
        while (child != alternative.children.rend() && (*child)->openPosition > i)
            ++child;
        if (child != alternative.children.rend() && (*child)->closePosition == i) {
            i = (*child)->openPosition;
            ++child;
            continue;
        }
        if (text[i] == u'>') {
            ++depth;
        } else if (text[i] == u'<') {
            if (depth == 0)
                return i;
            --depth;
        } else if (text[i] == u'{') {
            return -1;
        }
    }
    return -1;
}

} // namespace

void CSquareBracketNode::OnStructureChanged(TextView text) {
    m_layout.assign(alternatives.size(), ItemLayout{});
    for (size_t i = 0; i < alternatives.size(); ++i) {
        const Alternative& item = alternatives[i];
        ItemLayout& layout = m_layout[i];
        layout.itemEnd = item.delimiterAfter;
        layout.firstSeparatorChild = item.children.size();
        const int last = item.delimiterAfter - 1;
        const bool lastItem = item.delimiterAfter == closePosition;
        if (lastItem || item.empty() || last >= static_cast<int>(text.size()) || text[last] != u'>')
            continue;
        const int opening = SeparatorOpening(text, item, last);
        if (opening == -1)
            continue;
        layout.itemEnd = opening;
        layout.separatorBegin = opening + 1;
        layout.separatorEnd = last;
        const auto first = std::find_if(item.children.begin(), item.children.end(),
                                        [&](const auto& c) { return c->openPosition > opening; });
        layout.firstSeparatorChild = static_cast<size_t>(first - item.children.begin());
    }
}

double CSquareBracketNode::CombineCounts() {
    double product = Factorial(static_cast<int>(alternatives.size()));
    for (const Alternative& item : alternatives)
        product = SaturatingProduct(product, item.count);
    return product;
}

void CSquareBracketNode::Expand(double index, bool random, VariantWriter& writer) const {
    const size_t n = alternatives.size();
    std::vector<int>& order = writer.OrderScratch();
    order.resize(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = static_cast<int>(i);

    double rest = -1;
    if (random) {
        // Fisher-Yates: the item for each place is drawn from those not yet
        // placed, so each of the n! orders is equally likely. (n swaps with
        // partners drawn from all n places would make n^n equally likely
        // outcomes, which n! does not divide evenly for n > 2.)
        for (size_t j = n; j > 1; --j)
            std::swap(order[j - 1], order[RandomBelow(j)]);
    } else {
        // With 171 items or more n! is infinite and the block size 0: then
        // only the first order is reachable and the whole index goes to the
        // groups inside.
        const double block = Count() / Factorial(static_cast<int>(n));
        double number = 0;
        if (block > 0 && std::isfinite(block))
            number = std::floor(index / block);
        rest = number != 0 ? NonNegative(index - number * block) : NonNegative(index);
        PermutationByNumber(order, number);
    }

    std::vector<VariantWriter::Segment>& segments = writer.SegmentScratch();
    segments.clear();
    for (size_t j = 0; j < n; ++j) {
        const Alternative& item = alternatives[static_cast<size_t>(order[j])];
        const ItemLayout& layout = m_layout[static_cast<size_t>(order[j])];
        const auto* children = item.children.data();
        segments.push_back({item.delimiterBefore + 1, layout.itemEnd, children,
                            children + layout.firstSeparatorChild});
        const ItemLayout& here = m_layout[j];
        if (here.separatorBegin >= 0) {
            const auto& owner = alternatives[j].children;
            segments.push_back({here.separatorBegin, here.separatorEnd,
                                owner.data() + here.firstSeparatorChild,
                                owner.data() + owner.size()});
        }
    }
    writer.WriteSegments(segments, rest, random);
}

} // namespace SyntaxStringGenerator
