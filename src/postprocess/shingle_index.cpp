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

#include "platform/task.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

uint64_t HashOf(const ShingleId& id) {
    uint64_t hash = 0;
    std::memcpy(&hash, id.data(), sizeof hash); // digests are uniform already
    return hash;
}

} // namespace

// The second thread of AddUnlessSimilarInOrder: takes sets of a run to
// compare with the store, one at a time from a shared counter, while the
// calling thread does the same, so neither waits for the other's share;
// it sleeps between runs.
class ShingleIndex::Helper {
public:
    Helper() {
        m_started = m_thread.Start([this] { Loop(); }, ThreadPriority::Inherited,
                                   WhenNoThread::Refuse) == TaskStart::OnThread;
    }
    ~Helper() {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.Join();
    }

    // False when no thread could be started; the helper is then of no use.
    bool Started() const { return m_started; }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Compares the sets of the run with the store on both threads; sets
    // similar[i] for every i.
    void CompareRun(const ShingleIndex& index, std::span<const ShingleSet* const> sets, int percent,
                    uint8_t* similar, Query& callerQuery) {
        {
            std::lock_guard lock(m_mutex);
            m_index = &index;
            m_sets = sets;
            m_percent = percent;
            m_similar = similar;
            m_next.store(0);
            m_busy = true;
        }
        m_wake.notify_one();
        TakeSets(callerQuery);
        std::unique_lock lock(m_mutex);
        // A helper that has not begun yet would find nothing left to take:
        // the run ends without it rather than waiting for it to be woken
        // (on a busy machine that is a time slice of another thread).
        if (!m_taking) {
            m_busy = false;
            return;
        }
        m_done.wait(lock, [&] { return !m_busy; });
    }

private:
    void TakeSets(Query& query) {
        for (size_t i = m_next.fetch_add(1); i < m_sets.size(); i = m_next.fetch_add(1))
            m_similar[i] = m_index->IsSimilarToStored(*m_sets[i], m_percent, query) ? 1 : 0;
    }

    void Loop() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_busy || m_quit; });
            if (m_quit)
                return;
            m_taking = true;
            lock.unlock();
            TakeSets(m_query);
            lock.lock();
            m_taking = false;
            m_busy = false;
            m_done.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    bool m_busy = false;   // a run is being compared
    bool m_taking = false; // the helper takes sets of the run
    bool m_quit = false;
    const ShingleIndex* m_index = nullptr;
    std::span<const ShingleSet* const> m_sets;
    int m_percent = 0;
    uint8_t* m_similar = nullptr;
    std::atomic<size_t> m_next{0};
    Query m_query;
    bool m_started = false;
    TaskThread m_thread; // last: started once the rest is in place
};

ShingleIndex::ShingleIndex(size_t probeCost) : m_probeCost(probeCost) {}
ShingleIndex::~ShingleIndex() = default;
ShingleIndex::ShingleIndex(ShingleIndex&&) noexcept = default;
ShingleIndex& ShingleIndex::operator=(ShingleIndex&&) noexcept = default;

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
void ShingleIndex::LookUp(const ShingleSet& set, Query& query) const {
    query.tokens.clear();
    if (!m_slots.empty()) {
        const size_t mask = m_slots.size() - 1;
        for (const ShingleId& id : set)
            __builtin_prefetch(&m_slots[HashOf(id) & mask]);
    }
    for (const ShingleId& id : set) {
        const uint32_t token = Find(id);
        query.tokens.push_back({token == kAbsent ? 0 : m_tokens[token].postings, token});
    }
}

// Points every known query shingle at its posting list, again starting the
// misses of all lists before reading any.
void ShingleIndex::ResolvePostings(Query& query) const {
    for (const QueryToken& q : query.known) {
        if (q.postings > 1)
            __builtin_prefetch(&m_lists[m_tokens[q.token].head]);
    }
    for (QueryToken& q : query.known) {
        const Token& token = m_tokens[q.token];
        q.texts = q.postings == 1 ? &token.head : m_lists[token.head].data();
        __builtin_prefetch(q.texts);
    }
}

