// The generation loop with scripted variant sources: counters, targets,
// length limits, the filter and link steps, progress and the worker thread.

#include "generation/generation_job.h"
#include "generation/job_progress.h"
#include "generation/status_texts.h"

#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <sched.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

// Variants from a list: by index in order, and "at random" in the order of
// a given permutation. Above the list it repeats the last variant, which
// lets a source pretend to a huge count.
class ScriptedSource final : public IVariantSource {
public:
    // A count below -1, such as the default, means the size of the list. Anything else is reported
    // as given, so 1e12 lets two variants pass for a huge template.
    ScriptedSource(std::vector<Text> variants, double count = -2,
                   std::vector<size_t> randomOrder = {})
        : m_variants(std::move(variants)), m_count(count < -1 ? double(m_variants.size()) : count),
          m_randomOrder(std::move(randomOrder)) {}

    // Starts the random order again, so a second run on the same source draws the same variants.
    // m_made is not reset: stopAfter counts over the source's whole life.
    VariantSourcePrepared Prepare(TextView processedTemplate) override {
        prepared = Text(processedTemplate);
        m_drawn = 0;
        // A template that fails to parse has the count -1, which the job then shows as its Total.
        if (failParse)
            return {3, 2, -1};
        return {-1, 0, m_count};
    }
    Text GenerateByIndex(double index, const AutoCorrectionOptions& rules) override {
        ++byIndexCalls;
        lastRules = rules;
        return At(static_cast<size_t>(index));
    }
    Text GenerateRandom(const AutoCorrectionOptions& rules) override {
        ++randomCalls;
        lastRules = rules;
        const size_t n = m_drawn++;
        // Past the end of the given order, the number of the draw is itself the index. Without an
        // order, "random" draws therefore give variants 0, 1, 2 and so on, which a test can
        // predict.
        return At(n < m_randomOrder.size() ? m_randomOrder[n] : n);
    }
    double VariantCount() const override { return m_count; }

    // When set, the source clears this flag once it has made this many
    // variants: a Stop that lands at a known point.
    std::atomic<bool>* stopFlag = nullptr;
    int64_t stopAfter = 0;

    std::chrono::milliseconds delay{0}; // per variant, for the throttle
    bool failParse = false;
    Text prepared;
    int byIndexCalls = 0;
    int randomCalls = 0;
    AutoCorrectionOptions lastRules;

private:
    Text At(size_t i) {
        if (delay.count() > 0)
            std::this_thread::sleep_for(delay);
        // The flag falls while a variant is being made, and that variant is still returned. A run
        // stopped with stopAfter 10005 thus counts 10005 attempts.
        if (stopFlag && ++m_made >= stopAfter)
            stopFlag->store(false);
        // Indexes past the end give the last variant. The list must not be empty, since size() - 1
        // would wrap around to a huge index.
        return m_variants[std::min(i, m_variants.size() - 1)];
    }

    std::vector<Text> m_variants;
    double m_count;
    std::vector<size_t> m_randomOrder;
    size_t m_drawn = 0;
    int64_t m_made = 0;
};

// Records every call; safe to use from the worker thread.
class RecordingReporter final : public IJobReporter {
public:
    // Keeps a reference to the job's own flag, so that JobFinished can see its state at the moment
    // of the call.
    explicit RecordingReporter(std::atomic<bool>& running) : m_running(running) {}

    // Holds the job to its contract on every batch: not empty, at most 1000 rows, and none after
    // the end of the run was reported.
    void AppendRows(std::vector<ResultRow>&& batch) override {
        std::lock_guard lock(mutex);
        EXPECT_FALSE(batch.empty());
        EXPECT_LE(batch.size(), 1000u);
        EXPECT_FALSE(over) << "rows after the run was reported over";
        batches.push_back(batch.size());
        for (auto& row : batch)
            rows.push_back(std::move(row));
    }
    // The return value tells the job whether a bar is shown, and with it whether positions and
    // EndTask are wanted.
    bool BeginTask(int taskStringId, int64_t range) override {
        std::lock_guard lock(mutex);
        tasks.emplace_back(taskStringId, range);
        // Both calls take 0 for the calling thread on Linux. The job calls BeginTask from the
        // thread it works on, so these values are the worker's, not the test's.
        schedulingPolicy = sched_getscheduler(0);
        niceValue = getpriority(PRIO_PROCESS, 0);
        over = false;
        return showBar;
    }
    void SetProgressPosition(int64_t position) override {
        std::lock_guard lock(mutex);
        positions.push_back(position);
    }
    void EndTask() override {
        std::lock_guard lock(mutex);
        ++endTasks;
        over = true;
    }
    void RefreshStatus() override {
        std::lock_guard lock(mutex);
        ++refreshes;
    }
    void JobFinished() override {
        std::lock_guard lock(mutex);
        // The job must lower the flag before it reports its end; otherwise a listener that starts
        // the next task at once would be turned away.
        EXPECT_FALSE(m_running.load());
        ++finished;
        over = true;
    }

