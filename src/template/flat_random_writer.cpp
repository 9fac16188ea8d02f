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
        m_pieces.push_back(
            {byteFrom, byteTo - byteFrom, static_cast<uint32_t>(to > from ? to - from : 0), group});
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
    lane.frames.clear();
    lane.bytes.clear();
    size_t units = 0;
    uint32_t next = 0;
    uint32_t end = 1;
    for (;;) {
        if (next == end) {
            if (lane.frames.empty())
                break;
            next = lane.frames.back().next;
            end = lane.frames.back().end;
            lane.frames.pop();
            continue;
        }
        const Piece& piece = m_pieces[next++];
        units += piece.units;
        if (piece.byteLength <= 16) {
            // The usual few characters: a copy of fixed size (both sides
            // have room past the end) beats a loop or a call.
            char* to = lane.bytes.grow(16);
            std::memcpy(to, bytes.data() + piece.byteFrom, 16);
            lane.bytes.shrink(lane.bytes.size() - (16 - piece.byteLength));
        } else {
            std::memcpy(lane.bytes.grow(piece.byteLength), bytes.data() + piece.byteFrom,
                        piece.byteLength);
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
            lane.frames.push({next, end});
        next = run.firstPiece;
        end = run.endPiece;
    }
    out.append(lane.bytes.data(), lane.bytes.size());
    return units;
}

} // namespace SyntaxStringGenerator