bool ShingleIndex::IsSimilarToStored(const ShingleSet& set, int allowedPercent,
                                     Query& query) const {
    LookUp(set, query);
    const size_t needed = MinimumRejectingCommon(set.size(), allowedPercent);
    if (needed == 0)
        return !m_texts.empty(); // every accepted text rejects
    return needed <= set.size() && HasSimilar(needed, query);
}

void ShingleIndex::Store(const ShingleSet& set, const Query& query) {
    const auto text = static_cast<uint32_t>(m_texts.size());
    std::vector<uint32_t> tokens;
    tokens.reserve(set.size());
    for (size_t i = 0; i < set.size(); ++i) {
        const uint32_t token =
            query.tokens[i].token == kAbsent ? Insert(set[i]) : query.tokens[i].token;
        AddPosting(token, text);
        tokens.push_back(token);
    }
    std::sort(tokens.begin(), tokens.end());
    m_texts.push_back(std::move(tokens));
}

bool ShingleIndex::AddUnlessSimilar(const ShingleSet& set, int allowedPercent) {
    if (IsSimilarToStored(set, allowedPercent, m_query))
        return false;
    Store(set, m_query);
    return true;
}

void ShingleIndex::AddUnlessSimilarInOrder(std::span<const ShingleSet* const> sets,
                                           int allowedPercent, std::vector<uint8_t>& accepted) {
    accepted.assign(sets.size(), 0);
    if (sets.size() > 1 && !m_helper) {
        // Without a second thread the sets are decided one by one below.
        m_helper = std::make_unique<Helper>();
        if (!m_helper->Started())
            m_helper.reset();
    }
    if (sets.size() < 2 || !m_helper) {
        for (size_t i = 0; i < sets.size(); ++i)
            accepted[i] = AddUnlessSimilar(*sets[i], allowedPercent) ? 1 : 0;
        return;
    }

    // 1. Each set against the store as it was before the run.
    std::vector<uint8_t> similar(sets.size(), 0);
    m_helper->CompareRun(*this, sets, allowedPercent, similar.data(), m_query);

    // 2. In order: a set the store let pass meets the sets of the run
    //    stored before it, which are the newest texts of the store, found at
    //    the ends of its shingles' posting lists.
    const auto firstOfRun = static_cast<uint32_t>(m_texts.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        if (similar[i] != 0)
            continue;
        LookUp(*sets[i], m_query); // the run's earlier sets may have added tokens
        if (SharesWithNewest(*sets[i], allowedPercent, firstOfRun, m_query))
            continue;
        Store(*sets[i], m_query);
        accepted[i] = 1;
    }
}

bool ShingleIndex::SharesWithNewest(const ShingleSet& set, int allowedPercent, uint32_t firstText,
                                    Query& query) const {
    const auto newest = static_cast<uint32_t>(m_texts.size()) - firstText;
    if (newest == 0)
        return false;
    const size_t needed = MinimumRejectingCommon(set.size(), allowedPercent);
    if (needed == 0)
        return true;
    if (needed > set.size())
        return false;
    query.newestCounts.assign(newest, 0);
    for (const QueryToken& q : query.tokens) {
        if (q.postings == 0)
            continue;
        const Token& token = m_tokens[q.token];
        const std::span<const uint32_t> texts =
            q.postings == 1 ? std::span<const uint32_t>(&token.head, 1)
                            : std::span<const uint32_t>(m_lists[token.head]);
        for (auto text = texts.rbegin(); text != texts.rend() && *text >= firstText; ++text) {
            if (++query.newestCounts[*text - firstText] >= needed)
                return true;
        }
    }
    return false;
}