    // Copies the texts under the lock, so the caller can compare them without holding it.
    std::vector<Text> Texts() {
        std::lock_guard lock(mutex);
        std::vector<Text> texts;
        for (const auto& row : rows)
            texts.push_back(row.Content);
        return texts;
    }

    // Guards the fields below while a worker runs. Tests read them directly once Run or Join has
    // returned, when no other thread writes them.
    std::mutex mutex;
    bool showBar = true;
    std::vector<ResultRow> rows;
    std::vector<size_t> batches;
    std::vector<std::pair<int, int64_t>> tasks;
    std::vector<int64_t> positions;
    int endTasks = 0;
    int refreshes = 0;
    int finished = 0;
    int schedulingPolicy = -1; // of the thread that began the task
    int niceValue = 0;
    bool over = false; // EndTask or JobFinished came, and no task began since

private:
    std::atomic<bool>& m_running;
};

// Remembers every text it keeps and rejects exact repeats.
class ExactFilter final : public IFilteringStrategy {
public:
    // insert reports whether the text was new, so one call both asks and remembers: asking twice
    // about the same text gives true, then false.
    bool IsUnique(TextView text) override { return m_seen.insert(Text(text)).second; }

private:
    std::set<Text> m_seen;
};

// Parameters with just the template, count and order set; a test changes the one field it is
// about.
GenerationJobParams Params(int requested, bool random = false) {
    GenerationJobParams params;
    params.Template = u"{template}";
    params.RequestedCount = requested;
    params.Random = random;
    return params;
}

// Holds what a synchronous run needs. The reporter lives through the whole test, so a test that
// runs several jobs sees their rows pile up unless it clears them.
struct JobFixture : ::testing::Test {
    // Runs synchronously on this thread with the given source.
    void RunWith(std::vector<Text> variants, GenerationJobParams params, double count = -2) {
        auto owned = std::make_unique<ScriptedSource>(std::move(variants), count);
        // The plain pointer is taken before ownership moves into the job. It stays valid until the
        // next RunWith replaces the job and its source.
        source = owned.get();
        job = std::make_unique<GenerationJob>(running, reporter, std::move(owned));
        job->Run(std::move(params));
    }

    // The order of these members matters. The reporter and the job refer to the flag, and the job
    // to the reporter, so the job is declared last and destroyed first.
    std::atomic<bool> running{false};
    RecordingReporter reporter{running};
    ScriptedSource* source = nullptr;
    std::unique_ptr<GenerationJob> job;
};

std::vector<Text> Texts(std::initializer_list<const char16_t*> list) {
    return {list.begin(), list.end()};
}

TEST_F(JobFixture, InOrderGivesEveryVariantNumberedInOrder) {
    RunWith(Texts({u"one", u"two", u"three"}), Params(kUnlimitedNumber));
    EXPECT_EQ(source->prepared, u"{template}");
    EXPECT_EQ(source->byIndexCalls, 3);
    EXPECT_EQ(source->randomCalls, 0);
    ASSERT_EQ(reporter.rows.size(), 3u);
    // A row holds its number, counted from 1, the length of its text and the text: "one" has 3
    // characters, "three" has 5.
    EXPECT_EQ(reporter.rows[0], (ResultRow{1, 3, u"one"}));
    EXPECT_EQ(reporter.rows[1], (ResultRow{2, 3, u"two"}));
    EXPECT_EQ(reporter.rows[2], (ResultRow{3, 5, u"three"}));

    const JobCounters counters = job->Counters();
    EXPECT_EQ(counters.Attempts, 3);
    EXPECT_EQ(counters.Accepted, 3);
    EXPECT_EQ(counters.Total, 3);
    ASSERT_EQ(reporter.tasks.size(), 1u);
    EXPECT_EQ(reporter.tasks[0], (std::pair<int, int64_t>{364, 3}));
    EXPECT_EQ(reporter.endTasks, 1);
    EXPECT_EQ(reporter.finished, 1);
    EXPECT_FALSE(running.load());
}

