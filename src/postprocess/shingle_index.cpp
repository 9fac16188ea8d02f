// Indexed shingle store.
//
// A new set S of s shingles is rejected when some accepted set T shares at
// least `needed` of them (MinimumRejectingCommon). The search counts, per
// accepted text, the shingles of S it holds, reading the posting lists of
// S's shingles from the rarest to the most frequent:
//
// 1. While r, the number of shingles not yet read, is at least `needed`, a
//    text met for the first time could still reach `needed`, so every list
//    is read in full (prefix filtering: of any s - needed + 1 shingles of S,
//    a rejecting text holds at least one).
// 2. Afterwards only texts already met can reach `needed`, and only those
//    whose count is at least needed - r (the threshold, which rises by one
//    with each list read). The number of such texts is kept up to date;
//    as soon as checking each of them directly against the remaining
//    shingles (a binary search in its own sorted token list) costs less
//    than reading the remaining lists, they are checked that way.
//
// Shingles that no accepted text holds are never looked at beyond the hash
// lookup. Every path gives the same decision as comparing S with each
// accepted set in turn.

#include "postprocess/shingle_index.h"

#include <algorithm>
#include <cstring>

namespace {

uint64_t HashOf(const ShingleId& id) {
    uint64_t hash = 0;
    std::memcpy(&hash, id.data(), sizeof hash); // digests are uniform already
    return hash;
}

} // namespace

uint32_t ShingleIndex::Find(const ShingleId& id) const {
    if (m_slots.empty())
        return kAbsent;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = HashOf(id) & mask;; i = (i + 1) & mask) {
        const uint32_t slot = m_slots[i];
        if (slot == 0)
            return kAbsent;
        if (SameShingle(m_tokens[slot - 1].id, id))
            return slot - 1;
    }
}

uint32_t ShingleIndex::Insert(const ShingleId& id) {
    if ((m_tokens.size() + 1) * 2 > m_slots.size())
        Grow();
    const size_t mask = m_slots.size() - 1;
    size_t i = HashOf(id) & mask;
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    m_tokens.push_back(Token{id, 0, 0});
    m_slots[i] = static_cast<uint32_t>(m_tokens.size());
    return static_cast<uint32_t>(m_tokens.size() - 1);
}

void ShingleIndex::Grow() {
    const size_t size = std::max<size_t>(1024, m_slots.size() * 2);
    m_slots.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t token = 0; token < m_tokens.size(); ++token) {
        size_t i = HashOf(m_tokens[token].id) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = static_cast<uint32_t>(token + 1);
    }
}

void ShingleIndex::AddPosting(uint32_t token, uint32_t text) {
    Token& entry = m_tokens[token];
    if (entry.postings == 0) {
        entry.head = text;
    } else if (entry.postings == 1) {
        m_lists.push_back({entry.head, text});
        entry.head = static_cast<uint32_t>(m_lists.size() - 1);
    } else {
        m_lists[entry.head].push_back(text);
    }
    ++entry.postings;
}

// The lookups of one set are independent of each other, so their cache
// misses are started together (prefetches) rather than one after another:
// with scattered tables, memory latency, not arithmetic, is the cost here.
void ShingleIndex::LookUp(const ShingleSet& set) {
    m_query.clear();
    if (!m_slots.empty()) {
        const size_t mask = m_slots.size() - 1;
        for (const ShingleId& id : set)
            __builtin_prefetch(&m_slots[HashOf(id) & mask]);
    }
    for (const ShingleId& id : set) {
        const uint32_t token = Find(id);
        m_query.push_back({token == kAbsent ? 0 : m_tokens[token].postings, token});
    }
}

// Points every known query shingle at its posting list, again starting the
// misses of all lists before reading any.
void ShingleIndex::ResolvePostings() {
    for (const QueryToken& q : m_known) {
        if (q.postings > 1)
            __builtin_prefetch(&m_lists[m_tokens[q.token].head]);
    }
    for (QueryToken& q : m_known) {
        const Token& token = m_tokens[q.token];
        q.texts = q.postings == 1 ? &token.head : m_lists[token.head].data();
        __builtin_prefetch(q.texts);
    }
}

