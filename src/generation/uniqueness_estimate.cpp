#include "generation/uniqueness_estimate.h"

#include "generation/variant_generator_source.h"
#include "links/region_markers.h"
#include "postprocess/shingle_set.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// Weight of all pairs' figures against one text's own (in pairs). A text's
// own 199 pairs say little about the similarities it meets once in a
// thousand, which decide its uniqueness in a run; all pairs of the sample
// do, so they decide (the text's own pairs only matter where they are
// many times more).
constexpr double kPooledWeight = 1e6;
constexpr int kLevels = 101; // similarity 0 … 100

// Candidates a run takes at once in the model of the filter: a step grows
// with the candidates taken, so that any count is modelled in few steps.
constexpr double kStepShare = 1.0 / 128;

// Pairs a level needs to count as measured rather than guessed.
constexpr double kReliablePairs = 5;

// A run of n texts meets about n² / 2 pairs, far more than a sample has, so
// its highest similarities lie beyond what the sample shows. Above the last
// level enough sampled pairs reach, the chance of reaching a level is
// continued by the exponential that fits the sample's upper tail (from the
// level the top tenth of pairs reach on), never below what was seen.
void ExtendTail(std::array<double, kLevels>& atLeast, int reliable) {
    int first = reliable;
    while (first > 1 && atLeast[static_cast<size_t>(first - 1)] <= 0.1)
        --first;
    if (reliable - first < 2)
        return;
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    const double points = reliable - first + 1;
    for (int v = first; v <= reliable; ++v) {
        const double y = std::log(atLeast[static_cast<size_t>(v)]);
        sumX += v;
        sumY += y;
        sumXX += double(v) * v;
        sumXY += v * y;
    }
    const double slope = (points * sumXY - sumX * sumY) / (points * sumXX - sumX * sumX);
    if (!(slope < 0))
        return;
    const double base = atLeast[static_cast<size_t>(reliable)];
    for (int v = reliable + 1; v < kLevels; ++v) {
        double& chance = atLeast[static_cast<size_t>(v)];
        chance = std::max(chance, base * std::exp(slope * (v - reliable)));
    }
}

double ExpectedPassing(const std::vector<double>& rejectShares, double texts, double variants) {
    double accepted = 0;
    double candidates = 0;
    while (candidates < variants && accepted < texts) {
        double rate = 0;
        for (const double q : rejectShares)
            rate += q <= 0 ? 1.0 : q >= 1 ? (accepted > 0 ? 0.0 : 1.0) : std::pow(1 - q, accepted);
        rate /= static_cast<double>(rejectShares.size());
        if (rate < 1e-9)
            break;
        const double step =
            std::min(std::max(1.0, std::floor(candidates * kStepShare)), variants - candidates);
        accepted += step * rate;
        candidates += step;
    }
    return std::min(accepted, texts);
}

} // namespace

SampleFigures EstimateFromSimilarities(const std::vector<uint8_t>& similarity, size_t n,
                                       double texts, double variants, int allowedPercent,
                                       bool filterOn) {
    SampleFigures figures;
    figures.Passing = texts;
    if (n < 2)
        return figures;

    std::vector<double> rejectShares(n, 0);
    std::vector<std::array<double, kLevels>> counts(n);
    std::array<double, kLevels> pooled{};
    std::vector<double> included(n, 0);
    double pooledPairs = 0;
    for (size_t i = 0; i < n; ++i) {
        counts[i].fill(0);
        size_t rejecting = 0;
        for (size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const int percent = similarity[i * n + j];
            if (percent > allowedPercent)
                ++rejecting;
            if (filterOn && percent > allowedPercent)
                continue;
            counts[i][static_cast<size_t>(percent)] += 1;
            included[i] += 1;
        }
        rejectShares[i] = static_cast<double>(rejecting) / static_cast<double>(n - 1);
        for (int v = 0; v < kLevels; ++v)
            pooled[static_cast<size_t>(v)] += counts[i][static_cast<size_t>(v)];
        pooledPairs += included[i];
    }
    // Texts the filter keeps are pushed apart, so together they reject more
    // of what follows than as many independent texts would. The filter is
    // run on the sample itself, in the order drawn, and the shares are
    // scaled until the model keeps as many of the sample; the scaled shares
    // then model the run.
    std::vector<size_t> kept;
    for (size_t i = 0; i < n; ++i) {
        bool rejected = false;
        for (const size_t j : kept)
            rejected = rejected || similarity[i * n + j] > allowedPercent;
        if (!rejected)
            kept.push_back(i);
    }
    const auto scaled = [&](double factor) {
        std::vector<double> shares(rejectShares);
        for (double& q : shares)
            q = std::min(1.0, q * factor);
        return shares;
    };
    double factor = 1;
    const auto sampleKeeps = [&](double f) {
        return ExpectedPassing(scaled(f), static_cast<double>(n), static_cast<double>(n));
    };
    if (kept.size() < n && sampleKeeps(1) > static_cast<double>(kept.size())) {
        double low = 1;
        double high = 2;
        while (high < 1e6 && sampleKeeps(high) > static_cast<double>(kept.size()))
            high *= 2;
        for (int step = 0; step < 30; ++step) {
            const double middle = (low + high) / 2;
            (sampleKeeps(middle) > static_cast<double>(kept.size()) ? low : high) = middle;
        }
        factor = high;
    }
    figures.Passing = ExpectedPassing(scaled(factor), texts, variants);

    const double runTexts = filterOn ? figures.Passing : texts;
    const double others = runTexts - 1;
    if (others < 1 || pooledPairs == 0)
        return figures;

    // The chance that a pair's similarity is at least v, from all pairs.
    std::array<double, kLevels> pooledAtLeast{};
    double tail = 0;
    int reliable = 0; // the highest level that at least kReliablePairs pairs reach
    for (int v = kLevels - 1; v >= 0; --v) {
        tail += pooled[static_cast<size_t>(v)];
        pooledAtLeast[static_cast<size_t>(v)] = tail / pooledPairs;
        if (reliable == 0 && tail >= kReliablePairs)
            reliable = v;
    }
    ExtendTail(pooledAtLeast, reliable);
    double sumOfMaxima = 0;
    std::array<double, kLevels> meanBelowPower{}; // mean over texts of below^others
    for (size_t i = 0; i < n; ++i) {
        double own = 0;
        double expectedMax = 0;
        for (int v = kLevels - 1; v >= 1; --v) {
            own += counts[i][static_cast<size_t>(v)];
            const double atLeast = (own + kPooledWeight * pooledAtLeast[static_cast<size_t>(v)]) /
                                   (included[i] + kPooledWeight);
            const double allBelow = std::pow(std::clamp(1 - atLeast, 0.0, 1.0), others);
            expectedMax += 1 - allBelow;
            meanBelowPower[static_cast<size_t>(v)] += allBelow / static_cast<double>(n);
        }
        sumOfMaxima += expectedMax;
    }
    figures.MeanUniqueness = 100 - sumOfMaxima / static_cast<double>(n);
    double highest = 0;
    for (int v = 1; v < kLevels; ++v)
        highest += 1 - std::pow(meanBelowPower[static_cast<size_t>(v)], runTexts);
    figures.LowestUniqueness = 100 - highest;
    return figures;
}

