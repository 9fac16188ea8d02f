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
// ">" at q is then matched by Back[q-1]. The matched pairs nest (a scan that
// passes a nested ">" resumes exactly where that ">"'s own scan stopped), so
// position i is inside a tag exactly when some ">" at q >= i has its "<" at
// or before i: one right-to-left pass with a running minimum marks them.

#include <algorithm>
#include <climits>

namespace {

struct Scratch {
    std::vector<int> back;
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
    const int n = static_cast<int>(text.size());
    marks.assign(text.size(), 0);
    // No ">" means no tag: the common case of a plain text costs one search.
    if (text.find(u'>') == TextView::npos)
        return false;

    Scratch& scratch = ThreadScratch();
    std::vector<int>& back = scratch.back;
    back.resize(text.size());
    scratch.braces.clear();
    scratch.squares.clear();
    const auto before = [&back](int i) { return i > 0 ? back[i - 1] : -1; };

    for (int i = 0; i < n; ++i) {
        switch (text[i]) {
        case u'<':
            back[i] = i;
            break;
        case u'>': {
            const int open = before(i);
            back[i] = open < 0 ? -1 : before(open);
            break;
        }
        case u'{':
            scratch.braces.push_back(i);
            back[i] = -1;
            break;
        case u'[':
            scratch.squares.push_back(i);
            back[i] = before(i);
            break;
        case u'}': {
            const int open = PopOrNone(scratch.braces);
            back[i] = open < 0 ? -1 : before(open);
            break;
        }
        case u']': {
            const int open = PopOrNone(scratch.squares);
            back[i] = open < 0 ? -1 : before(open);
            break;
        }
        default:
            back[i] = before(i);
            break;
        }
    }

    bool any = false;
    int lowestOpen = INT_MAX;
    for (int i = n - 1; i >= 0; --i) {
        if (text[i] == u'>') {
            const int open = before(i);
            if (open >= 0)
                lowestOpen = std::min(lowestOpen, open);
        }
        if (lowestOpen <= i) {
            marks[i] = 1;
            any = true;
        }
    }
    return any;
}

std::vector<uint8_t> ProtectedPositions(TextView text) {
    std::vector<uint8_t> marks;
    FillProtectedPositions(text, marks);
    return marks;
}
