#pragma once
// The filter a generation job, a list operation or a folder check sets up
// for one run, chosen by the "RemoveOption" setting.

#include "postprocess/filtering_strategy.h"

#include <memory>

// removeOption 1: the shingle method with the given shingle length and
// allowed percentage; any other value: exact matching.
std::unique_ptr<IFilteringStrategy> MakeFilter(int removeOption, int shingleLength,
                                               int allowedPercent);
