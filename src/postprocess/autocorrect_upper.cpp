#include "postprocess/autocorrect_upper.h"

// The partner of a "<" is found forwards up to the last character: nested
// "<"/">" pairs are counted, a "}" ends the search without a match, and a
// "{" or "[" is jumped over to its partner of the same kind (searched before
// the last character; none means no match). That is FindMatchingBracket.
//
// Called per sentence start, a direct search is cheap for real tags but can
// cost the rest of the text each time for a "<" that has no partner, which
// makes a text of many of them quadratic. So the direct searches run on a
// budget of twice the text length; once it is spent, one right-to-left pass
// answers every "<" (the same deterministic-scan argument as for protected
// positions, mirrored):
//
//   Forward[i] = where a depth-0 scan that starts at i stops on ">" (-1: fails)
//   ">"      i
//   "<"      r = Forward[i+1]; -1 if r fails, else Forward[r+1]
//   "}"      -1
//   "{" "["  jump to the partner m (a right-to-left stack of closings of that
//            kind over all but the last character): Forward[m+1], -1 if none
//   other    Forward[i+1]

#include "platform/bracket_matching.h"
#include "platform/case_mapping.h"
#include "postprocess/autocorrect_checks.h"

namespace autocorrect {

TagSkippingUpperCaser::TagSkippingUpperCaser(Text& text)
    : m_text(text), m_scanBudget(2 * static_cast<long long>(text.size()) + 64) {}

void TagSkippingUpperCaser::UpperAt(std::size_t pos) {
    const std::size_t n = m_text.size();
    // Every step moves past a ">" found after `pos`, so the loop ends.
    while (pos < n) {
        if (m_text[pos] != u'<') {
            m_text[pos] = ToUpperChar(m_text[pos]);
            return;
        }
        const int close = MatchOfOpeningAngle(pos);
        if (close < 0 || static_cast<std::size_t>(close) + 1 >= n)
            return;
        std::size_t next = static_cast<std::size_t>(close) + 1;
        while (next < n && IsSpaceTabOrLineBreak(m_text[next]))
            ++next;
        pos = next;
    }
}

int TagSkippingUpperCaser::MatchOfOpeningAngle(std::size_t pos) {
    const int n = static_cast<int>(m_text.size());
    const int at = static_cast<int>(pos);
    if (!m_forward && m_scanBudget > 0) {
        const int close = FindMatchingBracket(m_text, 0, n - 1, at);
        m_scanBudget -= close < 0 ? n - at : close - at + 1;
        return close;
    }
    if (!m_forward)
        m_forward = &BuildForwardStops(m_text);
    return (*m_forward)[pos + 1];
}

std::vector<int> OpeningAngleMatches(TextView text) {
    const std::vector<int>& forward = BuildForwardStops(text);
    return std::vector<int>(forward.begin() + 1, forward.end());
}

namespace {

struct TableScratch {
    std::vector<int> partner;
    std::vector<int> braces;
    std::vector<int> squares;
    std::vector<int> forward;
};

} // namespace

const std::vector<int>& BuildForwardStops(TextView text) {
    thread_local TableScratch scratch;
    const int n = static_cast<int>(text.size());
    std::vector<int>& partner = scratch.partner;
    std::vector<int>& braces = scratch.braces;
    std::vector<int>& squares = scratch.squares;
    partner.assign(text.size(), -1);
    braces.clear();
    squares.clear();
    const auto pop = [](std::vector<int>& stack) {
        if (stack.empty())
            return -1;
        const int top = stack.back();
        stack.pop_back();
        return top;
    };
    // Groups are searched before the last character only.
    for (int i = n - 2; i >= 0; --i) {
        switch (text[i]) {
        case u'}':
            braces.push_back(i);
            break;
        case u']':
            squares.push_back(i);
            break;
        case u'{':
            partner[i] = pop(braces);
            break;
        case u'[':
            partner[i] = pop(squares);
            break;
        default:
            break;
        }
    }

    // forward[i]: where a depth-0 scan that starts at i stops on ">", or -1.
    std::vector<int>& forward = scratch.forward;
    forward.assign(text.size() + 1, -1);
    for (int i = n - 1; i >= 0; --i) {
        switch (text[i]) {
        case u'>':
            forward[i] = i;
            break;
        case u'<': {
            const int close = forward[i + 1];
            forward[i] = close < 0 ? -1 : forward[close + 1];
            break;
        }
        case u'}':
            forward[i] = -1;
            break;
        case u'{':
        case u'[':
            forward[i] = partner[i] < 0 ? -1 : forward[partner[i] + 1];
            break;
        default:
            forward[i] = forward[i + 1];
            break;
        }
    }
    return forward;
}

} // namespace autocorrect