UniquenessEstimate EstimateUniqueness(TextView templateText, const GenerationSettings& settings,
                                      int samples, const TaskControl& control) {
    const TemplateCheck check = CheckTemplate(templateText, UndefinedVariableAnswer::No);
    if (!check.Passed()) {
        UniquenessEstimate estimate;
        estimate.Check = check;
        return estimate;
    }
    UniquenessEstimate estimate =
        EstimateUniquenessOfProcessed(check.processedText, settings, samples, control);
    estimate.Check = check;
    return estimate;
}

UniquenessEstimate EstimateUniquenessOfProcessed(TextView processedTemplate,
                                                 const GenerationSettings& settings, int samples,
                                                 const TaskControl& control) {
    UniquenessEstimate estimate;
    const std::unique_ptr<IVariantSource> source = MakeVariantGeneratorSource();
    const VariantSourcePrepared prepared = source->Prepare(processedTemplate);
    estimate.VariantCount = prepared.ErrorCode == 0 ? prepared.Count : -1;
    if (estimate.VariantCount < 1)
        return estimate;

    const int shingleLength = settings.DeletingSimilarVersionsOptions.ShingleLength;
    const AutoCorrectionOptions rules =
        settings.EnableAutoCorrection ? settings.AutoCorrection : AutoCorrectionOptions::AllOff();
    const auto n =
        static_cast<size_t>(std::min<double>(std::max(samples, 2), estimate.VariantCount));
    const auto total = static_cast<int64_t>(n * 2);
    std::vector<ShingleSet> sets;
    sets.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (control.StopRequested()) {
            estimate.Cancelled = true;
            return estimate;
        }
        Text text = source->GenerateRandom(rules);
        RemoveRegionMarkers(text);
        sets.push_back(MakeShingleSet(text, shingleLength));
        control.Report(static_cast<int64_t>(i + 1), total);
    }
    std::vector<uint8_t> similarity(n * n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (control.StopRequested()) {
            estimate.Cancelled = true;
            return estimate;
        }
        for (size_t j = i + 1; j < n; ++j) {
            const size_t common = CountCommonShingles(sets[i], sets[j]);
            similarity[i * n + j] = static_cast<uint8_t>(SimilarityPercent(common, sets[i].size()));
            similarity[j * n + i] = static_cast<uint8_t>(SimilarityPercent(common, sets[j].size()));
        }
        control.Report(static_cast<int64_t>(n + i + 1), total);
    }

    estimate.Samples = static_cast<int>(n);
    const int requested = RequestedCount(settings);
    estimate.Texts = requested == kUnlimitedNumber
                         ? estimate.VariantCount
                         : std::min<double>(requested, estimate.VariantCount);
    // Passing is judged by the shingle method at the current percentage; a
    // run's texts are thinned by it only when it is the filter switched on
    // (the identical-text filter removes next to nothing of a random run).
    const SimilarityOptions& filter = settings.DeletingSimilarVersionsOptions;
    const bool filterOn =
        settings.SkipSimilarVersion && filter.RemoveOption == RemoveMethod::Shingles;
    const SampleFigures figures =
        EstimateFromSimilarities(similarity, n, estimate.Texts, estimate.VariantCount,
                                 filter.AllowedPercentOfSimilarity, filterOn);
    estimate.Passing = figures.Passing;
    estimate.MeanUniqueness = figures.MeanUniqueness;
    estimate.LowestUniqueness = figures.LowestUniqueness;
    return estimate;
}
