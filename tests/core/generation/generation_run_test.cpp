// Whole generation runs on real templates: the template engine, the filters
// and link insertion behind one job, as the Generate command runs them.

#include "generation/generation_job.h"
#include "generation/generation_job_params.h"
#include "generation/status_texts.h"
#include "generation/variant_generator_source.h"
#include "postprocess/literal_similar_texts_filter.h"
#include "template/variant_generator.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Collects rows and counts the end of runs; safe from the worker thread.
class CollectingReporter final : public IJobReporter {
public:
    // Rows are moved out of the batch and appended in the order they arrive. Tests compare the
    // whole list, so this order is part of what they check.
    void AppendRows(std::vector<ResultRow>&& batch) override {
        std::lock_guard lock(m_mutex);
        for (auto& row : batch)
            m_rows.push_back(std::move(row));
    }
    bool BeginTask(int, int64_t) override { return true; }
    void SetProgressPosition(int64_t) override {}
    void EndTask() override {}
    void RefreshStatus() override {}
    void JobFinished() override {
        std::lock_guard lock(m_mutex);
        ++m_finished;
    }

    // Returns a copy made under the lock, so the caller can walk the rows while the worker goes on
    // appending.
    std::vector<ResultRow> Rows() {
        std::lock_guard lock(m_mutex);
        return m_rows;
    }
    // Takes no lock itself: Rows() already does, and std::mutex is not recursive, so locking here
    // as well would deadlock.
    std::vector<Text> Texts() {
        std::vector<Text> texts;
        for (const auto& row : Rows())
            texts.push_back(row.Content);
        return texts;
    }
    // Needed between two runs on one reporter, because AppendRows only adds. The count of finished
    // runs starts again too.
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_rows.clear();
        m_finished = 0;
    }
    int Finished() {
        std::lock_guard lock(m_mutex);
        return m_finished;
    }

private:
    std::mutex m_mutex;
    std::vector<ResultRow> m_rows;
    int m_finished = 0;
};

// Takes the rows as UTF-8, as the command line's reporter does: the job
// then makes plain runs on two threads.
class Utf8CollectingReporter final : public IJobReporter, public IUtf8RowSink {
public:
    // Offering a sink through Utf8Rows() must keep the job off this path; one call here fails the
    // test.
    void AppendRows(std::vector<ResultRow>&&) override { ADD_FAILURE() << "rows as UTF-16"; }
    IUtf8RowSink* Utf8Rows() override { return this; }
    bool BeginTask(int, int64_t) override { return true; }
    void SetProgressPosition(int64_t) override {}
    void EndTask() override {}
    void RefreshStatus() override {}
    void JobFinished() override {}
    std::string& Utf8Buffer() override { return m_buffer; }
    // A row is whatever was written to the buffer since the last row ended; no separator is
    // expected. With "ab" ended and "cde" written after it, m_rowStart is 2 and substr(2) gives
    // "cde".
    void EndUtf8Row() override {
        rows.push_back(Utf8ToText(std::string_view(m_buffer).substr(m_rowStart)));
        m_rowStart = m_buffer.size();
    }
    // Both must be reset together: a start left beyond the end of the emptied buffer would make
    // substr throw. The rows themselves were already converted and stored by EndUtf8Row.
    void FlushUtf8Rows() override {
        m_buffer.clear();
        m_rowStart = 0;
    }

    // Filled without a lock, so read it only after Run has returned.
    std::vector<Text> rows;

private:
    std::string m_buffer;
    size_t m_rowStart = 0;
};

// The base settings of these tests: type 0 makes variants in index order, and "Max" asks for all
// of them. The length check is on by default and would interfere with the very short texts used
// here, so it is switched off. Autocorrection keeps its default, which is on; tests that need raw
// text turn it off themselves.
GenerationSettings InOrder(const char16_t* count = u"Max") {
    GenerationSettings settings;
    settings.GenerationType = 0;
    settings.VersionCount = count;
    settings.AllowedLength = false;
    return settings;
}

// The job is given the flag and the reporter when it is built, so both are declared before it.
// Members are destroyed in reverse order, which also means the job goes first.
struct RunFixture : ::testing::Test {
    // Runs the job to its end, then returns everything collected since the last Clear, not just
    // this run's rows. A test that calls it twice must clear the reporter in between; the job's
    // counters start afresh by themselves.
    std::vector<Text> Run(const GenerationSettings& settings, const char16_t* templateText) {
        job.Run(MakeGenerationJobParams(settings, templateText));
        return reporter.Texts();
    }

