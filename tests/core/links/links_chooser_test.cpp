/*
 * Checks how a chooser turns candidate links, each with anchors and their positions, into picks,
 * and how ExpandByFrequency splits weighted links into entries. MakeLinksChooser takes the options
 * and candidates, and SelectLinks fills the list of picks. Method 0 picks in a fixed order, so its
 * results are compared exactly. Method 1 is random, so its tests look for overlaps and compare
 * counts over thousands of runs with expected shares. With frequency on, a link's weight decides
 * how many entries compete for a pick.
 */
#include "links/frequency_expansion.h"
#include "links/links_chooser.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The positions are written by hand with no text behind them, so a chooser can judge overlap just
// from a position and the anchor's length.
LinkRecord Link(const char16_t* url, int32_t weight, std::vector<AnchorRecord> anchors) {
    LinkRecord link;
    link.Url = url;
    link.Weight = weight;
    link.Anchors = std::move(anchors);
    return link;
}

LinkGroupOptions Options(int32_t method, int32_t total, int32_t urls = 0, int32_t anchors = 0,
                         int32_t frequency = 0) {
    LinkGroupOptions options;
    options.ChooseMethod = method;
    options.TotalLinks = total;
    options.DoNotAllowLinksWithIdenticalUrls = urls;
    options.DoNotAllowLinksWithIdenticalAnchors = anchors;
    options.FrequencyOptions = frequency;
    return options;
}

std::vector<LinkRecord> Select(const LinkGroupOptions& options,
                               const std::vector<LinkRecord>& candidates) {
    std::vector<LinkRecord> picks;
    // Each call makes a new chooser, so picks of one run do not use up candidates for the next. A
    // method without a chooser gives an empty list.
    auto chooser = MakeLinksChooser(options, candidates);
    if (chooser)
        chooser->SelectLinks(picks);
    return picks;
}

// "url anchor@position" per pick, for compact comparisons.
std::vector<std::string> Describe(const std::vector<LinkRecord>& picks) {
    std::vector<std::string> out;
    for (const LinkRecord& pick : picks) {
        // A pick names one anchor at one position, even where its candidate had several.
        EXPECT_EQ(pick.Anchors.size(), 1u);
        EXPECT_EQ(pick.Anchors.front().Positions.size(), 1u);
        out.push_back(TextToUtf8(pick.Url) + " " + TextToUtf8(pick.Anchors.front().Text) + "@" +
                      std::to_string(pick.Anchors.front().Positions.front()));
    }
    return out;
}

using Strings = std::vector<std::string>;

TEST(LinksChooserInOrder, PicksTheFirstLinkAtItsEarliestOccurrences) {
    const std::vector<LinkRecord> candidates = {
        Link(u"/a", 1, {{u"tea", {0, 10, 20, 30, 40}}}),
        Link(u"/b", 1, {{u"cup", {50}}}),
    };
    // The first link alone fills the total of 3, so /b is not reached.
    EXPECT_EQ(Describe(Select(Options(0, 3), candidates)),
              (Strings{"/a tea@0", "/a tea@10", "/a tea@20"}));
}

TEST(LinksChooserInOrder, IdenticalUrlsTakeTheFirstLinks) {
    const std::vector<LinkRecord> candidates = {
        Link(u"/a", 1, {{u"tea", {5, 100}}, {u"cup", {0}}}),
        Link(u"/b", 1, {{u"pot", {30, 60}}}),
        Link(u"/c", 1, {{u"mug", {80}}}),
        Link(u"/d", 1, {{u"jar", {90}}}),
    };
    // Each link is used once, with its first listed anchor: /a gives "tea" at 5 although its "cup"
    // stands earlier, at 0. The total is full before /d.
    EXPECT_EQ(Describe(Select(Options(0, 3, 1), candidates)),
              (Strings{"/a tea@5", "/b pot@30", "/c mug@80"}));
}

TEST(LinksChooserInOrder, IdenticalAnchorsRule) {
    const std::vector<LinkRecord> candidates = {
        Link(u"/a", 1, {{u"tea", {0}}}),
        Link(u"/b", 1, {{u"tea", {10}}, {u"cup", {20}}}),
    };
    // Only the anchors rule: /b can no longer use "tea".
    EXPECT_EQ(Describe(Select(Options(0, 3, 0, 1), candidates)),
              (Strings{"/a tea@0", "/b cup@20"}));
    // Both rules: only the URL rule applies, /b keeps "tea".
    EXPECT_EQ(Describe(Select(Options(0, 3, 1, 1), candidates)),
              (Strings{"/a tea@0", "/b tea@10"}));
    // Neither: /b's "tea" is reachable only after /a is used up.
    EXPECT_EQ(Describe(Select(Options(0, 3), candidates)),
              (Strings{"/a tea@0", "/b tea@10", "/b cup@20"}));
}

