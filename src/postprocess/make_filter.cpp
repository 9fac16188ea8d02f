#include "postprocess/make_filter.h"

#include "postprocess/identical_texts_filter.h"
#include "postprocess/similar_texts_filter.h"

std::unique_ptr<IFilteringStrategy> MakeFilter(int removeOption, int shingleLength,
                                               int allowedPercent) {
    if (removeOption == 1)
        return std::make_unique<CSimilarTextsFilter>(shingleLength, allowedPercent);
    return std::make_unique<CIdenticalTextsFilter>();
}
