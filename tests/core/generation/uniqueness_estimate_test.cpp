/*
 * Checks the predicted uniqueness of a template's variants against figures measured on texts that
 * are really generated. Synthetic slot templates go both to EstimateUniqueness and to a prepared
 * generator, whose output is measured or passed through the similarity filter. Since random draws
 * are involved, those comparisons allow a tolerance. The remaining tests need exact or near-exact
 * results: a faulty template, a single variant, a stopped task, and hand-made similarity tables
 * fed straight to EstimateFromSimilarities.
 */
#include "generation/uniqueness_estimate.h"
#include "generation/variant_generator_source.h"
#include "postprocess/similar_texts_filter.h"
#include "postprocess/uniqueness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A template of `slots` groups of `choices` two-word phrases between fixed
// words, so that random variants share some shingles and not others.
Text SlotTemplate(int slots, int choices) {
    // SlotTemplate(2, 2) gives "слово0 {в0х0 п0|в0х1 п1} слово1 {в1х0 п0|в1х1 п1} ". The first
    // word of a phrase belongs to one slot, the second recurs in every slot.
    std::string text;
    for (int slot = 0; slot < slots; ++slot) {
        text += "слово" + std::to_string(slot) + " {";
        for (int choice = 0; choice < choices; ++choice)
            text += (choice == 0 ? "" : "|") + std::string("в") + std::to_string(slot) + "х" +
                    std::to_string(choice) + " п" + std::to_string(choice);
        text += "} ";
    }
    return Utf8ToText(text);
}

GenerationSettings Settings(int count, int shingleLength, bool filterOn, int percent) {
    GenerationSettings settings;
    settings.VersionCount = Utf8ToText(std::to_string(count));
    settings.SkipSimilarVersion = filterOn;
    // Shingle length and percentage are neighbouring ints filled in by position, so swapping them
    // would still compile.
    settings.DeletingSimilarVersionsOptions = {RemoveMethod::Shingles, shingleLength, percent};
    return settings;
}

// The mean uniqueness of `count` random variants, as a run without the
// filter gives them.
double RealMean(TextView templateText, int count, int shingleLength) {
    const auto source = MakeVariantGeneratorSource();
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning
    // double does not allow.
    EXPECT_EQ(source->Prepare(templateText).ErrorCode, 0);
    std::vector<Text> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(source->GenerateRandom(AutoCorrectionOptions{}));
    // The views point into texts, so they are taken only after the vector has stopped growing, and
    // texts must outlive the measurement.
    const std::vector<TextView> views(texts.begin(), texts.end());
    return SummarizeUniqueness(MeasureUniqueness(views, shingleLength).Texts).Mean;
}

TEST(UniquenessEstimate, PredictsTheMeanOfARealRun) {
    struct Case {
        int slots, choices, count, shingleLength;
    };
    // The templates have 3^12 = 531 441, 4^12 = 16 777 216 and 2^30 variants, far more than the
    // texts asked for. That is why Texts is expected to equal count below.
    for (const Case c : {Case{12, 3, 600, 2}, Case{12, 4, 1000, 3}, Case{30, 2, 800, 2}}) {
        const Text templateText = SlotTemplate(c.slots, c.choices);
        const UniquenessEstimate estimate =
            EstimateUniqueness(templateText, Settings(c.count, c.shingleLength, false, 20));
        ASSERT_TRUE(estimate.Check.Passed());
        EXPECT_EQ(estimate.Samples, kDefaultEstimateSamples);
        EXPECT_EQ(estimate.Texts, c.count);
        const double real = RealMean(templateText, c.count, c.shingleLength);
        // Five points on a scale of 100, as the real mean comes from a fresh random run each time.
        EXPECT_NEAR(estimate.MeanUniqueness, real, 5.0)
            << c.slots << " slots of " << c.choices << ", " << c.count << " texts";
        EXPECT_LE(estimate.LowestUniqueness, estimate.MeanUniqueness);
    }
}

