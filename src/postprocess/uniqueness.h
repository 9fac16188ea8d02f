#pragma once
// The uniqueness of each text of a set, by the shingle method's own measure.
//
// The similarity of text A to text B is floor(100 |S(A) ∩ S(B)| / |S(A)|)
// over the shingle sets of their canonical forms (0 when S(A) is empty).
// The uniqueness of A is 100 minus its highest similarity to any other text
// of the set; its nearest is that other text, the lowest number on ties. A
// text alone is 100 % unique and has no nearest.
//
// Every text is indexed first; then the shingles each pair of texts shares
// are counted through the index, only for pairs that share at least one
// (never all pairs), on two threads when a second one can be started.

#include "platform/task.h"
#include "platform/text.h"
#include "postprocess/shingle_set.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct TextUniqueness {
    static constexpr int64_t kNone = -1;

    int Uniqueness = 100;    // 100 - Similarity
    int Similarity = 0;      // to the nearest text, in percent
    int64_t Nearest = kNone; // 0-based index of the nearest text; kNone for a text alone

    bool operator==(const TextUniqueness&) const = default;
};

struct UniquenessResult {
    std::vector<TextUniqueness> Texts; // one per text, in order; empty when stopped
    bool Stopped = false;
};

// The lowest and the mean uniqueness of measured texts (100 and 100 for none).
struct UniquenessSummary {
    int Lowest = 100;
    double Mean = 100.0;
};

UniquenessSummary SummarizeUniqueness(std::span<const TextUniqueness> texts);

// Measures `count` texts whose shingle sets `makeSet` gives by index; it is
// called once per index, from two threads at once. Progress counts indexing
// and measuring each text as one step (total 2 × count); a stop ends the
// work after the item in hand and leaves no figures.
UniquenessResult MeasureUniquenessOfSets(size_t count,
                                         const std::function<ShingleSet(size_t index)>& makeSet,
                                         const TaskControl& control = {});

// The same for texts in memory at shingle length `shingleLength`.
UniquenessResult MeasureUniqueness(std::span<const TextView> texts, int shingleLength,
                                   const TaskControl& control = {});
