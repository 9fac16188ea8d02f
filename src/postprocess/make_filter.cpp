/*
 * Builds a new filter that the caller owns: the shingle filter for RemoveMethod::Shingles, exact
 * matching for every other value of RemoveOption.
 */
#include "postprocess/make_filter.h"

#include "postprocess/identical_texts_filter.h"
#include "postprocess/similar_texts_filter.h"

std::unique_ptr<IFilteringStrategy> MakeFilter(const SimilarityOptions& options) {
    if (options.RemoveOption == RemoveMethod::Shingles)
        return std::make_unique<CSimilarTextsFilter>(options.ShingleLength,
                                                     options.AllowedPercentOfSimilarity);
    return std::make_unique<CIdenticalTextsFilter>();
}
