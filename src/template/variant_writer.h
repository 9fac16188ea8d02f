#pragma once
// Writes one variant of a group tree into a text. The writer walks the tree
// with a stack of its own instead of recursing, so any nesting depth is safe,
// and keeps its buffers between variants, so a variant costs no allocation
// but the output's. Text is appended straight from the template, in order:
// from its UTF-16 text, or from its UTF-8 bytes when the variant is wanted
// as UTF-8 (no conversion pass afterwards).
//
// One writer serves one thread; groups hand it their pieces from Expand.

#include "platform/text.h"
#include "template/bracket_node.h"
#include "template/scratch_stack.h"
#include "template/variant_count.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SyntaxStringGenerator {

class VariantWriter {
public:
    // Appends variant `index` of `group` (or a random one) to `out`. With
    // `padded`, `text` is followed by kUtf16Slack readable units of any
    // value, which lets short pieces be copied a fixed number at a time.
    void Write(const CBracketNode& group, double index, bool random, TextView text, Text& out,
               bool padded = false);
    static constexpr size_t kUtf16Slack = 16;

    // The template as UTF-8: its bytes, and for every UTF-16 position of its
    // text (and one past the end) the offset of that position in the bytes.
    // Positions where the writer cuts the text all stand next to a bracket
    // or a delimiter, so a piece never splits a character.
    // `bytes` must be followed by kUtf8Slack readable bytes of any value.
    struct Utf8Text {
        std::string_view bytes;
        const uint32_t* offsets;
    };
    static constexpr size_t kUtf8Slack = 16;
    // Appends variant `index` of `group` (or a random one) to `out` as UTF-8
    // and returns its length in UTF-16 code units. Gives the bytes of Write
    // converted to UTF-8 when the template holds no lone surrogate (one
    // could pair up with another across pieces).
    size_t WriteUtf8(const CBracketNode& group, double index, bool random, Utf8Text text,
                     std::string& out);

    // A stretch of template text with the groups that stand in it.
    struct Segment {
        int begin; // first character
        int end;   // one past the last character
        const std::unique_ptr<CBracketNode>* firstChild;
        const std::unique_ptr<CBracketNode>* lastChild; // one past the last
    };

    // Writes the segments, in order, as the next part of the output. In index
    // mode the index is split over all their groups in mixed radix, the first
    // group being the least significant digit; in random mode every group
    // draws for itself.
    void WriteSegments(std::span<const Segment> segments, double index, bool random);
    void WriteAlternative(const Alternative& alternative, double index, bool random);
    // Appends text[begin, end) to the output now.
    void WriteText(int begin, int end) { Append(begin, end); }

    // floor(x) for an index derived from the one being written. While the
    // tree's count is below 2^53 and the index is a whole number, every
    // derived index is a whole number too, and flooring is skipped.
    double FloorDerived(double x) const { return m_wholeIndices ? x : FloorIndex(x); }

    // Scratch space for a group while it hands over its pieces.
    std::vector<int>& OrderScratch() { return m_order; }
    std::vector<Segment>& SegmentScratch() { return m_segmentScratch; }

private:
    // A run of segments being written: the segment and child reached, and
    // where its digits and segments sit on the shared stacks.
    struct Run {
        size_t firstSegment;
        size_t endSegment;
        size_t segment;
        const std::unique_ptr<CBracketNode>* child;
        int textFrom;
        size_t firstDigit;
        size_t digit;
    };

    // Output goes to a buffer of the writer's own and is handed over in one
    // piece at the end: many short appends cost less that way.
    void Append(int begin, int end) {
        if (end <= begin)
            return;
        if (m_utf8.offsets != nullptr) {
            m_units += static_cast<size_t>(end - begin);
            const uint32_t from = m_utf8.offsets[begin];
            const size_t n = m_utf8.offsets[end] - from;
            const char* source = m_utf8.bytes.data() + from;
            if (n <= kUtf8Slack) {
                // Most pieces are a few characters: one copy of fixed size
                // (the bytes and the buffer both have room past the end)
                // beats a loop or a call.
                char* to = m_bytes.grow(kUtf8Slack);
                std::memcpy(to, source, kUtf8Slack);
                m_bytes.shrink(m_bytes.size() - (kUtf8Slack - n));
                return;
            }
            Copy(source, n, m_bytes);
            return;
        }
        const auto n = static_cast<size_t>(end - begin);
        if (m_textPadded && n <= kUtf16Slack) {
            char16_t* to = m_output.grow(kUtf16Slack);
            std::memcpy(to, m_text.data() + begin, kUtf16Slack * sizeof(char16_t));
            m_output.shrink(m_output.size() - (kUtf16Slack - n));
            return;
        }
        Copy(m_text.data() + begin, n, m_output);
    }
    template <typename Char>
    static void Copy(const Char* from, size_t n, ScratchStack<Char>& output) {
        Char* to = output.grow(n);
        if (n <= 16) {
            // Most pieces are a few characters: a plain loop beats a call.
            for (size_t i = 0; i < n; ++i)
                to[i] = from[i];
        } else {
            std::copy_n(from, n, to);
        }
    }
    // Writes the variant into m_output or m_bytes.
    void WriteTree(const CBracketNode& group, double index, bool random);
    void PopRun();

    TextView m_text;
    bool m_textPadded = false;
    ScratchStack<char16_t> m_output;
    // Set while WriteUtf8 runs: the output is UTF-8 in m_bytes, m_units
    // UTF-16 code units long.
    Utf8Text m_utf8{{}, nullptr};
    ScratchStack<char> m_bytes;
    size_t m_units = 0;
    bool m_wholeIndices = false;
    // The group to expand next, if any: groups are expanded by the loop in
    // Write, never by each other, so the native stack stays flat.
    const CBracketNode* m_nextGroup = nullptr;
    double m_nextIndex = 0;

    ScratchStack<Run> m_runs;
    ScratchStack<Segment> m_segments;
    ScratchStack<double> m_digits;
    std::vector<double> m_products;
    std::vector<int> m_order;
    std::vector<Segment> m_segmentScratch;
};

} // namespace SyntaxStringGenerator