// How many texts pass the filter: a template whose variants are often too
// similar, every variant offered to the filter in random order.
TEST(UniquenessEstimate, PredictsHowManyPassTheFilter) {
    const Text templateText = SlotTemplate(6, 3); // 729 variants
    const int shingleLength = 2;
    const int percent = 60;
    const auto source = MakeVariantGeneratorSource();
    ASSERT_EQ(source->Prepare(templateText).ErrorCode, 0);
    // One filter serves all the draws; a new one for each draw would have no earlier text to
    // compare with.
    CSimilarTextsFilter filter(shingleLength, percent);
    int passed = 0;
    for (int i = 0; i < 729; ++i)
        passed += filter.IsUnique(source->GenerateRandom(AutoCorrectionOptions{})) ? 1 : 0;
    const UniquenessEstimate estimate =
        EstimateUniqueness(templateText, Settings(729, shingleLength, true, percent));
    ASSERT_EQ(estimate.Texts, 729);
    // These bounds keep the case meaningful: the filter must neither turn nearly everything away
    // nor let nearly everything through. With 100 passed, the check below accepts an estimate from
    // 50 to 150.
    EXPECT_GT(passed, 20);
    EXPECT_LT(passed, 500);
    // A rough figure: kept texts push each other apart more than the model knows.
    EXPECT_NEAR(estimate.Passing, passed, 0.5 * passed);
}

TEST(UniquenessEstimate, FaultsAndSmallTemplates) {
    // The brace is never closed, so the check fails and no sample is drawn.
    const UniquenessEstimate fault = EstimateUniqueness(u"{a|b", Settings(10, 2, false, 20));
    EXPECT_FALSE(fault.Check.Passed());
    EXPECT_EQ(fault.Samples, 0);

    // One variant: one text, alone and 100 % unique.
    const UniquenessEstimate one = EstimateUniqueness(u"раз два три", Settings(10, 2, false, 20));
    EXPECT_EQ(one.VariantCount, 1);
    // Ten texts were asked for, but the count is limited to the single variant that exists.
    EXPECT_EQ(one.Texts, 1);
    EXPECT_EQ(one.MeanUniqueness, 100);

    // Stopped before anything was drawn.
    const std::atomic<bool> running{false};
    // The flag is already false when the call starts, and the estimate must answer with Cancelled.
    TaskControl stopped;
    stopped.Stop = running;
    EXPECT_TRUE(
        EstimateUniqueness(SlotTemplate(4, 3), Settings(10, 2, false, 20), 50, stopped).Cancelled);
}

TEST(UniquenessEstimate, FiguresFromSimilarities) {
    struct Case {
        const char* name;
        int similarity; // of every pair
        bool filterOn;
        double passing, mean, lowest;
    };
    // Uniqueness is 100 minus the similarity: 20 in every pair gives 80 for both mean and lowest.
    // Passing is worked out even with the filter off, where equal texts still count as 1. With the
    // filter on, the mean covers the kept texts only, so that one text is 100 % unique.
    const Case cases[] = {
        {"all equal", 100, false, 1, 0, 0},
        {"all equal, filtered", 100, true, 1, 100, 100},
        {"nothing shared", 0, false, 50, 100, 100},
        {"below the percentage", 20, false, 50, 80, 80},
    };
    const size_t n = 10;
    for (const Case& c : cases) {
        // A full n by n table, 100 entries here. The diagonal holds the same value as the pairs,
        // so the figures must not rely on a text being 100 % similar to itself.
        const std::vector<uint8_t> similarity(n * n, static_cast<uint8_t>(c.similarity));
        const SampleFigures figures =
            EstimateFromSimilarities(similarity, n, 50, 1000, 20, c.filterOn);
        EXPECT_NEAR(figures.Passing, c.passing, 1e-6) << c.name;
        EXPECT_NEAR(figures.MeanUniqueness, c.mean, 1e-6) << c.name;
        EXPECT_NEAR(figures.LowestUniqueness, c.lowest, 1e-6) << c.name;
    }
}

} // namespace
