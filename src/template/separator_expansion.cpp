// Rewrites the shared separator of permutation groups into per-item
// separators: [<S>a|b|c] becomes [a<S>|b<S>|c], and an item that already ends
// in ">" (its own separator) keeps it.
//
// Rewriting one group depends only on its own top level (its first
// character, the "<" partner scanned at that level, its top-level bars and the
// character before each), and a rewritten nested group is still one complete
// group with the same brackets at its ends. So the groups can be rewritten in
// one left-to-right pass that keeps a stack of the groups it is inside. The
// output is built as lists of pieces (runs of the input, and references to a
// separator's own list), so a separator holding nested groups is never copied
// while the pass runs; the text is written out once at the end. The pass and
// the writing are linear in the input and the output, however deeply
// separators nest inside separators.

#include "template/bracket_pairs.h"
#include "template/template_text.h"

#include <vector>

namespace SyntaxStringGenerator {

namespace {

// A part of a rewritten text: a run of characters of the input, or the whole
// of a separator buffer copied in at that point. A separator used many times
// is referred to, never copied while the pass runs, so deeply nested
// separators cost no more than their own length.
struct Piece {
    int start = 0;      // first input position of the run
    int length = 0;     // characters in the run
    int separator = -1; // else: the buffer copied in here
};
using Pieces = std::vector<Piece>;

void AppendChar(Pieces& out, int pos) {
    if (!out.empty() && out.back().separator < 0 && out.back().start + out.back().length == pos)
        ++out.back().length;
    else
        out.push_back({pos, 1, -1});
}

struct OpenGroup {
    int close = -1;        // position of the closing bracket
    bool square = false;   // a [...] group (only these are rewritten)
    int home = 0;          // the buffer the group belongs to
    int out = 0;           // where its characters go now (home, or its separator)
    int separator = -1;    // the buffer of the rewritten leading <...>, if any
    int separatorEnd = -1; // position of the separator's ">" while inside it
    char16_t last = u'[';  // last character at this group's level, S removed
};

// The characters a buffer stands for. A buffer refers only to separators
// made after it, so going from the last buffer to the first sees every
// referred one measured already. Saturates above `limit`.
std::vector<size_t> MeasureBuffers(const std::vector<Pieces>& buffers, size_t limit) {
    std::vector<size_t> lengths(buffers.size(), 0);
    for (size_t b = buffers.size(); b-- > 0;) {
        size_t length = 0;
        for (const Piece& piece : buffers[b]) {
            length += piece.separator < 0 ? static_cast<size_t>(piece.length)
                                          : lengths[static_cast<size_t>(piece.separator)];
            if (length > limit) {
                length = limit + 1;
                break;
            }
        }
        lengths[b] = length;
    }
    return lengths;
}

// Writes buffer 0 out, following separator references with an explicit stack.
Text Flatten(TextView text, const std::vector<Pieces>& buffers, size_t length) {
    Text result;
    result.reserve(length);
    struct Position {
        int buffer;
        size_t piece;
    };
    std::vector<Position> stack{{0, 0}};
    while (!stack.empty()) {
        Position& at = stack.back();
        const Pieces& pieces = buffers[static_cast<size_t>(at.buffer)];
        if (at.piece == pieces.size()) {
            stack.pop_back();
            continue;
        }
        const Piece& piece = pieces[at.piece++];
        if (piece.separator < 0)
            result.append(
                text.substr(static_cast<size_t>(piece.start), static_cast<size_t>(piece.length)));
        else
            stack.push_back({piece.separator, 0});
    }
    return result;
}

} // namespace

Text ExpandSeparators(TextView text) {
    const BracketPairs pairs(text);
    const int n = pairs.size();
    // Buffer 0 is the result; every separator gets a buffer of its own.
    std::vector<Pieces> buffers(1);
    std::vector<OpenGroup> open; // the groups the pass is inside
    const auto target = [&]() -> Pieces& {
        return buffers[static_cast<size_t>(open.empty() ? 0 : open.back().out)];
    };

    for (int i = 0; i < n; ++i) {
        const char16_t ch = text[i];
        if (!open.empty() && i == open.back().close) {
            AppendChar(target(), i);
            open.pop_back();
            if (!open.empty())
                open.back().last = ch;
            continue;
        }
        if (ch == u'{' || ch == u'[') {
            const int close = pairs.ForwardMatch(i, n);
            // Only a group that lies wholly inside the current one is entered.
            if (close != -1 && (open.empty() || close < open.back().close)) {
                const int home = open.empty() ? 0 : open.back().out;
                AppendChar(buffers[static_cast<size_t>(home)], i);
                OpenGroup group;
                group.close = close;
                group.square = ch == u'[';
                group.home = group.out = home;
                if (group.square && i + 1 < close && text[i + 1] == u'<') {
                    const int end = pairs.Match(i + 1, close, i + 1);
                    if (end != -1) {
                        group.separator = static_cast<int>(buffers.size());
                        buffers.emplace_back();
                        group.separatorEnd = end;
                        group.out = group.separator;
                    }
                }
                open.push_back(group);
                continue;
            }
        }
        OpenGroup* group = open.empty() ? nullptr : &open.back();
        if (group != nullptr && group->square && ch == u'|' && group->separator >= 0 &&
            group->separatorEnd == -1 && group->last != u'>') {
            buffers[static_cast<size_t>(group->out)].push_back({0, 0, group->separator});
        }
        AppendChar(target(), i);
        if (group != nullptr) {
            group->last = ch;
            if (i == group->separatorEnd) {
                // The separator is complete: the group goes on in its parent's
                // output, as if the separator had never been there.
                group->separatorEnd = -1;
                group->out = group->home;
                group->last = u'[';
            }
        }
    }
    const size_t length = MeasureBuffers(buffers, kMaxExpandedLength)[0];
    if (length > kMaxExpandedLength)
        return {};
    return Flatten(text, buffers, length);
}

} // namespace SyntaxStringGenerator