bool ShingleIndex::HasSimilar(size_t needed, Query& query) const {
    // Counts start at zero for texts stored since this query space's last use.
    if (query.counts.size() < m_texts.size())
        query.counts.resize(m_texts.size(), 0);
    // Only shingles that some accepted text holds can add to a count.
    query.known.clear();
    for (const QueryToken& q : query.tokens) {
        if (q.postings > 0)
            query.known.push_back(q);
    }
    const size_t known = query.known.size();
    if (known < needed)
        return false;
    // The first known - needed + 1 shingles (the rarest) are read in full in
    // any order; the rest one by one from the rarest, so only they need
    // sorting.
    const auto byPostings = [](const QueryToken& a, const QueryToken& b) {
        return a.postings < b.postings;
    };
    const auto prefixEnd = query.known.begin() + static_cast<std::ptrdiff_t>(known - needed + 1);
    std::nth_element(query.known.begin(), prefixEnd, query.known.end(), byPostings);
    std::sort(prefixEnd, query.known.end(), byPostings);
    ResolvePostings(query);

    size_t next = 0;
    size_t left = known; // shingles of the query not read yet

    // 1. Rarest shingles: any text can still reach `needed`.
    for (; left >= needed; ++next, --left) {
        for (const uint32_t text : Postings(query.known[next])) {
            const uint32_t count = ++query.counts[text];
            if (count == 1)
                query.touched.push_back(text);
            if (count >= needed) {
                ResetCounts(query);
                return true;
            }
        }
    }

    // 2. The rest: only texts whose count is at least `threshold` can still
    //    reach `needed`; `viable` is their number.
    uint32_t threshold = static_cast<uint32_t>(needed - left); // 1
    query.histogram.assign(needed, 0);
    for (const uint32_t text : query.touched)
        ++query.histogram[query.counts[text]];
    size_t viable = query.touched.size();
    size_t remainingPostings = 0;
    for (size_t i = next; i < known; ++i)
        remainingPostings += query.known[i].postings;

    for (; left > 0 && viable > 0; ++next, --left) {
        if (viable * left * m_probeCost <= remainingPostings) {
            const bool found = VerifyCandidates(next, needed, threshold, query);
            ResetCounts(query);
            return found;
        }
        for (const uint32_t text : Postings(query.known[next])) {
            const uint32_t count = query.counts[text];
            if (count == 0)
                continue; // cannot reach `needed` with the shingles left
            if (count + 1 >= needed) {
                ResetCounts(query);
                return true;
            }
            --query.histogram[count];
            ++query.histogram[count + 1];
            query.counts[text] = count + 1;
            if (count + 1 == threshold)
                ++viable;
        }
        remainingPostings -= query.known[next].postings;
        viable -= query.histogram[threshold];
        ++threshold;
    }
    ResetCounts(query);
    return false;
}

bool ShingleIndex::VerifyCandidates(size_t next, size_t needed, uint32_t threshold,
                                    Query& query) const {
    const size_t known = query.known.size();
    for (const uint32_t text : query.touched) {
        size_t count = query.counts[text];
        if (count < threshold)
            continue;
        const std::vector<uint32_t>& tokens = m_texts[text];
        size_t left = known - next;
        for (size_t i = next; i < known && count + left >= needed; ++i) {
            --left;
            if (std::binary_search(tokens.begin(), tokens.end(), query.known[i].token) &&
                ++count >= needed) {
                return true;
            }
        }
    }
    return false;
}

void ShingleIndex::ResetCounts(Query& query) {
    for (const uint32_t text : query.touched)
        query.counts[text] = 0;
    query.touched.clear();
}

void ShingleIndex::Add(const ShingleSet& set) {
    m_flat.clear();
    m_flatStart.clear();
    m_ranks.clear();
    m_rankStart.clear();
    LookUp(set, m_query);
    Store(set, m_query);
}

std::span<const uint32_t> ShingleIndex::PostingsOf(uint32_t token) const {
    const Token& entry = m_tokens[token];
    return entry.postings == 1 ? std::span<const uint32_t>(&entry.head, 1)
                               : std::span<const uint32_t>(m_lists[entry.head]);
}

void ShingleIndex::CollectKnown(std::span<const uint32_t> tokens, uint32_t minimumPostings,
                                NearestSearch& search) const {
    search.known.clear();
    for (const uint32_t token : tokens) {
        if (m_tokens[token].postings >= minimumPostings)
            search.known.push_back({m_tokens[token].postings, token});
    }
    std::sort(search.known.begin(), search.known.end());
}

