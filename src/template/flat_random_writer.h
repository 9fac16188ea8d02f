#pragma once
// Random variants of a tree of {...} choices, drawn group by group, written
// as UTF-8 or UTF-16 from a flat table of the template's pieces instead of a walk over
// the tree: each piece is a stretch of literal text, optionally followed by
// a group; each group lists its alternatives, each alternative its run of
// pieces. Writing a variant is then one loop over pieces with a small stack,
// and it makes the same draws, in the same order, as VariantWriter in
// random mode, so the same random stream gives the same variant.
//
// The table is read-only once built: threads share it, each with a Lane of
// its own.

#include "platform/text.h"
#include "template/bracket_node.h"
#include "template/scratch_stack.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SyntaxStringGenerator {

class FlatRandomWriter {
public:
    // A thread's scratch space.
    struct Frame {
        uint32_t next;
        uint32_t end;
    };
    // One per thread, each on cache lines of its own (see VariantGenerator).
    struct alignas(64) Lane {
        ScratchStack<Frame> frames;
        ScratchStack<char> bytes;
        ScratchStack<char16_t> units;
    };

    // Builds the table of `root` with the byte offset of every UTF-16
    // position of the text (as VariantWriter::Utf8Text has them). False, and
    // no table, when the tree holds a permutation group.
    bool Build(const CBracketNode& root, const uint32_t* byteOffsets);
    void Clear();
    bool Built() const { return !m_pieces.empty(); }

    // Appends a random variant to `out` as UTF-8 (`bytes` is the template's
    // UTF-8, followed by 16 readable bytes) and returns its length in UTF-16
    // code units.
    size_t Write(std::string_view bytes, Lane& lane, std::string& out) const;
    // The same as UTF-16, from the template's text followed by 16 readable
    // units.
    void Write(TextView text, Lane& lane, Text& out) const;

private:
    struct Piece {
        uint32_t byteFrom;
        uint32_t byteLength;
        uint32_t unitFrom;
        uint32_t units;
        int32_t group; // the group after the text, or -1
    };

    // Writes a variant into `to` from `source`: bytes (UTF-8) or units.
    template <typename Char>
    size_t WriteInto(const Char* source, ScratchStack<Frame>& frames, ScratchStack<Char>& to) const;
    struct Group {
        uint32_t firstAlternative;
        uint32_t alternatives;
    };
    struct Run {
        uint32_t firstPiece;
        uint32_t endPiece;
    };

    std::vector<Piece> m_pieces; // m_pieces[0]: the root group, after no text
    std::vector<Group> m_groups;
    std::vector<Run> m_alternatives;
};

} // namespace SyntaxStringGenerator
