// The index of a variant is split over the groups of an alternative as a
// mixed-radix number: with group counts V0, V1, ... the digit of group j is
// floor(x / Pj) mod Vj, Pj = V0 * ... * Vj-1. The digits are found from the
// most significant end (the largest k with Pk <= x gets floor(x / Pk), the
// rest goes on to the lower groups), which is also the order in which the
// pieces go onto the stack, last piece first.

#include "template/variant_writer.h"

#include "template/variant_count.h"

#include <cmath>

namespace SyntaxStringGenerator {

void VariantWriter::Write(const CBracketNode& group, double index, bool random, TextView text,
                          Text& out) {
    m_pieces.clear();
    m_pieces.push_back({&group, 0, 0, index});
    while (!m_pieces.empty()) {
        const Piece piece = m_pieces.back();
        m_pieces.pop_back();
        if (piece.group == nullptr)
            out.append(text.data() + piece.begin, static_cast<size_t>(piece.end - piece.begin));
        else
            piece.group->Expand(piece.index, random, *this);
    }
}

void VariantWriter::PushAlternative(const Alternative& alternative, double index, bool random) {
    const auto* children = alternative.children.data();
    const Segment segment{alternative.delimiterBefore + 1, alternative.delimiterAfter, children,
                          children + alternative.children.size()};
    PushSegments({&segment, 1}, index, random);
}

void VariantWriter::PushSegments(std::span<const Segment> segments, double index, bool random) {
    size_t total = 0;
    for (const Segment& segment : segments)
        total += static_cast<size_t>(segment.lastChild - segment.firstChild);

    // Running products P0 = 1, P1 = V0, ... over all groups in order.
    double x = index;
    bool splitting = false;
    if (!random && total > 0) {
        m_products.resize(total + 1);
        m_products[0] = 1;
        size_t j = 0;
        for (const Segment& segment : segments)
            for (auto* child = segment.firstChild; child != segment.lastChild; ++child, ++j)
                m_products[j + 1] = m_products[j] * (*child)->Count();
        // No digit is set when the index is not below the product of all.
        splitting = x < m_products[total];
    }

    size_t j = total; // groups still to be pushed
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        int textEnd = segment->end;
        for (auto* child = segment->lastChild; child != segment->firstChild;) {
            --child;
            --j;
            const CBracketNode& group = **child;
            PushText(group.closePosition + 1, textEnd);
            double digit = random ? -1 : 0;
            // While splitting, x < P(j+1) holds; group j takes the digit when
            // it is the lowest group that can hold x.
            if (splitting && (j == 0 || x >= m_products[j])) {
                digit = std::floor(x / m_products[j]);
                x = NonNegative(x - m_products[j] * digit);
                splitting = x < m_products[j];
            }
            m_pieces.push_back({&group, 0, 0, digit});
            textEnd = group.openPosition;
        }
        PushText(segment->begin, textEnd);
    }
}

} // namespace SyntaxStringGenerator
