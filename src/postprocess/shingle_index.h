#pragma once
// The store of the shingle method: the shingle sets of all accepted texts,
// indexed by shingle identity, so that a new text is compared only with the
// accepted texts that share at least one of its shingles.
//
// Decisions are those of the plain scan (some accepted text T rejects a new
// set S when floor(100 |S ∩ T| / |S|) > p). The order in which the accepted
// texts are examined does not matter for the decision: a rejected text
// leaves the store unchanged, so whichever accepted text rejects it first,
// the outcome is the same.
//
// Memory grows with the accepted texts, for the life of the store; not
// thread-safe (one worker uses one store). AddUnlessSimilarInOrder decides a
// run of sets on two threads of its own making (see there).

#include "postprocess/shingle_set.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class ShingleIndex {
public:
    // The rough cost of one binary search in a text's token list, relative
    // to reading one posting; it only steers the switch between the two ways
    // of counting (0: check candidates directly at once; very large: always
    // read the lists), never the decisions.
    static constexpr size_t kDefaultProbeCost = 4;

    explicit ShingleIndex(size_t probeCost = kDefaultProbeCost);
    ~ShingleIndex();
    ShingleIndex(ShingleIndex&&) noexcept;
    ShingleIndex& operator=(ShingleIndex&&) noexcept;

    // Accepts the set (stores it and returns true) unless an accepted set
    // makes it too similar for `allowedPercent` (returns false, nothing
    // changes).
    bool AddUnlessSimilar(const ShingleSet& set, int allowedPercent);

    // Decides the sets in order, exactly as AddUnlessSimilar one after the
    // other would (accepted[i] = its result), in two steps: each set is
    // compared with the store as it was before the run, the sets shared
    // between this thread and a helper thread the index keeps for the
    // purpose; then, in order, a set that passed is compared with the sets
    // of the run accepted before it and stored. The comparison with a large
    // store is most of a decision, so a run of a few dozen sets takes about
    // half the time. Without a helper thread everything runs here.
    void AddUnlessSimilarInOrder(std::span<const ShingleSet* const> sets, int allowedPercent,
                                 std::vector<uint8_t>& accepted);

    size_t TextCount() const { return m_texts.size(); }

    // Stores the set as the next text without comparing it (the uniqueness
    // measure indexes every text of a set before asking about any).
    void Add(const ShingleSet& set);

    static constexpr uint32_t kNoText = UINT32_MAX;

    // The stored text most similar to stored text `text`: similarity is the
    // share of `text`'s own shingles the other holds, floor(100 c / s), 0
    // for a text without shingles; the lowest number wins a tie. kNoText
    // when nothing else is stored.
    struct Nearest {
        uint32_t text = kNoText;
        int percent = 0;
        bool operator==(const Nearest&) const = default;
    };

    // One posting list a search reads: the shingle `token`, held by
    // `postings` texts.
    struct KnownList {
        uint32_t postings;
        uint32_t token;
        bool operator<(const KnownList& other) const { return postings < other.postings; }
    };

    // The working space of FindNearest; one per thread, so that several
    // threads may search the unchanging store at once.
    struct NearestSearch {
        std::vector<uint32_t> counts;  // per stored text: shared shingles found so far
        std::vector<uint32_t> touched; // texts with a non-zero count
        std::vector<uint32_t> histogram;
        std::vector<KnownList> known; // the lists to read, rarest first
    };

    Nearest FindNearest(uint32_t text, NearestSearch& search) const;

    // The nearest of every stored text at once, from the counts of shared
    // shingles of all pairs that share one, each pair counted once (from
    // its later text, reading the beginnings of its posting lists). One
    // tally per thread; each thread takes some of the texts, and the
    // tallies are merged at the end. This costs about half of what a
    // search per text does when most texts are unique, where pruning
    // helps little.
    struct NearestTally {
        // Per stored text: shared shingles with the text in hand. A count
        // never exceeds the text in hand's own size, so 16 bits do for
        // every text of up to 65 535 shingles: half the cache of 32.
        std::vector<uint16_t> narrowCounts;
        std::vector<uint32_t> counts;  // for a text in hand with more shingles
        std::vector<uint32_t> touched; // texts with a non-zero count
        std::vector<uint8_t> percent;  // per text: its highest similarity found so far
        std::vector<uint32_t> nearest; // per text: the lowest text of that similarity
        std::vector<uint32_t> needed;  // per text: the count that reaches that similarity
    };
    // Lays the posting lists out in one array, with each text's place in
    // the lists of its shingles, for the tallies; once every text is stored
    // and before any TallyPairsWithEarlier. Adding a set afterwards drops it.
    void PrepareTallies();
    // Counts the pairs of `text` with the texts stored before it.
    void TallyPairsWithEarlier(uint32_t text, NearestTally& tally) const;
    // The nearest of every text from the tallies of all threads.
    std::vector<Nearest> MergeTallies(std::span<const NearestTally* const> tallies) const;

    // The same for a set that is not stored: the stored text most similar
    // to it (by the set's own shingles).
    Nearest FindNearestToSet(const ShingleSet& set, NearestSearch& search) const;

