#pragma once
// An index of a link group's anchors, so that finding them in a text costs
// one pass over the text's word starts instead of one search per anchor.
//
// Anchors are keyed by a hash of their whole text, and by a hash of their
// first word (up to the first separator): at every start of a word the
// text's word is looked up, and only when some anchor begins with it are
// the ends of the following words looked up as whole anchors. The few
// anchors that repeat themselves after a separator ("ha ha") are searched
// for the old way, since an occurrence that is not a whole word can push
// the search past one that is.

#include "links/anchor_occurrences.h"
#include "links/link_records.h"
#include "platform/text.h"

#include <cstdint>
#include <vector>

// One admissible start of one anchor: Links[link].Anchors[anchor].
struct AnchorHit {
    uint32_t link = 0;
    uint32_t anchor = 0;
    int32_t position = 0;

    bool operator==(const AnchorHit&) const = default;
};

class AnchorIndex {
public:
    AnchorIndex() = default; // indexes no anchors
    explicit AnchorIndex(const LinkGroup& group);

    // The admissible starts at or after `start` in `lowerText` of the
    // group's anchors, sorted by link, anchor and position: exactly what
    // ScanAnchorOccurrences gives anchor by anchor. An anchor whose text an
    // earlier anchor of the group has is left out: any start it could
    // reserve has been reserved or refused already. `group` must be the
    // group the index was built from.
    std::vector<AnchorHit> Find(const LinkGroup& group, TextView lowerText, int32_t start,
                                const AnchorMarks& marks) const;

private:
    struct Entry {
        uint64_t hash = 0;
        uint32_t link = 0;
        uint32_t anchor = 0;
    };
    struct FirstWord {
        uint64_t hash = 0;
        size_t maxLength = 0; // of the anchors that begin with this word
    };

    void AddToFilter(uint64_t hash);
    bool FilterMayHold(uint64_t hash) const;
    const FirstWord* FindFirstWord(uint64_t hash) const;
    void FindWholeAnchors(const LinkGroup& group, TextView lowerText, size_t from, size_t to,
                          uint64_t hash, const AnchorMarks& marks,
                          std::vector<AnchorHit>& hits) const;

    std::vector<Entry> m_entries;        // sorted by hash, then link and anchor
    std::vector<FirstWord> m_firstWords; // sorted by hash, hashes distinct
    // A bit set of the hashes above, which turns most words of a text away
    // before any search.
    std::vector<uint64_t> m_filter;
    uint64_t m_filterMask = 0;
    std::vector<Entry> m_scanned; // anchors searched for one by one, in group order
};
