#pragma once
// Writes one variant of a group tree into a text. The writer keeps a stack of
// pending pieces (template text ranges and groups still to expand) instead of
// recursing, so any nesting depth is safe, and it keeps its buffers between
// variants, so producing a variant allocates nothing but the output's growth.
//
// One writer serves one thread; the groups push their pieces through it.

#include "platform/text.h"
#include "template/bracket_node.h"

#include <memory>
#include <span>
#include <vector>

namespace SyntaxStringGenerator {

class VariantWriter {
public:
    // Appends variant `index` of `group` (or a random one) to `out`.
    void Write(const CBracketNode& group, double index, bool random, TextView text, Text& out);

    // A stretch of template text with the groups that stand in it.
    struct Segment {
        int begin; // first character
        int end;   // one past the last character
        const std::unique_ptr<CBracketNode>* firstChild;
        const std::unique_ptr<CBracketNode>* lastChild; // one past the last
    };

    // Queues the segments, in order, to be written next. In index mode the
    // index is split over all their groups in mixed radix, the first group
    // being the least significant digit; in random mode every group draws.
    void PushSegments(std::span<const Segment> segments, double index, bool random);
    void PushAlternative(const Alternative& alternative, double index, bool random);

    // Scratch space for a group while it pushes its pieces.
    std::vector<int>& OrderScratch() { return m_order; }
    std::vector<Segment>& SegmentScratch() { return m_segments; }

private:
    struct Piece {
        const CBracketNode* group; // null for plain text
        int begin;
        int end;
        double index;
    };
    void PushText(int begin, int end) {
        if (end > begin)
            m_pieces.push_back({nullptr, begin, end, 0});
    }

    std::vector<Piece> m_pieces;
    std::vector<double> m_products;
    std::vector<int> m_order;
    std::vector<Segment> m_segments;
};

} // namespace SyntaxStringGenerator
