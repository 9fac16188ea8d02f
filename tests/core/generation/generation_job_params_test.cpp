/*
 * Checks how the settings of a generation become the parameters of one job. Each test fills a
 * GenerationSettings, passes it with a template to MakeGenerationJobParams and looks at the
 * result. Number fields given as text arrive as numbers, with "Max" and "Unlimited" both turning
 * into kUnlimitedNumber. The filter and the link inserter are built when their switches are on and
 * stay empty otherwise.
 */
#include "generation/generation_job_params.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeGenerationJobParams, TakesASnapshotOfTheSettings) {
    GenerationSettings settings;
    settings.VersionCount = u"Max";
    settings.GenerationType = 0;
    settings.AllowedLengthFrom = u"10";
    settings.AllowedLengthTo = u"Unlimited";
    settings.EnableAutoCorrection = false;
    settings.AutoCorrection.RemoveExtraSpaces = false;

    const GenerationJobParams params = MakeGenerationJobParams(settings, u"{a|b}");
    EXPECT_EQ(params.Template, u"{a|b}");
    EXPECT_EQ(params.RequestedCount, kUnlimitedNumber);
    EXPECT_FALSE(params.Random);
    EXPECT_FALSE(params.AutoCorrection);
    EXPECT_FALSE(params.AutoCorrectionRules.RemoveExtraSpaces);
    EXPECT_EQ(params.Limits, (LengthLimitValues{true, 10, kUnlimitedNumber}));
    EXPECT_FALSE(params.SkipSimilar);
    EXPECT_FALSE(params.Filter);
    EXPECT_FALSE(params.InsertLinks);
    EXPECT_FALSE(params.LinkInsertion);
}

// Type 2 is the telling case: a plain test for a nonzero type would make it random.
TEST(MakeGenerationJobParams, OnlyTypeOneIsRandom) {
    GenerationSettings settings;
    for (const auto& [type, random] : {std::pair{0, false}, {1, true}, {2, false}}) {
        settings.GenerationType = type;
        EXPECT_EQ(MakeGenerationJobParams(settings, u"").Random, random) << type;
    }
}

// A filter remembers the texts it accepted, so it refuses the second identical one. Parameters
// made again from the same settings must start with an empty memory, or one run would reject texts
// because of another.
TEST(MakeGenerationJobParams, SkipSimilarBringsAFreshFilter) {
    GenerationSettings settings;
    settings.SkipSimilarVersion = true;
    settings.DeletingSimilarVersionsOptions.RemoveOption = RemoveMethod::ExactMatches;
    GenerationJobParams params = MakeGenerationJobParams(settings, u"");
    ASSERT_TRUE(params.Filter);
    EXPECT_TRUE(params.Filter->IsUnique(u"один два три"));
    EXPECT_FALSE(params.Filter->IsUnique(u"один два три"));
    EXPECT_TRUE(MakeGenerationJobParams(settings, u"").Filter->IsUnique(u"один два три"));
}

TEST(MakeGenerationJobParams, InsertLinksBuildsTheInserterFromTheLinkLines) {
    GenerationSettings settings;
    settings.InsertLinks = true;
    settings.LinkGroups[0].ChooseMethod = 0;
    settings.LinkLines = {{u"http://tea.ru [чай]"}};
    GenerationJobParams params = MakeGenerationJobParams(settings, u"");
    ASSERT_TRUE(params.LinkInsertion);
    // The inserter edits the text in place and returns whether it succeeded.
    Text text = u"Утром пью чай.";
    EXPECT_TRUE(params.LinkInsertion(text));
    EXPECT_EQ(text, u"Утром пью <a href=\"http://tea.ru\">чай</a>.");
}

} // namespace
