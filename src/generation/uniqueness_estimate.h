#pragma once
// The uniqueness a run can be expected to give, judged from a sample of
// variants before generating: the expected mean and lowest uniqueness of the
// requested number of texts at the current shingle length, and how many of
// them would pass "Удалять похожие" at the current percentage.
//
// The sample is drawn at random, autocorrected as a run would; every pair of
// sampled variants is compared. The similarities of each sampled text to
// the others stand for its similarities to the texts of a run; the figures
// for n texts follow from them as expected maxima over n - 1 others (a
// text's own figures are blended with those of all pairs, so that rare high
// similarities a small sample misses still count). With the filter on, the
// texts of the run are those it accepts: their pairs above the percentage
// are left out. Length limits and links are not applied.

#include "platform/task.h"
#include "platform/text.h"
#include "records/generation_settings.h"
#include "template/check_template.h"

#include <cstdint>
#include <vector>

constexpr int kDefaultEstimateSamples = 200;

struct UniquenessEstimate {
    TemplateCheck Check; // as the preview makes it; the rest only when passed
    double VariantCount = -1;
    int Samples = 0;    // variants drawn
    double Texts = 0;   // the texts the figures are for: the requested count, at most the variants
    double Passing = 0; // of those, how many the filter would accept at the percentage
    double MeanUniqueness = 100;
    double LowestUniqueness = 100;
    bool Cancelled = false;
};

// Checks the template as the preview does, then estimates.
UniquenessEstimate EstimateUniqueness(TextView templateText, const GenerationSettings& settings,
                                      int samples = kDefaultEstimateSamples,
                                      const TaskControl& control = {});

// The estimate for a template already checked and processed.
UniquenessEstimate EstimateUniquenessOfProcessed(TextView processedTemplate,
                                                 const GenerationSettings& settings,
                                                 int samples = kDefaultEstimateSamples,
                                                 const TaskControl& control = {});

// The figures from the similarities of a sample alone: similarity[i * n + j]
// is text i's similarity to text j (the diagonal is not read). `texts` is
// the number of texts of the run and `variants` the most the template gives;
// with `filterOn`, texts above `allowedPercent` are rejected as a run would.
struct SampleFigures {
    double Passing = 0;
    double MeanUniqueness = 100;
    double LowestUniqueness = 100;
};
SampleFigures EstimateFromSimilarities(const std::vector<uint8_t>& similarity, size_t n,
                                       double texts, double variants, int allowedPercent,
                                       bool filterOn);