TEST(LinksChooserInOrder, FrequencyEntriesOfOneUrlStayAfterAPick) {
    // Weight 2 with two anchors gives two entries; the URL rule removes only
    // the picked entry, so the URL appears twice.
    const std::vector<LinkRecord> candidates = {
        Link(u"/a", 2, {{u"tea", {0}}, {u"cup", {10}}}),
    };
    // The expansion gives one entry with "tea" at 0 and one with "cup" at 10. Both are used up
    // after two picks, so the third place stays empty.
    EXPECT_EQ(Describe(Select(Options(0, 3, 1, 0, 1), candidates)),
              (Strings{"/a tea@0", "/a cup@10"}));
    // Without frequency the one link is removed after its first pick.
    EXPECT_EQ(Describe(Select(Options(0, 3, 1, 0, 0), candidates)), (Strings{"/a tea@0"}));
}

TEST(LinksChooserInOrder, NoPicks) {
    const std::vector<LinkRecord> candidates = {Link(u"/a", 1, {{u"tea", {0}}})};
    EXPECT_TRUE(Select(Options(0, 0), candidates).empty());
    EXPECT_TRUE(Select(Options(0, -2), candidates).empty());
    EXPECT_TRUE(Select(Options(0, 3), {}).empty());
    EXPECT_TRUE(Select(Options(1, 3), {}).empty());
    // Methods 0 and 1 have a chooser; 2 and -1 stand for values on either side of them.
    EXPECT_EQ(MakeLinksChooser(Options(2, 3), candidates), nullptr);
    EXPECT_EQ(MakeLinksChooser(Options(-1, 3), candidates), nullptr);
    // Frequency on: weights below 1 take no part.
    EXPECT_TRUE(Select(Options(0, 3, 0, 0, 1),
                       {Link(u"/a", 0, {{u"tea", {0}}}), Link(u"/b", -3, {{u"cup", {9}}})})
                    .empty());
}

// "green tea" at 0 runs to 8 and so covers 6, which sends /tea on to 20. In the reversed list the
// linked "tea" at 6 blocks the "green tea" at 0, and the one at 30 is taken.
TEST(LinksChooserInOrder, AnchorInsideAnotherIsNotLinkedTwiceOver) {
    // "green tea" at 0 and "tea" at 6 (inside it) and at 20.
    const std::vector<LinkRecord> candidates = {
        Link(u"/green", 1, {{u"green tea", {0}}}),
        Link(u"/tea", 1, {{u"tea", {6, 20}}}),
    };
    EXPECT_EQ(Describe(Select(Options(0, 3), candidates)),
              (Strings{"/green green tea@0", "/tea tea@20"}));
    // The other way round: a picked "tea" rules out the "green tea" around it.
    const std::vector<LinkRecord> reversed = {
        Link(u"/tea", 1, {{u"tea", {6}}}),
        Link(u"/green", 1, {{u"green tea", {0, 30}}}),
    };
    EXPECT_EQ(Describe(Select(Options(0, 3), reversed)),
              (Strings{"/tea tea@6", "/green green tea@30"}));
}

TEST(LinksChooserRandom, PicksNeverOverlapAndStayWithinTotal) {
    // The positions are set up to collide: "green tea" at 0 covers "tea" at 6, "tea cup" at 16
    // covers "tea" at 16 and "cup" at 20, and the same happens around 40 and 70. The "tea" at 90
    // is free of the others.
    const std::vector<LinkRecord> candidates = {
        Link(u"/green", 1, {{u"green tea", {0, 40}}, {u"tea cup", {16, 70}}}),
        Link(u"/tea", 1, {{u"tea", {6, 16, 46, 90}}}),
        Link(u"/cup", 3, {{u"cup", {20, 74}}}),
    };
    for (int frequency = 0; frequency <= 1; ++frequency) {
        for (int round = 0; round < 300; ++round) {
            const auto picks = Select(Options(1, 4, 0, 0, frequency), candidates);
            ASSERT_LE(picks.size(), 4u);
            for (size_t i = 0; i < picks.size(); ++i) {
                const int32_t p = picks[i].Anchors[0].Positions[0];
                const auto m = static_cast<int32_t>(picks[i].Anchors[0].Text.size());
                for (size_t j = i + 1; j < picks.size(); ++j) {
                    const int32_t q = picks[j].Anchors[0].Positions[0];
                    const auto len = static_cast<int32_t>(picks[j].Anchors[0].Text.size());
                    // Two picks are apart when one starts at or after the end of the other. For
                    // "tea" at 6 the end is 9, so a pick at 9 would be allowed.
                    EXPECT_TRUE(q >= p + m || p >= q + len) << p << " and " << q << " overlap";
                }
            }
        }
    }
}

