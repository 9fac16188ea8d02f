// Expansion of a candidate list by the links' weights.
//
// The share cutting walks the occurrences (anchors in order, each anchor's
// positions ascending) and closes a share as soon as it holds at least
// (occurrences left) / (shares left) of them; the last share takes whatever
// remains. The comparison c >= (n - U) / J is done as c * J >= n - U in
// integers, which is the same test without rounding.

#include "links/frequency_expansion.h"

#include <cstddef>

namespace {

LinkRecord EmptyEntry(const LinkRecord& link) {
    LinkRecord entry;
    entry.Url = link.Url;
    entry.Weight = link.Weight;
    return entry;
}

int64_t CountOccurrences(const LinkRecord& link) {
    int64_t n = 0;
    for (const AnchorRecord& anchor : link.Anchors)
        n += static_cast<int64_t>(anchor.Positions.size());
    return n;
}

// Entries 1 .. k-1 hold anchors 1 .. k-1, entry k holds anchors k .. a
// (one anchor when a = k). Needs a >= k.
void AppendPerAnchor(const LinkRecord& link, std::vector<LinkRecord>& out) {
    const size_t k = static_cast<size_t>(link.Weight);
    for (size_t i = 0; i + 1 < k; ++i) {
        LinkRecord entry = EmptyEntry(link);
        entry.Anchors.push_back(link.Anchors[i]);
        out.push_back(std::move(entry));
    }
    LinkRecord last = EmptyEntry(link);
    last.Anchors.assign(link.Anchors.begin() + static_cast<std::ptrdiff_t>(k - 1),
                        link.Anchors.end());
    out.push_back(std::move(last));
}

void AppendOnePerOccurrence(const LinkRecord& link, std::vector<LinkRecord>& out) {
    for (const AnchorRecord& anchor : link.Anchors) {
        for (int32_t position : anchor.Positions) {
            LinkRecord entry = EmptyEntry(link);
            entry.Anchors.push_back(AnchorRecord{anchor.Text, {position}});
            out.push_back(std::move(entry));
        }
    }
}

void AppendShares(const LinkRecord& link, int64_t n, std::vector<LinkRecord>& out) {
    int64_t sharesLeft = link.Weight;
    int64_t used = 0;
    int64_t count = 0;
    LinkRecord entry = EmptyEntry(link);
    for (const AnchorRecord& anchor : link.Anchors) {
        AnchorRecord held{anchor.Text, {}};
        for (int32_t position : anchor.Positions) {
            held.Positions.push_back(position);
            ++count;
            if (sharesLeft > 1 && count * sharesLeft >= n - used) {
                used += count;
                entry.Anchors.push_back(std::move(held));
                out.push_back(std::move(entry));
                --sharesLeft;
                entry = EmptyEntry(link);
                held = AnchorRecord{anchor.Text, {}};
                count = 0;
            }
        }
        if (!held.Positions.empty())
            entry.Anchors.push_back(std::move(held));
    }
    out.push_back(std::move(entry));
}

} // namespace

std::vector<LinkRecord> ExpandByFrequency(const std::vector<LinkRecord>& links) {
    std::vector<LinkRecord> out;
    for (const LinkRecord& link : links) {
        const int64_t k = link.Weight;
        const int64_t a = static_cast<int64_t>(link.Anchors.size());
        if (k == 1) {
            out.push_back(link);
        } else if (k < 1) {
            continue;
        } else if (a >= k) {
            AppendPerAnchor(link, out);
        } else {
            const int64_t n = CountOccurrences(link);
            if (n <= k)
                AppendOnePerOccurrence(link, out);
            else
                AppendShares(link, n, out);
        }
    }
    return out;
}
