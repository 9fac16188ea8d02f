/*
 * The constructor scans the template once and records, for each opening brace, where its group
 * closes and where its own bars stand. Random then walks the text from the start and recurses into
 * one alternative per group, jumping by those recorded positions instead of searching again.
 * Random changes nothing in the object, so one instance can serve any number of variants.
 */
#pragma once
// Random variants of a brace-only template ("{a|b|c}" picks one alternative,
// groups nest) for the benchmarks, which must not depend on the full
// template engine. Bench data only: the template must be well formed.

#include "platform/secure_random.h"
#include "platform/text.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class BraceVariants {
public:
    explicit BraceVariants(Text text) : m_text(std::move(text)) {
        std::vector<size_t> open;
        for (size_t i = 0; i < m_text.size(); ++i) {
            if (m_text[i] == u'{') {
                open.push_back(i);
                m_groups[i].bars.clear();
            } else if (m_text[i] == u'|' && !open.empty()) {
                // A bar goes to the innermost open group: in "{a|{b|c}}" the bar at 2 belongs to
                // the group at 0, the one at 5 to the group at 3.
                m_groups[open.back()].bars.push_back(i);
            } else if (m_text[i] == u'}' && !open.empty()) {
                m_groups[open.back()].close = i;
                open.pop_back();
            }
        }
    }

    Text Random() const {
        Text out;
        out.reserve(m_text.size());
        Append(0, m_text.size(), out);
        return out;
    }

private:
    struct Group {
        size_t close = 0;
        std::vector<size_t> bars;
    };

    void Append(size_t from, size_t to, Text& out) const {
        for (size_t i = from; i < to; ++i) {
            if (m_text[i] != u'{') {
                out.push_back(m_text[i]);
                continue;
            }
            const Group& group = m_groups.at(i);
            const size_t count = group.bars.size() + 1;
            // Scales a 32-bit number to 0..count-1: 0x80000000 with three alternatives gives 1.
            const auto pick =
                static_cast<size_t>(static_cast<uint64_t>(SecureRandom32()) * count >> 32);
            const size_t begin = pick == 0 ? i + 1 : group.bars[pick - 1] + 1;
            const size_t end = pick == count - 1 ? group.close : group.bars[pick];
            Append(begin, end, out);
            // The loop's own step then moves past the closing brace.
            i = group.close;
        }
    }

    Text m_text;
    std::unordered_map<size_t, Group> m_groups;
};