// No random order is scripted, so the two draws give variants 0 and 1.
TEST_F(JobFixture, RandomTypeDrawsFromTheSource) {
    RunWith(Texts({u"a", u"b", u"c"}), Params(2, true));
    EXPECT_EQ(source->randomCalls, 2);
    EXPECT_EQ(source->byIndexCalls, 0);
    EXPECT_EQ(reporter.Texts(), Texts({u"a", u"b"}));
}

// The switch wins over the rules: when it is off, the source gets a set with nothing on, whatever
// the parameters hold. When it is on, the rules arrive unchanged.
TEST_F(JobFixture, AutocorrectionOffPassesNoRules) {
    GenerationJobParams params = Params(1);
    params.AutoCorrection = false;
    RunWith(Texts({u"a"}), std::move(params));
    EXPECT_FALSE(source->lastRules.AnyOn());

    params = Params(1);
    params.AutoCorrectionRules.RemoveExtraSpaces = false;
    RunWith(Texts({u"a"}), std::move(params));
    AutoCorrectionOptions expected;
    expected.RemoveExtraSpaces = false;
    EXPECT_EQ(source->lastRules, expected);
}

// The variants are all the same text, yet each becomes a row, because the filter is off. With 2
// requested of 6 the run stops after 2 attempts; with 5 requested of 1 it stops after 1.
TEST_F(JobFixture, TargetIsTheSmallerOfRequestedAndCount) {
    const struct {
        int requested;
        size_t variants;
        int64_t attempts;
        int64_t range;
    } cases[] = {
        {2, 6, 2, 2},
        {kUnlimitedNumber, 6, 6, 6}, // "Max" stops after every variant was tried
        {0, 6, 0, 0},                // a count of 0 produces nothing
        {5, 1, 1, 1},                // a template without groups gives one result
    };
    for (const auto& c : cases) {
        // The reporter outlives each run, so the rows and tasks of the case before must go first.
        reporter.rows.clear();
        reporter.tasks.clear();
        RunWith(std::vector<Text>(c.variants, u"x"), Params(c.requested));
        EXPECT_EQ(job->Counters().Attempts, c.attempts) << c.requested;
        EXPECT_EQ(reporter.rows.size(), size_t(c.attempts));
        ASSERT_EQ(reporter.tasks.size(), 1u);
        EXPECT_EQ(reporter.tasks[0].second, c.range);
    }
}

// Row numbers follow the accepted texts, not the attempts: "x" is the second variant tried but
// gets number 1.
TEST_F(JobFixture, EmptyVariantsCountAsAttemptsButNeverBecomeRows) {
    RunWith(Texts({u"", u"x", u""}), Params(kUnlimitedNumber));
    EXPECT_EQ(reporter.Texts(), Texts({u"x"}));
    EXPECT_EQ(job->Counters().Attempts, 3);
    EXPECT_EQ(job->Counters().Accepted, 1);
    EXPECT_EQ(reporter.rows[0].Number, 1);
}

// With limits of 2 to 3, "a" and "dddd" fall out. "bb" passes with length 2, although the finished
// row is 9 characters long; measured after the links, it would be refused.
TEST_F(JobFixture, LengthLimitsJudgeTheTextBeforeLinks) {
    GenerationJobParams params = Params(kUnlimitedNumber);
    params.Limits = {true, 2, 3};
    params.InsertLinks = true;
    params.LinkInsertion = [](Text& text) {
        text = u"<a>" + text + u"</a>";
        return true;
    };
    RunWith(Texts({u"a", u"bb", u"ccc", u"dddd", u"\r\n"}), std::move(params));
    ASSERT_EQ(reporter.rows.size(), 3u);
    EXPECT_EQ(reporter.rows[0], (ResultRow{1, 9, u"<a>bb</a>"}));
    EXPECT_EQ(reporter.rows[1], (ResultRow{2, 10, u"<a>ccc</a>"}));
    EXPECT_EQ(reporter.rows[2].Content, u"<a>\r\n</a>"); // a line break is two characters
}

