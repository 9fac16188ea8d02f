#pragma once
// A keep-or-discard filter over a stream of texts. Stateful: it remembers the
// texts it kept, and each new text is judged against those only.

#include "platform/text.h"
#include "postprocess/shingle_set.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What a filter needs of one text to judge it, made from the text alone:
// the exact key, or the shingle set. Making it is most of the work of a
// decision and reads nothing the filter remembers, so it may run on another
// thread ahead of the decisions, which are then taken in order.
struct FilterDigest {
    bool EmptyText = false;
    std::string ExactKey;
    ShingleSet Shingles;
    Text Original; // kept by filters that have no digest of their own
};

class IFilteringStrategy {
public:
    virtual ~IFilteringStrategy() = default;
    // True when the text stays (the filter then remembers it); false when it
    // is to be discarded (the filter's state is unchanged).
    virtual bool IsUnique(TextView text) = 0;

    // IsUnique in two steps: MakeDigest may be called from any thread at any
    // time (it only reads the filter's construction options);
    // IsUniqueByDigest decides as IsUnique would on the digest's text.
    virtual FilterDigest MakeDigest(TextView text) const {
        FilterDigest digest;
        digest.EmptyText = text.empty();
        digest.Original = Text(text);
        return digest;
    }
    virtual bool IsUniqueByDigest(FilterDigest&& digest) { return IsUnique(digest.Original); }

    // Decides the digests in order, exactly as IsUniqueByDigest one after
    // the other would (unique[i] = its result). Filters whose decisions are
    // costly spread the work over two threads (the shingle method); the
    // digests may be emptied.
    virtual void DecideInOrder(std::span<FilterDigest> digests, std::vector<uint8_t>& unique) {
        unique.assign(digests.size(), 0);
        for (size_t i = 0; i < digests.size(); ++i)
            unique[i] = IsUniqueByDigest(std::move(digests[i])) ? 1 : 0;
    }
};
