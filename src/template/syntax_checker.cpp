// The bracket checker. It walks the groups of the wrapped template from the
// outside in; each group's inside is scanned once, with nested groups jumped
// over after they were checked themselves. The first fault found ends the
// check. Partners of brackets come from a pair index built once per check, so
// the work is linear in the text length however deeply groups nest, and the
// walk keeps its own stack of open groups, so nesting depth is bounded only
// by memory.

#include "template/syntax_checker.h"

#include "template/bracket_pairs.h"
#include "template/template_text.h"

#include <algorithm>
#include <vector>

using SyntaxStringGenerator::BracketPairs;

namespace {

CheckResult SeparatorsWithPairs(const BracketPairs& pairs, int open, int close) {
    const TextView text = pairs.text();
    int bar = pairs.TopLevelBar(open, close);
    // A leading <...> must close before the first item ends.
    if (open + 1 < pairs.size() && text[open + 1] == u'<') {
        const int high = bar != -1 ? bar : close;
        if (pairs.Match(open + 1, high, open + 1) == -1)
            return {1, 7};
    }
    // Every item but the last that ends in ">" must hold its "<".
    int itemStart = open;
    while (bar != -1) {
        if (bar >= 1 && text[bar - 1] == u'>') {
            if (pairs.Match(itemStart, bar - 1, bar - 1) == -1)
                return {bar - 1 - open, 7};
        }
        itemStart = bar;
        bar = pairs.TopLevelBar(bar, close);
    }
    return {};
}

// One group being scanned: its bracket positions, the scan position and the
// two depth counters of its own level, and the result it will return.
struct GroupScan {
    GroupScan(int openAt, int closeAt) : open(openAt), close(closeAt), next(openAt + 1) {}
    int open;
    int close;
    int next;
    int square = 0;
    int brace = 0;
    CheckResult result;
};

CheckResult GroupWithPairs(const BracketPairs& pairs, int open, int close) {
    const TextView text = pairs.text();
    const int length = pairs.size();
    close = std::min(close, length);
    std::vector<GroupScan> stack;
    stack.emplace_back(open, close);
    CheckResult finished; // the result of the group that ended last
    while (true) {
        GroupScan& scan = stack.back();
        bool descended = false;
        while (!descended && scan.next < scan.close) {
            const int b = scan.next;
            switch (text[b]) {
            case u'[': {
                ++scan.square;
                const int m = pairs.ForwardMatch(b, length - 1);
                if (m == -1)
                    return {b, 4};
                const CheckResult separators = SeparatorsWithPairs(pairs, b, m);
                if (separators.code == 7)
                    return {b + separators.position, 7};
                scan.next = m; // the closing "]" is visited next
                stack.emplace_back(b, m);
                descended = true;
                continue;
            }
            case u'{': {
                ++scan.brace;
                const int m = pairs.ForwardMatch(b, length - 1);
                if (m == -1)
                    return {b, 3};
                scan.next = m;
                stack.emplace_back(b, m);
                descended = true;
                continue;
            }
            case u']':
                if (--scan.square < 0) {
                    const bool inBraces = text[scan.open] == u'{' && scan.open != 0;
                    return {b, inBraces ? 6 : 2};
                }
                break;
            case u'}':
                if (--scan.brace < 0) {
                    if (text[scan.open] == u'[')
                        return {b, 5};
                    if (scan.open == 0)
                        return {b, 1};
                    // Ends this group early with a position but no code.
                    scan.result.position = b;
                    scan.next = scan.close;
                    continue;
                }
                break;
            default:
                break;
            }
            ++scan.next;
        }
        if (descended)
            continue; // `scan` is stale now; the nested group is scanned next
        finished = scan.result;
        stack.pop_back();
        if (stack.empty())
            return finished;
        // A nested group that passed hands its result to its parent, which
        // goes on at the nested group's closing bracket.
        stack.back().result = finished;
    }
}

} // namespace

CheckResult CheckSeparators(TextView text, int open, int close) {
    if (open < 0 || open >= static_cast<int>(text.size()))
        return {};
    const BracketPairs pairs(text);
    return SeparatorsWithPairs(pairs, open, close);
}

CheckResult CheckGroup(TextView text, int open, int close) {
    if (open < 0 || open >= static_cast<int>(text.size()))
        return {};
    const BracketPairs pairs(text);
    return GroupWithPairs(pairs, open, close);
}

CheckResult CheckBrackets(TextView text) {
    const Text wrapped = SyntaxStringGenerator::WrapInBraces(text);
    const BracketPairs pairs(wrapped);
    return GroupWithPairs(pairs, 0, static_cast<int>(wrapped.size()) - 1);
}