namespace {

// The least number of shared shingles that gives a text of `size` shingles
// the same similarity as `best` shared ones do, and at least 1: a text with
// fewer cannot be the nearest once some text shares `best`.
size_t LeastCommonForPercentOf(size_t best, size_t size) {
    const uint64_t percent = static_cast<uint64_t>(best) * 100 / size;
    return std::max<size_t>(static_cast<size_t>((percent * size + 99) / 100), 1);
}

} // namespace

// The search for the largest count of shared shingles, c(T) = |S ∩ T| over
// the other stored texts T, reads the posting lists of S's shingles from the
// rarest on, like the rejection test above, with the bar set by the best
// count met so far instead of a fixed percentage. `best` is a lower bound of
// the largest c; a text whose c stays below `least` (the count that gives
// the same percentage as `best`) can neither be nearer nor tie.
//
// 1. While at least `least` lists are unread, a text not met yet
//    could still matter, so every list is read in full.
// 2. Afterwards only texts met already matter, and of those only the ones
//    whose count plus the unread lists reaches `least` (`threshold` below);
//    only they are counted on, and as soon as checking each of them against
//    the unread lists costs less than reading the lists, they are.
//
// Every text that can end at the highest percentage keeps being counted to
// the end, so its count is exact; the lowest of them is the nearest.
ShingleIndex::Nearest ShingleIndex::FindNearest(uint32_t text, NearestSearch& search) const {
    if (m_texts.size() < 2 || text >= m_texts.size())
        return {};
    // Only shingles some other text holds (more than this one posting).
    CollectKnown(m_texts[text], 2, search);
    return NearestAmongStored(m_texts[text].size(), text, search);
}

ShingleIndex::Nearest ShingleIndex::FindNearestToSet(const ShingleSet& set,
                                                     NearestSearch& search) const {
    if (m_texts.empty())
        return {};
    thread_local std::vector<uint32_t> tokens;
    tokens.clear();
    for (const ShingleId& id : set) {
        const uint32_t token = Find(id);
        if (token != kAbsent)
            tokens.push_back(token);
    }
    CollectKnown(tokens, 1, search);
    return NearestAmongStored(set.size(), kNoText, search);
}

ShingleIndex::Nearest ShingleIndex::NearestAmongStored(size_t size, uint32_t text,
                                                       NearestSearch& search) const {
    const auto stored = static_cast<uint32_t>(m_texts.size());
    const uint32_t lowestOther = text == 0 ? 1 : 0;
    if (size == 0)
        return {lowestOther, 0};
    if (search.counts.size() < stored)
        search.counts.resize(stored, 0);
    std::vector<uint32_t>& counts = search.counts;
    std::vector<uint32_t>& touched = search.touched;
    const std::vector<KnownList>& known = search.known;

    size_t best = 0;
    size_t least = 1;
    size_t next = 0;
    size_t left = known.size(); // lists not read yet

    // 1. Any text can still matter.
    for (; next < known.size() && left >= least; --left, ++next) {
        for (const uint32_t other : PostingsOf(known[next].token)) {
            if (other == text)
                continue;
            const uint32_t count = ++counts[other];
            if (count == 1)
                touched.push_back(other);
            if (count > best) {
                best = count;
                least = LeastCommonForPercentOf(best, size);
            }
        }
    }

    // 2. Only texts with count >= threshold can still matter; `viable` is
    //    their number.
    size_t threshold = least > left ? least - left : 1;
    search.histogram.assign(size + 1, 0);
    std::vector<uint32_t>& histogram = search.histogram;
    size_t viable = 0;
    for (const uint32_t other : touched) {
        ++histogram[counts[other]];
        if (counts[other] >= threshold)
            ++viable;
    }
    size_t remainingPostings = 0;
    for (size_t i = next; i < known.size(); ++i)
        remainingPostings += known[i].postings;

    for (; next < known.size() && viable > 0; ++next) {
        if (viable * (known.size() - next) * m_probeCost <= remainingPostings) {
            for (const uint32_t other : touched) {
                size_t count = counts[other];
                if (count < threshold)
                    continue;
                const std::vector<uint32_t>& tokens = m_texts[other];
                for (size_t i = next; i < known.size(); ++i) {
                    if (std::binary_search(tokens.begin(), tokens.end(), known[i].token))
                        ++count;
                }
                counts[other] = static_cast<uint32_t>(count);
                best = std::max(best, count);
            }
            break;
        }
        for (const uint32_t other : PostingsOf(known[next].token)) {
            const uint32_t count = counts[other];
            if (other == text || count < threshold)
                continue;
            --histogram[count];
            ++histogram[count + 1];
            counts[other] = count + 1;
            if (count + 1 > best) {
                best = count + 1;
                least = LeastCommonForPercentOf(best, size);
            }
        }
        remainingPostings -= known[next].postings;
        --left;
        const size_t raised = least > left ? least - left : 1;
        for (; threshold < raised; ++threshold)
            viable -= histogram[threshold];
    }

    Nearest nearest{lowestOther, SimilarityPercent(best, size)};
    if (nearest.percent > 0) {
        least = LeastCommonForPercentOf(best, size);
        nearest.text = kNoText;
        for (const uint32_t other : touched) {
            if (counts[other] >= least && other < nearest.text)
                nearest.text = other;
        }
    }
    for (const uint32_t other : touched)
        counts[other] = 0;
    touched.clear();
    return nearest;
}