// Counts how often each pick description comes first over many runs.
std::map<std::string, int> FirstPickCounts(const LinkGroupOptions& options,
                                           const std::vector<LinkRecord>& candidates, int runs) {
    std::map<std::string, int> counts;
    for (int i = 0; i < runs; ++i) {
        const auto picks = Select(options, candidates);
        EXPECT_EQ(picks.size(), 1u);
        // EXPECT_EQ records a failure and goes on, so an empty list must be kept away from
        // front().
        if (!picks.empty())
            ++counts[Describe(picks).front()];
    }
    return counts;
}

// Each of `expected` shares (summing to 1) must be within 6 standard
// deviations of what the runs gave: a sound chooser fails this about once
// in a billion runs, a biased one (always the first, never the last) always.
void ExpectShares(const std::map<std::string, int>& counts,
                  const std::map<std::string, double>& expected, int runs) {
    for (const auto& [name, share] : expected) {
        // The count of one outcome follows a binomial distribution. For 6000 runs and a share of
        // 1/3 the mean is 2000 and sigma about 36.5, so counts within about 219 of the mean pass.
        const double mean = runs * share;
        const double sigma = std::sqrt(runs * share * (1 - share));
        const auto found = counts.find(name);
        // An outcome that never came up has no entry in the map. Counting it as 0 makes it fail
        // instead of being passed over.
        const int got = found == counts.end() ? 0 : found->second;
        EXPECT_NEAR(got, mean, 6 * sigma) << name;
    }
    // Adds up the counts of expected and unexpected names alike; a run without a pick would leave
    // the sum short.
    int total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    EXPECT_EQ(total, runs);
}

TEST(LinksChooserRandom, EveryLinkAnchorAndPositionIsReachableEvenly) {
    constexpr int runs = 6000;
    // The choice is tested one level at a time: three links with one occurrence each, then two
    // anchors of one link, then four positions of one anchor. A bias at one level cannot hide
    // behind another.
    const std::vector<LinkRecord> links = {Link(u"/a", 1, {{u"x", {0}}}),
                                           Link(u"/b", 1, {{u"y", {5}}}),
                                           Link(u"/c", 1, {{u"z", {9}}})};
    ExpectShares(FirstPickCounts(Options(1, 1), links, runs),
                 {{"/a x@0", 1 / 3.0}, {"/b y@5", 1 / 3.0}, {"/c z@9", 1 / 3.0}}, runs);

    const std::vector<LinkRecord> anchors = {Link(u"/a", 1, {{u"x", {0}}, {u"y", {5}}})};
    ExpectShares(FirstPickCounts(Options(1, 1), anchors, runs), {{"/a x@0", 0.5}, {"/a y@5", 0.5}},
                 runs);

    const std::vector<LinkRecord> positions = {Link(u"/a", 1, {{u"x", {0, 4, 8, 12}}})};
    ExpectShares(FirstPickCounts(Options(1, 1), positions, runs),
                 {{"/a x@0", 0.25}, {"/a x@4", 0.25}, {"/a x@8", 0.25}, {"/a x@12", 0.25}}, runs);
}

TEST(LinksChooserRandom, WeightsShiftTheOddsOnlyWithFrequencyOn) {
    constexpr int runs = 6000;
    // /a has weight 3 over three occurrences: three entries against /b's one.
    const std::vector<LinkRecord> candidates = {Link(u"/a", 3, {{u"x", {0, 10, 20}}}),
                                                Link(u"/b", 1, {{u"y", {30}}})};
    // Cutting the name to two characters adds up the positions of one URL: "/a x@0" and "/a x@10"
    // both count for "/a". This works because the URLs here are two characters long.
    std::map<std::string, int> byUrl;
    for (const auto& [name, count] : FirstPickCounts(Options(1, 1, 0, 0, 1), candidates, runs))
        byUrl[name.substr(0, 2)] += count;
    ExpectShares(byUrl, {{"/a", 0.75}, {"/b", 0.25}}, runs);

    // Without this the second series would add to the first, and the total would be 12000 instead
    // of 6000.
    byUrl.clear();
    for (const auto& [name, count] : FirstPickCounts(Options(1, 1, 0, 0, 0), candidates, runs))
        byUrl[name.substr(0, 2)] += count;
    // With frequency off the link is drawn first, so /a gets half of the picks although it holds
    // three of the four occurrences.
    ExpectShares(byUrl, {{"/a", 0.5}, {"/b", 0.5}}, runs);
}