    std::atomic<bool> running{false};
    CollectingReporter reporter;
    GenerationJob job{running, reporter, MakeVariantGeneratorSource()};
};

// Builds an expected list from literals: the braces select the vector's iterator-pair constructor,
// which makes one Text from each pointer.
std::vector<Text> Texts(std::initializer_list<const char16_t*> list) {
    return {list.begin(), list.end()};
}

TEST_F(RunFixture, InOrderWithAutocorrection) {
    // The first group changes fastest: index 1 is "пёс" with "мышь", index 2 is "кот" with
    // "птица". Autocorrection capitalises the first letter, removes the space before the comma and
    // reduces the two spaces after it to one.
    EXPECT_EQ(Run(InOrder(), u"{кот|пёс} спит ,  а {мышь|птица} нет"),
              Texts({u"Кот спит, а мышь нет", u"Пёс спит, а мышь нет", u"Кот спит, а птица нет",
                     u"Пёс спит, а птица нет"}));
    const JobCounters counters = job.Counters();
    // 2 x 2 choices. No filter is on, so every variant is tried and accepted.
    EXPECT_EQ(counters.Total, 4);
    EXPECT_EQ(counters.Attempts, 4);
    EXPECT_EQ(counters.Accepted, 4);
    EXPECT_EQ(reporter.Finished(), 1);
    EXPECT_FALSE(running.load());
}

TEST_F(RunFixture, AutocorrectionOffKeepsTheTextAsWritten) {
    GenerationSettings settings = InOrder();
    settings.EnableAutoCorrection = false;
    // With the rules on, the first text would be "A c"; here both the small letter and the double
    // space must survive.
    EXPECT_EQ(Run(settings, u"{a|b}  c"), Texts({u"a  c", u"b  c"}));
}

TEST_F(RunFixture, RandomTypeGivesEveryVariantOnce) {
    GenerationSettings settings = InOrder();
    settings.GenerationType = 1;
    settings.EnableAutoCorrection = false;
    std::vector<Text> texts = Run(settings, u"{a|b|c}{1|2}");
    // Type 1 draws in random order, so the texts are sorted before they are compared with the full
    // list.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, Texts({u"a1", u"a2", u"b1", u"b2", u"c1", u"c2"}));
    // 3 x 2 variants in six attempts: each index was tried exactly once.
    EXPECT_EQ(job.Counters().Attempts, 6);
}

TEST_F(RunFixture, RequestedCountsAndTemplatesWithoutGroups) {
    EXPECT_EQ(Run(InOrder(u"2"), u"{a|b|c|d|e|f}"),
              Texts({u"a", u"b"})); // one letter is not capitalised
    // The run ends as soon as two rows are accepted; the other four variants are not even
    // attempted.
    EXPECT_EQ(job.Counters().Attempts, 2);

    reporter.Clear();
    // A template without groups has one variant, so a request for five ends after one attempt
    // instead of repeating the text.
    EXPECT_EQ(Run(InOrder(u"5"), u"plain text"), Texts({u"Plain text"}));
    EXPECT_EQ(job.Counters().Attempts, 1);

    reporter.Clear();
    EXPECT_TRUE(Run(InOrder(u""), u"{a|b}").empty()) << "an empty count box means 0";
    EXPECT_EQ(job.Counters().Attempts, 0);
}

TEST_F(RunFixture, EmptyVariantsAreAttemptsWithoutRows) {
    // The first choice is empty. It counts as an attempt but gives no row, so two attempts leave
    // one text.
    EXPECT_EQ(Run(InOrder(), u"{|xy}"), Texts({u"Xy"}));
    EXPECT_EQ(job.Counters().Attempts, 2);
}

TEST_F(RunFixture, LengthLimitsOnTheAutocorrectedText) {
    GenerationSettings settings = InOrder();
    // Both limits are inclusive: with 3 to 4 allowed, the three characters of "Eee" pass.
    settings.AllowedLength = true;
    settings.AllowedLengthFrom = u"3";
    settings.AllowedLengthTo = u"4";
    // "a  b" autocorrects to "A b" (3 characters); "cc  dd" to "Cc dd" (5).
    EXPECT_EQ(Run(settings, u"{a  b|cc  dd|eee}"), Texts({u"A b", u"Eee"}));

    reporter.Clear();
    settings.AllowedLengthFrom = u"100";
    settings.AllowedLengthTo = u"Unlimited";
    // A text that is too short still counts as an attempt, and is counted again under its reason
    // for rejection. All three one-letter variants fall below 100, so the run ends with no rows.
    EXPECT_TRUE(Run(settings, u"{a|b|c}").empty());
    EXPECT_EQ(job.Counters().Attempts, 3);
    EXPECT_EQ(job.Counters().OutsideLengthLimits, 3);
}

