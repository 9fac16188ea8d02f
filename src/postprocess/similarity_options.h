#pragma once
// How texts too similar to one kept before are recognised: the options a
// generation run, the deletion of similar results and the folder check share.
// Field names are the project file's element names.

enum class RemoveMethod {
    ExactMatches, // identical texts only
    Shingles,     // texts sharing too many word shingles
};

struct SimilarityOptions {
    RemoveMethod RemoveOption = RemoveMethod::ExactMatches;
    int ShingleLength = 7;               // words per shingle (the shingle method)
    int AllowedPercentOfSimilarity = 20; // shared shingles a kept text may have

    bool operator==(const SimilarityOptions&) const = default;
};