void ShingleIndex::PrepareTallies() {
    m_flatStart.assign(m_tokens.size() + 1, 0);
    for (size_t token = 0; token < m_tokens.size(); ++token)
        m_flatStart[token + 1] = m_flatStart[token] + m_tokens[token].postings;
    m_flat.assign(m_flatStart.back(), 0);
    m_rankStart.assign(m_texts.size() + 1, 0);
    for (size_t text = 0; text < m_texts.size(); ++text)
        m_rankStart[text + 1] = m_rankStart[text] + m_texts[text].size();
    m_ranks.assign(m_rankStart.back(), 0);
    // Texts in the order stored: each list is filled in increasing order,
    // and a text's place in it is the number of texts already there.
    std::vector<uint32_t> filled(m_tokens.size(), 0);
    for (uint32_t text = 0; text < m_texts.size(); ++text) {
        const std::vector<uint32_t>& tokens = m_texts[text];
        for (size_t j = 0; j < tokens.size(); ++j) {
            const uint32_t token = tokens[j];
            m_ranks[m_rankStart[text] + j] = filled[token];
            m_flat[m_flatStart[token] + filled[token]++] = text;
        }
    }
}

void ShingleIndex::TallyPairsWithEarlier(uint32_t text, NearestTally& tally) const {
    const auto stored = static_cast<uint32_t>(m_texts.size());
    if (tally.percent.size() != stored) {
        tally.narrowCounts.assign(stored, 0);
        tally.counts.clear();
        tally.percent.assign(stored, 0);
        tally.nearest.assign(stored, kNoText);
        tally.needed.resize(stored);
        // The count that gives 1 %: smaller shares round to nothing.
        for (uint32_t other = 0; other < stored; ++other)
            tally.needed[other] =
                std::max<uint32_t>(1, static_cast<uint32_t>((m_texts[other].size() + 99) / 100));
    }
    if (m_texts[text].size() <= UINT16_MAX) {
        TallyPairsWithEarlier(text, tally, tally.narrowCounts);
        return;
    }
    if (tally.counts.size() != stored)
        tally.counts.assign(stored, 0);
    TallyPairsWithEarlier(text, tally, tally.counts);
}

