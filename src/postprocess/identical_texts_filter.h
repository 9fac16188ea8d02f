#pragma once
// The exact-matching filter: rejects a text equal to one it kept before.
// Used by one thread at a time; a new generation, list operation or folder
// check uses a new filter.

#include "postprocess/filtering_strategy.h"

#include <string>
#include <unordered_set>

// The key that identifies a text exactly: its length in UTF-16 units in
// decimal, followed by the 32-digit MD5 of its Windows-1251 bytes. Texts
// that differ only in characters the code page lacks share a key.
std::string ExactKey(TextView text);

class CIdenticalTextsFilter final : public IFilteringStrategy {
public:
    bool IsUnique(TextView text) override;
    FilterDigest MakeDigest(TextView text) const override;
    bool IsUniqueByDigest(FilterDigest&& digest) override;

private:
    std::unordered_set<std::string> m_keys;
};