bool ShingleIndex::AddUnlessSimilar(const ShingleSet& set, int allowedPercent) {
    LookUp(set);

    const size_t needed = MinimumRejectingCommon(set.size(), allowedPercent);
    bool similar = false;
    if (needed == 0)
        similar = !m_texts.empty(); // every accepted text rejects
    else if (needed <= set.size())
        similar = HasSimilar(needed);
    if (similar)
        return false;

    const auto text = static_cast<uint32_t>(m_texts.size());
    std::vector<uint32_t> tokens;
    tokens.reserve(set.size());
    for (size_t i = 0; i < set.size(); ++i) {
        const uint32_t token = m_query[i].token == kAbsent ? Insert(set[i]) : m_query[i].token;
        AddPosting(token, text);
        tokens.push_back(token);
    }
    std::sort(tokens.begin(), tokens.end());
    m_texts.push_back(std::move(tokens));
    m_counts.push_back(0);
    return true;
}

bool ShingleIndex::HasSimilar(size_t needed) {
    // Only shingles that some accepted text holds can add to a count.
    m_known.clear();
    for (const QueryToken& q : m_query) {
        if (q.postings > 0)
            m_known.push_back(q);
    }
    const size_t known = m_known.size();
    if (known < needed)
        return false;
    // The first known - needed + 1 shingles (the rarest) are read in full in
    // any order; the rest one by one from the rarest, so only they need
    // sorting.
    const auto byPostings = [](const QueryToken& a, const QueryToken& b) {
        return a.postings < b.postings;
    };
    const auto prefixEnd = m_known.begin() + static_cast<std::ptrdiff_t>(known - needed + 1);
    std::nth_element(m_known.begin(), prefixEnd, m_known.end(), byPostings);
    std::sort(prefixEnd, m_known.end(), byPostings);
    ResolvePostings();

    size_t next = 0;
    size_t left = known; // shingles of the query not read yet

    // 1. Rarest shingles: any text can still reach `needed`.
    for (; left >= needed; ++next, --left) {
        for (const uint32_t text : Postings(m_known[next])) {
            const uint32_t count = ++m_counts[text];
            if (count == 1)
                m_touched.push_back(text);
            if (count >= needed) {
                ResetCounts();
                return true;
            }
        }
    }

    // 2. The rest: only texts whose count is at least `threshold` can still
    //    reach `needed`; `viable` is their number.
    uint32_t threshold = static_cast<uint32_t>(needed - left); // 1
    m_histogram.assign(needed, 0);
    for (const uint32_t text : m_touched)
        ++m_histogram[m_counts[text]];
    size_t viable = m_touched.size();
    size_t remainingPostings = 0;
    for (size_t i = next; i < known; ++i)
        remainingPostings += m_known[i].postings;

    for (; left > 0 && viable > 0; ++next, --left) {
        if (viable * left * m_probeCost <= remainingPostings) {
            const bool found = VerifyCandidates(next, needed, threshold);
            ResetCounts();
            return found;
        }
        for (const uint32_t text : Postings(m_known[next])) {
            const uint32_t count = m_counts[text];
            if (count == 0)
                continue; // cannot reach `needed` with the shingles left
            if (count + 1 >= needed) {
                ResetCounts();
                return true;
            }
            --m_histogram[count];
            ++m_histogram[count + 1];
            m_counts[text] = count + 1;
            if (count + 1 == threshold)
                ++viable;
        }
        remainingPostings -= m_known[next].postings;
        viable -= m_histogram[threshold];
        ++threshold;
    }
    ResetCounts();
    return false;
}

bool ShingleIndex::VerifyCandidates(size_t next, size_t needed, uint32_t threshold) {
    const size_t known = m_known.size();
    for (const uint32_t text : m_touched) {
        size_t count = m_counts[text];
        if (count < threshold)
            continue;
        const std::vector<uint32_t>& tokens = m_texts[text];
        size_t left = known - next;
        for (size_t i = next; i < known && count + left >= needed; ++i) {
            --left;
            if (std::binary_search(tokens.begin(), tokens.end(), m_known[i].token) &&
                ++count >= needed) {
                return true;
            }
        }
    }
    return false;
}

void ShingleIndex::ResetCounts() {
    for (const uint32_t text : m_touched)
        m_counts[text] = 0;
    m_touched.clear();
}
