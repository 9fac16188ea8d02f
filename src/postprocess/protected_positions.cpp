#include "postprocess/protected_positions.h"

// Every ">" is matched by a backward scan: nested "<"/">" pairs are counted,
// a "{" ends the search, and a "}" or "]" makes the scan jump back to its own
// opening bracket (found by counting that kind only). Running that scan from
// every ">" costs O(n) each, so a text of many ">" would cost O(n^2).
//
// The scan is deterministic: from any start position it visits the same
// chain of positions whatever its nesting depth, and the depth only decides
// where it stops. So one left-to-right pass can answer every start at once:
//
//   Back[i] = where a depth-0 scan that starts at position i stops on its "<",
//             or -1 when it fails (runs off the start, meets "{", or meets a
//             "}"/"]" without a partner).
//
//   "<"      Back[i] = i
//   ">"      the scan enters a nested pair: r = Back[i-1]; the pair closes at
//            r, and the scan goes on at depth 0 before it: Back[r-1]
//   "{"      -1
//   "}" "]"  jump to the partner m (from a stack of openings of that kind,
//            which gives the same partner as the counting scan): Back[m-1]
//   other    Back[i-1]
//
// All references point to the left, so a single pass fills the table. The
// ">" at q is then matched by Back[q-1]. Only the six bracket characters
// change the value, so the table is kept for them alone: Back of a position
// is Back of the last bracket at or before it, and "i-1", "r-1", "m-1"
// become "the previous bracket".
//
// A position is protected when some pair covers it. Pairs may overlap
// without nesting (a "]" jumps back over angles inside its group), so the
// pairs are merged into runs before marking.

#include "postprocess/char_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

struct Scratch {
    std::vector<int> positions; // of the bracket characters, in text order
    std::vector<int> back;      // per bracket: index of the "<" reached, or -1
    std::vector<int> braces;
    std::vector<int> squares;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

int PopOrNone(std::vector<int>& stack) {
    if (stack.empty())
        return -1;
    const int top = stack.back();
    stack.pop_back();
    return top;
}

} // namespace

bool FillProtectedPositions(TextView text, std::vector<uint8_t>& marks) {
    marks.assign(text.size(), 0);
    Scratch& s = ThreadScratch();
    s.positions.clear();
    bool anyClose = false;
    for (std::size_t i = 0;; ++i) {
        i = autocorrect::FindAnyOf<u'<', u'>', u'[', u']', u'{', u'}'>(text, i, text.size());
        if (i == text.size())
            break;
        s.positions.push_back(static_cast<int>(i));
        anyClose = anyClose || text[i] == u'>';
    }
    if (!anyClose)
        return false;

    const int count = static_cast<int>(s.positions.size());
    s.back.resize(s.positions.size());
    s.braces.clear();
    s.squares.clear();
    // Back of the bracket before index k (-1 before the first).
    const auto before = [&s](int k) { return k > 0 ? s.back[k - 1] : -1; };
    for (int k = 0; k < count; ++k) {
        switch (text[s.positions[k]]) {
        case u'<':
            s.back[k] = k;
            break;
        case u'>': {
            const int open = before(k);
            s.back[k] = open < 0 ? -1 : before(open);
            break;
        }
        case u'{':
            s.braces.push_back(k);
            s.back[k] = -1;
            break;
        case u'[':
            s.squares.push_back(k);
            s.back[k] = before(k);
            break;
        case u'}': {
            const int open = PopOrNone(s.braces);
            s.back[k] = open < 0 ? -1 : before(open);
            break;
        }
        default: { // "]"
            const int open = PopOrNone(s.squares);
            s.back[k] = open < 0 ? -1 : before(open);
            break;
        }
        }
    }

    // Merge the pairs into runs, taking them by their ">" from the right: a
    // pair that reaches the current run joins it, one wholly to its left
    // starts the next run. Each protected position is written once.
    bool any = false;
    int runFrom = -1;
    int runTo = -1;
    const auto flush = [&] {
        if (runTo < 0)
            return;
        std::memset(marks.data() + runFrom, 1, static_cast<std::size_t>(runTo - runFrom + 1));
        any = true;
    };
    for (int k = count - 1; k >= 0; --k) {
        const int close = s.positions[k];
        const int open = text[close] == u'>' ? before(k) : -1;
        if (open < 0)
            continue;
        const int from = s.positions[open];
        if (runTo >= 0 && close + 1 >= runFrom) {
            runFrom = std::min(runFrom, from);
        } else {
            flush();
            runFrom = from;
            runTo = close;
        }
    }
    flush();
    return any;
}

std::vector<uint8_t> ProtectedPositions(TextView text) {
    std::vector<uint8_t> marks;
    FillProtectedPositions(text, marks);
    return marks;
}