TEST_F(RunFixture, SkipSimilarKeepsOneOfEqualVariants) {
    GenerationSettings settings = InOrder();
    settings.SkipSimilarVersion = true;
    // The two choices are different variants with the same text. The second is counted as similar
    // and not as a length rejection, and the status line shows accepted against attempts, 1 / 2.
    EXPECT_EQ(Run(settings, u"{ab|ab}"), Texts({u"Ab"}));
    const JobCounters counters = job.Counters();
    EXPECT_EQ(counters.Similar, 1);
    EXPECT_EQ(counters.OutsideLengthLimits, 0);
    EXPECT_EQ(GeneratedStatusText(counters.Accepted, counters.Attempts, counters.SkipSimilar),
              u"Сгенерировано вариантов:   1 / 2");
}

TEST_F(RunFixture, SkipSimilarWithShingles) {
    GenerationSettings settings = InOrder();
    settings.SkipSimilarVersion = true;
    settings.DeletingSimilarVersionsOptions.RemoveOption = RemoveMethod::Shingles;
    settings.DeletingSimilarVersionsOptions.ShingleLength = 2;
    settings.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity = 50;
    // The second text shares most of its word pairs with the first.
    const std::vector<Text> texts =
        Run(settings, u"{утром кот ест рыбу и пьёт молоко|утром кот ест рыбу и пьёт воду|"
                      u"вечером собака грызёт кость}");
    // Seven words make six word pairs. The first two texts differ only in the last word, so five
    // of the six pairs agree, well above the allowed 50 percent. The third text shares no pair and
    // stays.
    EXPECT_EQ(texts, Texts({u"Утром кот ест рыбу и пьёт молоко", u"Вечером собака грызёт кость"}));
}