// ExpandByFrequency, written as "anchor:positions" groups per entry.
std::vector<std::string> Entries(const std::vector<LinkRecord>& expanded) {
    std::vector<std::string> out;
    for (const LinkRecord& entry : expanded) {
        // The weight is printed because each entry keeps the weight of the link it came from, not
        // a share of it.
        std::string s = TextToUtf8(entry.Url) + "(" + std::to_string(entry.Weight) + ")";
        for (const AnchorRecord& anchor : entry.Anchors) {
            s += " " + TextToUtf8(anchor.Text) + ":";
            for (size_t i = 0; i < anchor.Positions.size(); ++i)
                s += (i ? "," : "") + std::to_string(anchor.Positions[i]);
        }
        out.push_back(s);
    }
    return out;
}

// Both ends are included, so Range(1, 7) has seven positions.
std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

// The expected strings have the form that Entries() writes, for example "/a(3) x:4,5".
struct ExpandCase {
    const char* name;
    std::vector<LinkRecord> links;
    Strings expected;
};

class ExpandByFrequencyTable : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandByFrequencyTable, MakesTheEntries) {
    EXPECT_EQ(Entries(ExpandByFrequency(GetParam().links)), GetParam().expected);
}

// With weight k, a anchors and n occurrences, n up to k gives one entry per occurrence. Otherwise,
// with a at least k, each entry takes one anchor and the last takes the rest: k = 2 over x, y, z
// gives x and y+z. With fewer anchors than k, the occurrences are shared out in order and the
// first shares take the remainder: 7 into 3 gives 3, 2, 2, and 11 into 3 gives 4, 4, 3. A share
// may run across anchors, as in "x:9,10 y:50". Weights below 1 give no entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandByFrequencyTable,
    ::testing::Values(ExpandCase{"WeightOneUnchanged",
                                 {Link(u"/a", 1, {{u"x", {1, 2}}, {u"y", {3}}})},
                                 {"/a(1) x:1,2 y:3"}},
                      ExpandCase{"WeightBelowOneLeftOut",
                                 {Link(u"/a", 0, {{u"x", {1}}}), Link(u"/b", -4, {{u"y", {2}}}),
                                  Link(u"/c", 1, {{u"z", {3}}})},
                                 {"/c(1) z:3"}},
                      ExpandCase{"OneEntryPerAnchor",
                                 {Link(u"/a", 2, {{u"x", {1, 2}}, {u"y", {3}}})},
                                 {"/a(2) x:1,2", "/a(2) y:3"}},
                      ExpandCase{"LastEntryTakesTheRestOfTheAnchors",
                                 {Link(u"/a", 2, {{u"x", {1}}, {u"y", {2}}, {u"z", {3, 4}}})},
                                 {"/a(2) x:1", "/a(2) y:2 z:3,4"}},
                      ExpandCase{"OneEntryPerOccurrence",
                                 {Link(u"/a", 5, {{u"x", {1, 7}}, {u"y", {3}}})},
                                 {"/a(5) x:1", "/a(5) x:7", "/a(5) y:3"}},
                      ExpandCase{"OccurrencesEqualWeight",
                                 {Link(u"/a", 3, {{u"x", {1, 7}}, {u"y", {3}}})},
                                 {"/a(3) x:1", "/a(3) x:7", "/a(3) y:3"}},
                      ExpandCase{"SevenIntoThreeShares",
                                 {Link(u"/a", 3, {{u"x", Range(1, 7)}})},
                                 {"/a(3) x:1,2,3", "/a(3) x:4,5", "/a(3) x:6,7"}},
                      ExpandCase{"ElevenIntoThreeShares",
                                 {Link(u"/a", 3, {{u"x", Range(1, 10)}, {u"y", {50}}})},
                                 {"/a(3) x:1,2,3,4", "/a(3) x:5,6,7,8", "/a(3) x:9,10 y:50"}},
                      ExpandCase{"ShareBoundaryBetweenAnchors",
                                 {Link(u"/a", 2, {{u"x", {1, 2}}, {u"y", {5, 6}}, {u"z", {9}}})},
                                 // a = 3 > k = 2: cut by anchors, not by occurrences.
                                 {"/a(2) x:1,2", "/a(2) y:5,6 z:9"}},
                      ExpandCase{"ShareEndsExactlyAtAnAnchorEnd",
                                 {Link(u"/a", 2, {{u"x", {1, 2}}, {u"y", {5, 6}}})},
                                 {"/a(2) x:1,2", "/a(2) y:5,6"}},
                      ExpandCase{"ShareSpansAnchors",
                                 {Link(u"/a", 3, {{u"x", {1}}, {u"y", {4, 5, 6, 7, 8}}})},
                                 // n = 6, targets 2, 2, rest.
                                 {"/a(3) x:1 y:4", "/a(3) y:5,6", "/a(3) y:7,8"}},
                      ExpandCase{"LinksKeepTheirOrder",
                                 {Link(u"/a", 2, {{u"x", {1}}, {u"y", {2}}}),
                                  Link(u"/b", 1, {{u"z", {3}}})},
                                 {"/a(2) x:1", "/a(2) y:2", "/b(1) z:3"}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
