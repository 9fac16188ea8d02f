// The table is built breadth-first: a group gets its number when the piece
// before it is made, and its alternatives' pieces once it is taken from the
// queue, so every alternative's pieces lie next to each other.

#include "template/flat_random_writer.h"

#include "template/random_choice.h"

#include <cstring>

namespace SyntaxStringGenerator {

void FlatRandomWriter::Clear() {
    m_pieces.clear();
    m_groups.clear();
    m_alternatives.clear();
}

bool FlatRandomWriter::Build(const CBracketNode& root, const uint32_t* byteOffsets) {
    Clear();
    std::vector<const CBracketNode*> queue{&root};
    const auto piece = [&](int from, int to, int32_t group) {
        const uint32_t byteFrom = byteOffsets[from];
        const uint32_t byteTo = to > from ? byteOffsets[to] : byteFrom;
        m_pieces.push_back({byteFrom, byteTo - byteFrom, static_cast<uint32_t>(from),
                            static_cast<uint32_t>(to > from ? to - from : 0), group});
    };
    piece(0, 0, 0);
    for (size_t next = 0; next < queue.size(); ++next) {
        const CBracketNode& group = *queue[next];
        if (!group.IsChoice()) {
            Clear();
            return false;
        }
        m_groups.push_back({static_cast<uint32_t>(m_alternatives.size()),
                            static_cast<uint32_t>(group.alternatives.size())});
        for (const Alternative& alternative : group.alternatives) {
            const auto first = static_cast<uint32_t>(m_pieces.size());
            int from = alternative.delimiterBefore + 1;
            for (const auto& child : alternative.children) {
                piece(from, child->openPosition, static_cast<int32_t>(queue.size()));
                queue.push_back(child.get());
                from = child->closePosition + 1;
            }
            piece(from, alternative.delimiterAfter, -1);
            m_alternatives.push_back({first, static_cast<uint32_t>(m_pieces.size())});
        }
    }
    return true;
}

size_t FlatRandomWriter::Write(std::string_view bytes, Lane& lane, std::string& out) const {
    lane.bytes.clear();
    const size_t units = WriteInto(bytes.data(), lane.frames, lane.bytes);
    out.append(lane.bytes.data(), lane.bytes.size());
    return units;
}

void FlatRandomWriter::Write(TextView text, Lane& lane, Text& out) const {
    lane.units.clear();
    WriteInto(text.data(), lane.frames, lane.units);
    out.append(lane.units.data(), lane.units.size());
}

template <typename Char>
size_t FlatRandomWriter::WriteInto(const Char* source, ScratchStack<Frame>& frames,
                                   ScratchStack<Char>& to) const {
    constexpr bool kBytes = sizeof(Char) == 1;
    // The usual piece is a few characters: a copy of fixed size (both sides
    // have room past the end) beats a loop or a call.
    constexpr uint32_t kShort = 16;
    frames.clear();
    size_t units = 0;
    uint32_t next = 0;
    uint32_t end = 1;
    for (;;) {
        if (next == end) {
            if (frames.empty())
                break;
            next = frames.back().next;
            end = frames.back().end;
            frames.pop();
            continue;
        }
        const Piece& piece = m_pieces[next++];
        units += piece.units;
        const uint32_t length = kBytes ? piece.byteLength : piece.units;
        const Char* from = source + (kBytes ? piece.byteFrom : piece.unitFrom);
        if (length <= kShort) {
            Char* at = to.grow(kShort);
            std::memcpy(at, from, kShort * sizeof(Char));
            to.shrink(to.size() - (kShort - length));
        } else {
            std::memcpy(to.grow(length), from, length * sizeof(Char));
        }
        if (piece.group < 0)
            continue;
        const Group& group = m_groups[static_cast<size_t>(piece.group)];
        if (group.alternatives == 0)
            continue;
        const size_t chosen = group.alternatives > 1 ? RandomBelow(group.alternatives) : 0;
        const Run& run = m_alternatives[group.firstAlternative + chosen];
        // What follows the group waits on the stack; nothing following, no
        // frame, so chains of nested groups keep the stack flat.
        if (next != end)
            frames.push({next, end});
        next = run.firstPiece;
        end = run.endPiece;
    }
    return units;
}

} // namespace SyntaxStringGenerator