// With the filter on, a helper thread makes the variants and their shingle
// sets ahead of the decisions, and the decided variants go on to the links
// and rows on another thread. A long run in order must keep exactly the
// variants that the plain scan keeps when offered the same variants one by
// one, then linked one by one, for settings on both sides of many
// decisions, with and without a requested count that ends the run early,
// and with links that turn some kept texts away (those still count as
// seen by the filter).
TEST_F(RunFixture, FilteredRunsDecideAsThePlainScanOverLongRuns) {
    // Seven groups of three and two groups of two give 3^7 x 2^2 = 8748 variants.
    const char16_t* const templateText =
        u"{Сегодня|Завтра|Вчера} {мы|вы|они} {расскажем о|поговорим про|узнаем, как} "
        u"{выборе|покупке} {ноутбука|компьютера|планшета} {для работы.|и учёбы!|в дороге} "
        u"{Это|Такой выбор} {бывает|оказывается|всегда} {непросто|сложно|<b>интересно</b>}.";
    VariantGenerator generator;
    ASSERT_EQ(generator.Prepare(templateText).errorCode, 0);
    std::vector<Text> variants;
    // The index is a double; whole numbers of this size are held exactly, so adding 1 does not
    // drift. AllOff matches the job settings below, which turn autocorrection off, so both sides
    // start from the same texts.
    for (double i = 0; i < generator.VariantCount(); i += 1)
        variants.push_back(generator.GenerateByIndex(i, AutoCorrectionOptions::AllOff()));

    struct Setting {
        int shingleLength;
        int percent;
        const char16_t* count;
        bool links;
    };
    for (const Setting setting : {Setting{2, 20, u"Max", false}, Setting{2, 45, u"Max", false},
                                  Setting{3, 30, u"Max", false}, Setting{1, 60, u"Max", false},
                                  Setting{2, 45, u"40", false}, Setting{2, 45, u"Max", true},
                                  Setting{3, 30, u"40", true}}) {
        GenerationSettings settings = InOrder(setting.count);
        settings.EnableAutoCorrection = false;
        settings.SkipSimilarVersion = true;
        settings.DeletingSimilarVersionsOptions.RemoveOption = RemoveMethod::Shingles;
        settings.DeletingSimilarVersionsOptions.ShingleLength = setting.shingleLength;
        settings.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity = setting.percent;
        if (setting.links) {
            // Texts without a computer in them get no link and go.
            settings.InsertLinks = true;
            // One link is wanted, and the flag drops a text that can't take it. The anchors cover
            // two of the three devices, so variants with "планшета" are the ones turned away.
            settings.LinkGroups[0].ChooseMethod = 0;
            settings.LinkGroups[0].TotalLinks = 1;
            settings.LinkGroups[0].SkipTextsNotMatchedAllTotalLinksNumbers = 1;
            settings.LinkLines = {{u"http://pc.ru [ноутбука]", u"http://pc.ru [компьютера]"}};
        }

        // A new filter for each setting: it remembers the texts it has met, and those of an
        // earlier setting would distort the decisions.
        CLiteralSimilarTextsFilter literal(setting.shingleLength, setting.percent);
        const std::function<bool(Text&)> link =
            MakeGenerationJobParams(settings, templateText).LinkInsertion;
        std::vector<Text> expected;
        int64_t attempts = 0;
        int64_t similar = 0;
        int64_t withoutLinks = 0;
        // INT64_MAX stands for no limit, so the loop then goes through all variants.
        const int64_t wanted = setting.count == Text(u"Max") ? INT64_MAX : 40;
        for (const Text& text : variants) {
            // The loop counts as the job must: an attempt first, then the similarity decision, and
            // links only for texts the filter kept. Swapping the last two would change which texts
            // the filter remembers.
            ++attempts;
            if (!literal.IsUnique(text)) {
                ++similar;
                continue;
            }
            // Insertion changes the text in place, and the variants are needed unchanged for the
            // next setting.
            Text linked = text;
            if (setting.links && !link(linked)) {
                ++withoutLinks;
                continue;
            }
            expected.push_back(linked);
            // Only kept texts count towards the request, so the number of attempts stops at the
            // variant that gave the 40th row.
            if (static_cast<int64_t>(expected.size()) >= wanted)
                break;
        }
        reporter.Clear();
        const std::string name = std::to_string(setting.shingleLength) + " " +
                                 std::to_string(setting.percent) + (setting.links ? " links" : "");
        EXPECT_EQ(Run(settings, templateText), expected) << name;
        // Variants prepared ahead by the helper thread but never decided must not appear in this
        // count.
        EXPECT_EQ(job.Counters().Attempts, attempts) << name;
        EXPECT_EQ(job.Counters().Similar, similar) << name;
        EXPECT_EQ(job.Counters().WithoutAllLinks, withoutLinks) << name;
        // Guards against an empty comparison: the filter must have both kept and removed
        // something, and the check below asks the same of the links.
        EXPECT_GT(expected.size(), 1u);
        EXPECT_LT(expected.size(), variants.size());
        if (setting.links) {
            EXPECT_GT(withoutLinks, 0) << name;
        }
    }
}

TEST_F(RunFixture, LinksGoIntoMatchingWordsAndMarkersDisappear) {
    GenerationSettings settings = InOrder();
    settings.InsertLinks = true;
    settings.LinkGroups[0].ChooseMethod = 0;
    settings.LinkLines = {{u"http://tea.ru [чай]"}};
    // The marked word stays unlinked while its /! and !/ are removed. The second variant has no
    // free "чай" to link, yet it is kept, because the skip flag is not set here.
    EXPECT_EQ(Run(settings, u"Пью {чай|кофе}, /!чай!/ не линкуем."),
              Texts({u"Пью <a href=\"http://tea.ru\">чай</a>, чай не линкуем.",
                     u"Пью кофе, чай не линкуем."}));
}

TEST_F(RunFixture, LinksOffLeavesTextsWithoutLinks) {
    GenerationSettings settings = InOrder();
    settings.LinkLines = {{u"http://tea.ru [чай]"}};
    // Link lines alone do nothing until InsertLinks is set.
    EXPECT_EQ(Run(settings, u"Пью чай"), Texts({u"Пью чай"}));
}

TEST_F(RunFixture, AnUnparsableTemplateGivesNothing) {
    EXPECT_TRUE(Run(InOrder(), u"{a|b").empty());
    // The group is never closed, so there is no variant count and Total is -1. JobFinished must
    // still come once, so that whoever waits for the end is told.
    EXPECT_EQ(job.Counters().Total, -1);
    EXPECT_EQ(reporter.Finished(), 1);
}

