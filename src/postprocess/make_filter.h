#pragma once
// The filter a generation job, a list operation or a folder check sets up
// for one run, chosen by the options' RemoveOption.

#include "postprocess/filtering_strategy.h"
#include "postprocess/similarity_options.h"

#include <memory>

// The shingle method with the options' shingle length and allowed
// percentage, or exact matching.
std::unique_ptr<IFilteringStrategy> MakeFilter(const SimilarityOptions& options);