private:
    static constexpr uint32_t kAbsent = UINT32_MAX;

    template <typename Count>
    void TallyPairsWithEarlier(uint32_t text, NearestTally& tally,
                               std::vector<Count>& counts) const;

    // One distinct shingle identity. A shingle held by a single text (the
    // common case) keeps that text inline; others have a list in m_lists.
    struct Token {
        ShingleId id;
        uint32_t postings = 0;
        uint32_t head = 0; // the text when postings == 1, else index into m_lists
    };

    struct QueryToken {
        uint32_t postings;
        uint32_t token;
        const uint32_t* texts = nullptr; // the posting list, valid during one query
    };

    // The working space of one query; queries on two threads at once use
    // two of these over the unchanging store.
    struct Query {
        std::vector<QueryToken> tokens; // the new set's shingles, in set order
        std::vector<QueryToken> known;  // those some accepted text holds, rarest first
        std::vector<uint32_t> counts;   // per accepted text: shared shingles found so far
        std::vector<uint32_t> touched;  // texts with a non-zero count
        std::vector<uint32_t> histogram;
        std::vector<uint32_t> newestCounts; // per text stored during a run
    };
    class Helper;

    uint32_t Find(const ShingleId& id) const;
    uint32_t Insert(const ShingleId& id);
    void Grow();
    static std::span<const uint32_t> Postings(const QueryToken& query) {
        return {query.texts, query.postings};
    }
    void LookUp(const ShingleSet& set, Query& query) const;
    void ResolvePostings(Query& query) const;
    void AddPosting(uint32_t token, uint32_t text);

    // Whether an accepted set makes the set too similar; the store is only
    // read, so two threads may ask at once with their own Query.
    bool IsSimilarToStored(const ShingleSet& set, int allowedPercent, Query& query) const;
    bool HasSimilar(size_t needed, Query& query) const;
    bool VerifyCandidates(size_t next, size_t needed, uint32_t threshold, Query& query) const;
    static void ResetCounts(Query& query);
    // Whether a text stored from `firstText` on makes the set too similar;
    // `query` holds the set's tokens looked up.
    bool SharesWithNewest(const ShingleSet& set, int allowedPercent, uint32_t firstText,
                          Query& query) const;
    // The nearest stored text other than `text` (kNoText: none excluded) to
    // a set of `size` shingles whose stored ones search.known lists.
    Nearest NearestAmongStored(size_t size, uint32_t text, NearestSearch& search) const;
    // Stores a set whose tokens `query` has looked up.
    void Store(const ShingleSet& set, const Query& query);

    // The posting list of a token.
    std::span<const uint32_t> PostingsOf(uint32_t token) const;
    // Fills search.known from tokens of a query held by at least
    // `minimumPostings` texts.
    void CollectKnown(std::span<const uint32_t> tokens, uint32_t minimumPostings,
                      NearestSearch& search) const;

    size_t m_probeCost;
    std::vector<Token> m_tokens;
    // PrepareTallies: every posting list, one after the other (m_flatStart
    // per token), and for the j-th token of a text (m_texts order) the
    // number of texts before it in that token's list (m_ranks, from
    // m_rankStart per text).
    std::vector<uint32_t> m_flat;
    std::vector<size_t> m_flatStart;
    std::vector<uint32_t> m_ranks;
    std::vector<size_t> m_rankStart;
    std::vector<std::vector<uint32_t>> m_lists;
    std::vector<uint32_t> m_slots;              // open addressing: token index + 1, 0 = empty
    std::vector<std::vector<uint32_t>> m_texts; // per accepted text: sorted token indices

    Query m_query;                    // this thread's, kept to avoid reallocations
    std::unique_ptr<Helper> m_helper; // started by the first run of sets
};
