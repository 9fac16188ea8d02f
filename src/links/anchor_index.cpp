/*
 * Finds where the anchors of a link group occur as whole words in a text, without searching for
 * each anchor in turn. The constructor sorts anchors by hash, records the hash of each one's first
 * word and fills a small bit filter over both. Find walks the word starts of the text, drops most
 * misses by the filter and first-word table, then extends the hash to longer candidates. Anchors
 * unsuited to this are scanned for one by one. Only hashes and positions within the group are
 * stored, so Find must be given the same group, unchanged since construction.
 */
#include "links/anchor_index.h"

#include <algorithm>
#include <tuple>

namespace {

// Find starts its running hash from this same seed, so the hash it reaches over a stretch of text
// equals Hash of that stretch.
constexpr uint64_t kHashSeed = 14695981039346656037ull;

// FNV-1a over code units; equal hashes are told apart by comparing texts.
uint64_t HashStep(uint64_t hash, char16_t ch) {
    return (hash ^ ch) * 1099511628211ull;
}

uint64_t Hash(TextView text) {
    uint64_t hash = kHashSeed;
    for (char16_t ch : text)
        hash = HashStep(hash, ch);
    return hash;
}

// An anchor that begins with a separator has an empty first word, whose hash is the bare seed.
// Find arrives at the same value when a separator stands at the position it tries.
TextView FirstWordOf(TextView anchor) {
    size_t end = 0;
    while (end < anchor.size() && !IsAnchorSeparator(anchor[end]))
        ++end;
    return anchor.substr(0, end);
}

// Spreads the hash's bits for the filter (the finaliser of splitmix64).
uint64_t Mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Ordering ties by link and anchor keeps equal hashes in group order, which the search for
// repeated texts relies on.
bool ByHashThenOrder(const auto& a, const auto& b) {
    return std::tie(a.hash, a.link, a.anchor) < std::tie(b.hash, b.link, b.anchor);
}

TextView AnchorText(const LinkGroup& group, uint32_t link, uint32_t anchor) {
    return group.Links[link].Anchors[anchor].Text;
}

} // namespace

AnchorIndex::AnchorIndex(const LinkGroup& group) {
    std::vector<Entry> all;
    for (size_t l = 0; l < group.Links.size(); ++l) {
        const auto& anchors = group.Links[l].Anchors;
        for (size_t a = 0; a < anchors.size(); ++a) {
            if (!anchors[a].Text.empty())
                all.push_back({Hash(anchors[a].Text), uint32_t(l), uint32_t(a)});
        }
    }
    std::sort(all.begin(), all.end(), ByHashThenOrder<Entry, Entry>);

    for (size_t i = 0; i < all.size(); ++i) {
        const Entry& entry = all[i];
        const TextView text = AnchorText(group, entry.link, entry.anchor);
        // Only the first anchor with a given text, in group order, counts.
        bool repeated = false;
        // Looks back through the neighbours with the same hash, which the sort has placed in group
        // order. The texts are compared too, so two different anchors whose hashes collide are
        // both kept.
        for (size_t j = i; j-- > 0 && all[j].hash == entry.hash && !repeated;)
            repeated = AnchorText(group, all[j].link, all[j].anchor) == text;
        if (repeated)
            continue;
        // These anchors stay out of the hashed entries, so the two searches in Find never report
        // the same anchor twice.
        if (AnchorCanHideOccurrences(text)) {
            m_scanned.push_back(entry);
            continue;
        }
        m_entries.push_back(entry);
        // The length stored is that of the whole anchor, not of its first word; it tells Find how
        // far to extend.
        m_firstWords.push_back({Hash(FirstWordOf(text)), text.size()});
    }
    m_entries.shrink_to_fit(); // the index lives as long as the run
    std::sort(m_scanned.begin(), m_scanned.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.link, a.anchor) < std::tie(b.link, b.anchor);
    });

    std::sort(m_firstWords.begin(), m_firstWords.end(),
              [](const FirstWord& a, const FirstWord& b) { return a.hash < b.hash; });
    // One entry per hash is left, with the longest reach: anchors of 3 and 7 characters sharing a
    // first word become one entry of 7. FindFirstWord returns a single entry, so without merging
    // the longer anchor could be missed.
    std::vector<FirstWord> merged;
    for (const FirstWord& word : m_firstWords) {
        if (!merged.empty() && merged.back().hash == word.hash)
            merged.back().maxLength = std::max(merged.back().maxLength, word.maxLength);
        else
            merged.push_back(word);
    }
    m_firstWords = std::move(merged);

    // About eight bits per hash keeps false hits of the filter near 5 %.
    size_t bits = 64;
    // Doubling from 64 keeps the size a power of two, which the mask needs, and gives at least one
    // word even with no anchors. For 30 hashes, 240 bits are wanted and 256 are taken.
    while (bits < 8 * (m_entries.size() + m_firstWords.size()))
        bits *= 2;
    m_filter.assign(bits / 64, 0);
    m_filterMask = bits - 1;
    for (const Entry& entry : m_entries)
        AddToFilter(entry.hash);
    for (const FirstWord& word : m_firstWords)
        AddToFilter(word.hash);
}