template <typename Count>
void ShingleIndex::TallyPairsWithEarlier(uint32_t text, NearestTally& tally,
                                         std::vector<Count>& counts) const {
    std::vector<uint32_t>& touched = tally.touched;
    const std::vector<uint32_t>& tokens = m_texts[text];
    const uint32_t* ranks = m_ranks.data() + m_rankStart[text];
    // The beginnings of the lists are scattered: their misses are started
    // together before any list is read.
    uint64_t increments = 0;
    for (size_t j = 0; j < tokens.size(); ++j) {
        increments += ranks[j];
        if (ranks[j] > 0)
            __builtin_prefetch(m_flat.data() + m_flatStart[tokens[j]]);
    }
    // Each pair, offered to both of its texts.
    const auto offer = [&](uint32_t to, uint32_t other, uint32_t common) {
        if (common < tally.needed[to])
            return;
        const size_t size = m_texts[to].size();
        const int percent = SimilarityPercent(common, size);
        if (percent > tally.percent[to]) {
            tally.percent[to] = static_cast<uint8_t>(percent);
            tally.nearest[to] = other;
            tally.needed[to] =
                static_cast<uint32_t>((static_cast<uint64_t>(percent) * size + 99) / 100);
        } else if (other < tally.nearest[to]) {
            tally.nearest[to] = other;
        }
    };
    // When the text meets a good share of the earlier texts (article
    // variants of one template meet most of them), counting without a list
    // of the texts met and then reading the counts in order is cheaper: no
    // branch per count, and the offers go through the arrays in order.
    if (increments >= text / 4) {
        for (size_t j = 0; j < tokens.size(); ++j) {
            const uint32_t* list = m_flat.data() + m_flatStart[tokens[j]];
            const uint32_t* end = list + ranks[j];
            for (const uint32_t* other = list; other != end; ++other)
                ++counts[*other];
        }
        // One pass offers the pair to each earlier text that it brings
        // closer (rare once the tallies fill: `needed` is never 0, so
        // texts not met fall out here too) and finds the highest count.
        Count best = 0;
        const Count* count = counts.data();
        const uint32_t* needed = tally.needed.data(); // offers change values, never the array
        for (uint32_t other = 0; other < text; ++other) {
            const Count common = count[other];
            if (common >= needed[other]) [[unlikely]]
                offer(other, text, common);
            best = std::max(best, common);
        }
        if (best > 0) {
            // The text in hand's nearest: the lowest text whose count gives
            // the same percentage as the highest count.
            const size_t size = tokens.size();
            const int percent = SimilarityPercent(best, size);
            const auto reaching =
                static_cast<Count>((static_cast<uint64_t>(percent) * size + 99) / 100);
            uint32_t first = 0;
            while (counts[first] < reaching)
                ++first;
            offer(text, first, best);
        }
        std::fill(counts.begin(), counts.begin() + text, Count{0});
        return;
    }
    for (size_t j = 0; j < tokens.size(); ++j) {
        // The texts before this one in the list: the first ranks[j].
        const uint32_t* list = m_flat.data() + m_flatStart[tokens[j]];
        const uint32_t* end = list + ranks[j];
        for (const uint32_t* other = list; other != end; ++other) {
            if (counts[*other]++ == 0)
                touched.push_back(*other);
        }
    }
    for (const uint32_t other : touched) {
        const uint32_t common = counts[other];
        counts[other] = 0;
        offer(text, other, common);
        offer(other, text, common);
    }
    touched.clear();
}

std::vector<ShingleIndex::Nearest>
ShingleIndex::MergeTallies(std::span<const NearestTally* const> tallies) const {
    const auto stored = static_cast<uint32_t>(m_texts.size());
    std::vector<Nearest> nearest(stored);
    for (uint32_t text = 0; text < stored; ++text) {
        Nearest& best = nearest[text];
        best = {stored > 1 ? (text == 0 ? 1u : 0u) : kNoText, 0};
        bool found = false;
        for (const NearestTally* tally : tallies) {
            if (tally->percent.size() != stored || tally->percent[text] == 0)
                continue;
            const int percent = tally->percent[text];
            if (!found || percent > best.percent ||
                (percent == best.percent && tally->nearest[text] < best.text)) {
                best = {tally->nearest[text], percent};
                found = true;
            }
        }
    }
    return nearest;
}