TEST_F(RunFixture, HugeCountsShowAsMoreThanTenToTheTen) {
    Run(InOrder(u"1"), u"{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}"
                       u"{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}"
                       u"{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}{0|1|2|3|4|5|6|7|8|9}"
                       u"{0|1|2|3|4|5|6|7|8|9}{0|1}");
    // Ten groups of ten and one of two give 2 x 10^10, more than a 32-bit int can hold. The status
    // text then shows only "> 10^10". Asking for one variant keeps the run short.
    EXPECT_EQ(job.Counters().Total, 2e10);
    EXPECT_EQ(VariantCountStatusText(job.Counters().Total), u"Max возможных вариантов:   > 10^10");
}

TEST(GenerationRunThread, StopDuringALongRandomRunKeepsTheRows) {
    std::atomic<bool> running{false};
    CollectingReporter reporter;
    GenerationJob job(running, reporter, MakeVariantGeneratorSource());
    GenerationSettings settings = InOrder();
    settings.GenerationType = 1;
    // Six groups of ten make a million variants, enough for the stop to arrive in mid-run. A
    // failed start ends the test here rather than after a minute of waiting.
    ASSERT_TRUE(job.Start(MakeGenerationJobParams(
        settings, u"{a|b|c|d|e|f|g|h|i|j}{a|b|c|d|e|f|g|h|i|j}{a|b|c|d|e|f|g|h|i|j}"
                  u"{a|b|c|d|e|f|g|h|i|j}{a|b|c|d|e|f|g|h|i|j}{a|b|c|d|e|f|g|h|i|j}")));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits until some rows exist, so that there is something to keep; the deadline ends the loop
    // if the job never gets that far.
    while (job.Counters().Accepted < 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    job.Stop();
    // Stop only asks for the end. Rows and counters may be compared only after Join, when the
    // worker can add no more.
    job.Join();

    const std::vector<ResultRow> rows = reporter.Rows();
    EXPECT_GE(rows.size(), 100u);
    // Fewer than the million variants proves that the stop cut the run short.
    EXPECT_LT(rows.size(), 1000000u);
    // Rows accepted but not yet handed over when the stop came must still reach the reporter.
    EXPECT_EQ(int64_t(rows.size()), job.Counters().Accepted);
    std::set<Text> distinct;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Numbers follow the order of acceptance from 1 without gaps, whatever index was drawn.
        EXPECT_EQ(rows[i].Number, int(i + 1));
        distinct.insert(rows[i].Content);
    }
    EXPECT_EQ(distinct.size(), rows.size()) << "random indices must not repeat";
    EXPECT_EQ(reporter.Finished(), 1);
}

TEST_F(RunFixture, RowsTakenAsUtf8AreTheSameVariantsMadeOnTwoThreads) {
    // 1 000 variants: chunks of them are made on both threads.
    const char16_t* text = u"{а|б|в|г|д|е|ж|з|и|к}{1|2|3|4|5|6|7|8|9|0} , {x|y|z|q|w|e|r|t|u|i}.";
    for (const bool rules : {false, true}) {
        GenerationSettings reference = InOrder();
        reference.EnableAutoCorrection = rules;
        // Without this the second pass would return the first pass's 1000 rows as well.
        reporter.Clear();
        const std::vector<Text> all = Run(reference, text);
        ASSERT_EQ(all.size(), 1000u);
        const std::set<Text> variants(all.begin(), all.end());
        for (const bool random : {false, true}) {
            GenerationSettings settings = reference;
            settings.GenerationType = random ? 1 : 0;
            // 999 of 1000 is the hardest request below the total: near the end almost every index
            // has been used, so a repeated draw would be likely to show.
            settings.VersionCount = random ? u"999" : u"Max";
            std::atomic<bool> utf8Running{false};
            Utf8CollectingReporter utf8;
            GenerationJob utf8Job{utf8Running, utf8, MakeVariantGeneratorSource()};
            utf8Job.Run(MakeGenerationJobParams(settings, text));
            if (!random) {
                // Exact order is required, so chunks finished by either thread must be put back in
                // index order before they reach the sink.
                EXPECT_EQ(utf8.rows, all) << "rules " << rules;
                continue;
            }
            // Below the total: no variant twice, each one a variant.
            const std::set<Text> drawn(utf8.rows.begin(), utf8.rows.end());
            EXPECT_EQ(utf8.rows.size(), 999u) << "rules " << rules;
            EXPECT_EQ(drawn.size(), utf8.rows.size()) << "rules " << rules;
            // std::includes needs both ranges sorted, which the sets provide.
            EXPECT_TRUE(std::includes(variants.begin(), variants.end(), drawn.begin(), drawn.end()))
                << "rules " << rules;
        }
    }
}

} // namespace