// Sets two bits per hash, taken from the low and the upper part of the mixed value. FilterMayHold
// must derive the same two, or stored hashes would be reported missing.
void AnchorIndex::AddToFilter(uint64_t hash) {
    const uint64_t mixed = Mix(hash);
    for (const uint64_t bit : {mixed & m_filterMask, (mixed >> 32) & m_filterMask})
        m_filter[bit / 64] |= uint64_t{1} << (bit % 64);
}

// False is certain, while true may be chance, since other hashes can have set both bits. Callers
// therefore still search the sorted table.
bool AnchorIndex::FilterMayHold(uint64_t hash) const {
    const uint64_t mixed = Mix(hash);
    for (const uint64_t bit : {mixed & m_filterMask, (mixed >> 32) & m_filterMask}) {
        if (!(m_filter[bit / 64] >> (bit % 64) & 1))
            return false;
    }
    return true;
}

const AnchorIndex::FirstWord* AnchorIndex::FindFirstWord(uint64_t hash) const {
    if (!FilterMayHold(hash))
        return nullptr;
    const auto found =
        std::lower_bound(m_firstWords.begin(), m_firstWords.end(), hash,
                         [](const FirstWord& word, uint64_t value) { return word.hash < value; });
    return found != m_firstWords.end() && found->hash == hash ? &*found : nullptr;
}

// The hash passed in must be that of lowerText from `from` up to `to`. Entries with equal hashes
// lie side by side, and the text comparison weeds out collisions.
void AnchorIndex::FindWholeAnchors(const LinkGroup& group, TextView lowerText, size_t from,
                                   size_t to, uint64_t hash, const AnchorMarks& marks,
                                   std::vector<AnchorHit>& hits) const {
    if (!FilterMayHold(hash))
        return;
    const auto first =
        std::lower_bound(m_entries.begin(), m_entries.end(), hash,
                         [](const Entry& entry, uint64_t value) { return entry.hash < value; });
    const TextView occurrence = lowerText.substr(from, to - from);
    for (auto entry = first; entry != m_entries.end() && entry->hash == hash; ++entry) {
        if (AnchorText(group, entry->link, entry->anchor) == occurrence &&
            AnchorMarksAllow(marks, from, occurrence.size()))
            hits.push_back({entry->link, entry->anchor, static_cast<int32_t>(from)});
    }
}

// Texts are compared code unit by code unit, so lowerText must already be in the same case as the
// anchors. A negative start counts as 0 for the hashed search.
std::vector<AnchorHit> AnchorIndex::Find(const LinkGroup& group, TextView lowerText, int32_t start,
                                         const AnchorMarks& marks) const {
    std::vector<AnchorHit> hits;
    const size_t n = lowerText.size();
    const size_t from = static_cast<size_t>(std::max(start, 0));
    for (size_t x = from; x < n && !m_entries.empty(); ++x) {
        // An anchor here must begin a word: at the start of the text or
        // after a separator.
        if (x > 0 && !IsAnchorSeparator(lowerText[x - 1]))
            continue;
        uint64_t hash = kHashSeed;
        size_t end = x;
        while (end < n && !IsAnchorSeparator(lowerText[end]))
            hash = HashStep(hash, lowerText[end++]);
        // Most words begin no anchor and end here, after one hash and usually just a filter test.
        const FirstWord* word = FindFirstWord(hash);
        if (!word)
            continue;
        // The anchor must also end a word: at the end of the text or
        // before a separator. Try every such end the anchors can reach.
        const size_t limit = std::min(n, x + word->maxLength);
        // With anchors "red" and "red car", and the space a separator, the text "red car park" is
        // tested at ends 3 and 7 and both are found. The hash grows by one unit per step instead
        // of being recomputed for each end.
        for (;;) {
            // The first condition skips the empty stretch left when a separator stands at x
            // itself.
            if (end > x && (end == n || IsAnchorSeparator(lowerText[end])))
                FindWholeAnchors(group, lowerText, x, end, hash, marks, hits);
            if (end >= limit)
                break;
            hash = HashStep(hash, lowerText[end++]);
        }
    }
    for (const Entry& entry : m_scanned) {
        const TextView anchor = AnchorText(group, entry.link, entry.anchor);
        for (const int32_t position : ScanAnchorOccurrences(anchor, lowerText, start, marks))
            hits.push_back({entry.link, entry.anchor, position});
    }
    // Hits were gathered by text position and then by scanned anchor; sorting merges both into
    // group order, with the positions of each anchor ascending.
    std::sort(hits.begin(), hits.end(), [](const AnchorHit& a, const AnchorHit& b) {
        return std::tie(a.link, a.anchor, a.position) < std::tie(b.link, b.anchor, b.position);
    });
    return hits;
}