// An unlimited request must not search on forever: each of the 4 variants is tried once, and then
// the run ends normally.
TEST_F(JobFixture, LimitsThatNoVariantMeetsEndAfterEveryAttempt) {
    GenerationJobParams params = Params(kUnlimitedNumber);
    params.Limits = {true, 10, kUnlimitedNumber};
    RunWith(Texts({u"a", u"b", u"c", u"d"}), std::move(params));
    EXPECT_TRUE(reporter.rows.empty());
    EXPECT_EQ(job->Counters().Attempts, 4);
    EXPECT_EQ(reporter.finished, 1);
}

// Limits from 10 to 0 would let nothing through if they were applied, so both rows prove that the
// switch is obeyed.
TEST_F(JobFixture, DisabledLimitsKeepEveryLength) {
    GenerationJobParams params = Params(kUnlimitedNumber);
    params.Limits = {false, 10, 0};
    RunWith(Texts({u"a", u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"}), std::move(params));
    EXPECT_EQ(reporter.rows.size(), 2u);
}

// The second "a" is refused but still counted, so the status reads accepted / attempts, here 1 /
// 2.
TEST_F(JobFixture, SkipSimilarDiscardsRepeatsAndTheStatusShowsAttempts) {
    GenerationJobParams params = Params(kUnlimitedNumber);
    params.SkipSimilar = true;
    params.Filter = std::make_unique<ExactFilter>();
    RunWith(Texts({u"a", u"a"}), std::move(params));
    EXPECT_EQ(reporter.Texts(), Texts({u"a"}));
    const JobCounters counters = job->Counters();
    EXPECT_TRUE(counters.SkipSimilar);
    EXPECT_EQ(GeneratedStatusText(counters.Accepted, counters.Attempts, counters.SkipSimilar),
              u"Сгенерировано вариантов:   1 / 2");
}

// The target of 2 counts accepted texts. The first "a" is kept, two repeats are refused, and "b"
// completes the target on attempt 4, so "c" is not tried.
TEST_F(JobFixture, DiscardedVariantsDoNotCountTowardsTheTarget) {
    GenerationJobParams params = Params(2);
    params.SkipSimilar = true;
    params.Filter = std::make_unique<ExactFilter>();
    RunWith(Texts({u"a", u"a", u"a", u"b", u"c"}), std::move(params));
    EXPECT_EQ(reporter.Texts(), Texts({u"a", u"b"}));
    EXPECT_EQ(job->Counters().Attempts, 4);
}

// The filter would refuse the second "a"; two rows show that having a filter is not enough without
// the switch.
TEST_F(JobFixture, TheFilterIsNotConsultedWhenSkipSimilarIsOff) {
    GenerationJobParams params = Params(kUnlimitedNumber);
    params.Filter = std::make_unique<ExactFilter>();
    RunWith(Texts({u"a", u"a"}), std::move(params));
    EXPECT_EQ(reporter.rows.size(), 2u);
}

// The inserter adds a marker of its own, and that marker must be gone from the row too, so markers
// have to be dropped after the links. The length is that of the final text: "b tail" has 6
// characters. The rejected "x" is counted as an attempt and in WithoutAllLinks, but takes no row
// number.
TEST_F(JobFixture, LinkInsertionCanRejectAndMarkersGoAfterIt) {
    GenerationJobParams params = Params(kUnlimitedNumber);
    params.InsertLinks = true;
    params.LinkInsertion = [](Text& text) {
        if (text.find(u'x') != Text::npos)
            return false;
        text += u" /!tail!/";
        return true;
    };
    RunWith(Texts({u"/!a!/", u"x", u"b"}), std::move(params));
    EXPECT_EQ(reporter.Texts(), Texts({u"a tail", u"b tail"}));
    EXPECT_EQ(reporter.rows[1], (ResultRow{2, 6, u"b tail"}));
    EXPECT_EQ(job->Counters().Attempts, 3);
    EXPECT_EQ(job->Counters().WithoutAllLinks, 1);
}

TEST_F(JobFixture, LinksOffLeavesTextsAloneButStillDropsMarkers) {
    GenerationJobParams params = Params(kUnlimitedNumber);
    // This inserter would reject every text, so the row below shows that it isn't called while
    // InsertLinks is off.
    params.LinkInsertion = [](Text&) { return false; };
    RunWith(Texts({u"a/!b!/c"}), std::move(params));
    EXPECT_EQ(reporter.Texts(), Texts({u"abc"}));
}

// No task begins, so there is none to end, but JobFinished still comes once and the flag is
// lowered. A Total of -1 appears in the status as a blank.
TEST_F(JobFixture, AnUnparsableTemplateEndsQuietlyWithNothing) {
    // Built by hand rather than through RunWith, because the source has to be changed before the
    // job takes it.
    auto owned = std::make_unique<ScriptedSource>(Texts({u"a"}));
    owned->failParse = true;
    job = std::make_unique<GenerationJob>(running, reporter, std::move(owned));
    job->Run(Params(kUnlimitedNumber));
    EXPECT_TRUE(reporter.rows.empty());
    EXPECT_TRUE(reporter.tasks.empty());
    EXPECT_EQ(reporter.endTasks, 0);
    EXPECT_EQ(reporter.finished, 1);
    EXPECT_EQ(job->Counters().Total, -1);
    EXPECT_EQ(VariantCountStatusText(job->Counters().Total), u"Max возможных вариантов:   ");
    EXPECT_FALSE(running.load());
}

// When BeginTask returns false, the job leaves out the positions and EndTask; the rows arrive all
// the same.
TEST_F(JobFixture, WithoutABarNoPositionsAndNoEndTask) {
    reporter.showBar = false;
    RunWith(Texts({u"a", u"b"}), Params(kUnlimitedNumber));
    EXPECT_EQ(reporter.rows.size(), 2u);
    EXPECT_TRUE(reporter.positions.empty());
    EXPECT_EQ(reporter.endTasks, 0);
}

TEST_F(JobFixture, RowsArriveInBoundedBatchesWithoutGaps) {
    std::vector<Text> variants;
    for (int i = 0; i < 2500; ++i)
        variants.push_back(AsciiToText(std::to_string(i)));
    // The list is passed as a copy, so it is still there to compare the rows with.
    RunWith(variants, Params(kUnlimitedNumber));
    ASSERT_EQ(reporter.rows.size(), 2500u);
    // 2500 rows at no more than 1000 a batch need at least three batches; AppendRows checks the
    // upper bound itself.
    EXPECT_GE(reporter.batches.size(), 3u);
    for (size_t i = 0; i < reporter.rows.size(); ++i) {
        EXPECT_EQ(reporter.rows[i].Number, int(i + 1));
        EXPECT_EQ(reporter.rows[i].Content, variants[i]);
    }
}

// After the second "a" is refused, the estimate of attempts needed would be 4 + 1 = 5. Uncapped,
// the last position would be 4 * 4 / 5 = 3 and the bar would stop short; capped at the total of 4,
// it reaches 4.
TEST_F(JobFixture, ProgressReachesTheTargetAndReportsOnlyChanges) {
    GenerationJobParams params = Params(kUnlimitedNumber);
    params.SkipSimilar = true;
    params.Filter = std::make_unique<ExactFilter>();
    RunWith(Texts({u"a", u"a", u"b", u"c"}), std::move(params));
    // target 4, total 4: the estimate never exceeds what the template has.
    EXPECT_EQ(reporter.positions, (std::vector<int64_t>{1, 2, 3, 4}));
}

// The position is target * attempts / expected attempts, rounded down. The expected attempts are
// the target plus the discarded variants, but no more than the total. For 5 attempts with 1
// accepted, that is 50 / 14 = 3. From a target of 21474837 on, the position is instead the
// remainder after division by 10000, so 25000 gives 5000.
TEST(ProgressPosition, FollowsTheEstimateAndFoldsLargeTargets) {
    const struct {
        int64_t attempts, accepted, target;
        double total;
        int64_t position;
    } cases[] = {
        {1, 1, 10, 10, 1},
        {5, 5, 10, 10, 5},
        {5, 1, 10, 100, 3},  // 10 * 5 / (10 + 4)
        {10, 2, 10, 1e9, 5}, // 10 * 10 / 18
        {10, 2, 10, 12, 8},  // the estimate is capped by the total: 10 * 10 / 12
        {0, 0, 0, 5, 0},     // nothing to do
        {21474836, 21474836, 21474836, 1e12, 21474836}, // the largest unfolded target
        {9999, 9999, 21474837, 1e12, 9999},             // folded from here on
        {10000, 10000, 21474837, 1e12, 0},
        {10001, 10001, 21474837, 1e12, 1},
        {25000, 25000, kUnlimitedNumber, 1e12, 5000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressPosition(c.attempts, c.accepted, c.target, c.total), c.position)
            << c.attempts << " " << c.accepted << " " << c.target;
}

TEST(ProgressBarRange, FoldsFrom21474837) {
    EXPECT_EQ(ProgressBarRange(0), 0);
    EXPECT_EQ(ProgressBarRange(21474836), 21474836);
    EXPECT_EQ(ProgressBarRange(21474837), 10000);
    EXPECT_EQ(ProgressBarRange(kUnlimitedNumber), 10000);
}

// The job passes the true target of 30000000 to BeginTask, and ProgressBarRange folds it. Each
// attempt moves the position, so there is one report per attempt: number 9999 gives 9999, number
// 10000 gives 0 and the last, 10005, gives 5.
TEST_F(JobFixture, LargeTargetsCycleTheBarOverTenThousand) {
    auto owned = std::make_unique<ScriptedSource>(Texts({u"a", u"b"}), 3e7);
    // The source clears the very flag the job runs under, which stops the run at an exact attempt
    // without a second thread.
    owned->stopFlag = &running;
    owned->stopAfter = 10005;
    job = std::make_unique<GenerationJob>(running, reporter, std::move(owned));
    job->Run(Params(kUnlimitedNumber));

    EXPECT_EQ(reporter.tasks[0].second, 30000000);
    EXPECT_EQ(ProgressBarRange(reporter.tasks[0].second), 10000);
    EXPECT_EQ(job->Counters().Attempts, 10005);
    ASSERT_EQ(reporter.positions.size(), 10005u);
    EXPECT_EQ(reporter.positions[9998], 9999);
    EXPECT_EQ(reporter.positions[9999], 0);
    EXPECT_EQ(reporter.positions.back(), 5);
}

// Stop from the user-interface side while the worker runs: the rows made so
// far stay, numbered without gaps, and the run reports its end once.
TEST(GenerationJobThread, StopFromAnotherThreadKeepsTheRowsSoFar) {
    std::atomic<bool> running{false};
    RecordingReporter reporter(running);
    GenerationJob job(running, reporter,
                      std::make_unique<ScriptedSource>(Texts({u"a", u"b"}), 1e12));

    // The first Start raises the shared flag, and the second is refused because it finds the flag
    // up.
    ASSERT_TRUE(job.Start(Params(kUnlimitedNumber, true)));
    EXPECT_FALSE(job.Start(Params(1))) << "a second job must not start while one runs";

    // The deadline keeps a worker that makes no progress from hanging the test; the check for 200
    // accepted rows then fails instead.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (job.Counters().Accepted < 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stop is a request and Join waits for the worker to end. The counters and rows are final only
    // after Join.
    job.Stop();
    job.Join();

    EXPECT_FALSE(running.load());
    EXPECT_FALSE(job.IsActive());
    const JobCounters counters = job.Counters();
    EXPECT_GE(counters.Accepted, 200);
    std::lock_guard lock(reporter.mutex);
    // Rows still waiting for a batch when the stop came must have been handed over, or there would
    // be fewer rows than accepted texts.
    ASSERT_EQ(int64_t(reporter.rows.size()), counters.Accepted);
    for (size_t i = 0; i < reporter.rows.size(); ++i)
        ASSERT_EQ(reporter.rows[i].Number, int(i + 1));
    EXPECT_EQ(reporter.finished, 1);
    EXPECT_EQ(reporter.endTasks, 1);
}

// One job and one source serve both runs. The second starts again at the first variant and counts
// from zero: the reporter holds three rows in total, while Accepted is 1.
TEST(GenerationJobThread, RunsAgainAfterTheWorkerEnded) {
    std::atomic<bool> running{false};
    RecordingReporter reporter(running);
    GenerationJob job(running, reporter, std::make_unique<ScriptedSource>(Texts({u"a", u"b"})));
    ASSERT_TRUE(job.Start(Params(kUnlimitedNumber)));
    job.Join();
    ASSERT_TRUE(job.Start(Params(1)));
    job.Join();
    EXPECT_EQ(reporter.Texts(), Texts({u"a", u"b", u"a"}));
    EXPECT_EQ(reporter.finished, 2);
    EXPECT_EQ(job.Counters().Accepted, 1);
}

// Start and Run both refuse, and the flag must stay up afterwards: it belongs to the other task,
// and lowering it would stop that one.
TEST(GenerationJobThread, DoesNotStartWhileAnotherTaskHoldsTheFlag) {
    std::atomic<bool> running{true}; // e.g. a shuffle is running
    RecordingReporter reporter(running);
    GenerationJob job(running, reporter, std::make_unique<ScriptedSource>(Texts({u"a"})));
    EXPECT_FALSE(job.Start(Params(1)));
    EXPECT_FALSE(job.Run(Params(1)));
    EXPECT_FALSE(job.IsActive());
    EXPECT_TRUE(running.load());
    EXPECT_TRUE(reporter.rows.empty());
}

TEST(GenerationJobThread, TheWindowsWorkerRunsAtNice19AndTheCommandLineKeepsItsPriority) {
    // The caller's values are measured, not assumed, because the tests may themselves be run under
    // another nice value or policy.
    const int callerNice = getpriority(PRIO_PROCESS, 0);
    const int callerPolicy = sched_getscheduler(0);
    struct Case {
        WorkerPriority priority;
        int expectedNice;
    };
    // Lowest must bring the worker to nice 19; Unchanged must leave it at the nice value it
    // inherits from the thread that starts it.
    for (const Case c :
         {Case{WorkerPriority::Lowest, 19}, Case{WorkerPriority::Unchanged, callerNice}}) {
        std::atomic<bool> running{false};
        RecordingReporter reporter(running);
        GenerationJob job(running, reporter, std::make_unique<ScriptedSource>(Texts({u"a"})),
                          c.priority);
        ASSERT_TRUE(job.Start(Params(1)));
        job.Join();
        // A normal policy: SCHED_IDLE would starve the worker on a busy machine.
        EXPECT_EQ(reporter.schedulingPolicy, callerPolicy);
        EXPECT_EQ(reporter.niceValue, c.expectedNice);
    }
    // On Linux the nice value belongs to a thread, so lowering the worker's must leave this one's
    // as it was.
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), callerNice) << "the calling thread keeps its priority";
    EXPECT_EQ(sched_getscheduler(0), callerPolicy);
}

// Six variants at 45 ms each take at least 270 ms, long enough to pass the 100 ms mark twice. Rows
// and refreshes must therefore come during the run and not just at its end.
TEST_F(JobFixture, SlowRunsHandRowsAndRefreshesOverEveryTenthOfASecond) {
    auto owned = std::make_unique<ScriptedSource>(Texts({u"a", u"b", u"c", u"d", u"e", u"f"}));
    owned->delay = std::chrono::milliseconds(45);
    job = std::make_unique<GenerationJob>(running, reporter, std::move(owned));
    const auto start = std::chrono::steady_clock::now();
    job->Run(Params(kUnlimitedNumber));
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    EXPECT_EQ(reporter.rows.size(), 6u);
    EXPECT_GE(reporter.batches.size(), 2u) << "rows must not wait for the end of a slow run";
    EXPECT_GE(reporter.refreshes, 2);
    // The bound is worked out from the measured time, since a busy machine may take longer: 270 ms
    // allows 270 / 100 + 1 = 3 refreshes.
    EXPECT_LE(reporter.refreshes, elapsedMs / 100 + 1) << "one refresh per 100 ms, plus the last";
}

} // namespace
