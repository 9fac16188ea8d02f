#include "generation/generation_job_params.h"

#include "links/link_groups.h"
#include "links/link_inserter.h"
#include "postprocess/make_filter.h"

#include <memory>
#include <mutex>
#include <optional>

namespace {

// The link groups are built when the first text needs them, on the worker
// thread that runs the job: a few hundred thousand link lines take a good
// part of a second, which the window should not spend before the run
// starts. The job drops the inserter at its end, on the same thread.
class DeferredLinkInserter {
public:
    DeferredLinkInserter(std::vector<LinkGroupOptions> options,
                         std::vector<std::vector<Text>> lines)
        : m_options(std::move(options)), m_lines(std::move(lines)) {}

    bool InsertIntoText(Text& text) {
        std::call_once(m_built, [this] {
            m_inserter.emplace(BuildLinkGroups(m_options, m_lines));
            m_options.clear();
            m_lines.clear();
        });
        return m_inserter->InsertIntoText(text);
    }

private:
    std::vector<LinkGroupOptions> m_options;
    std::vector<std::vector<Text>> m_lines;
    std::once_flag m_built;
    std::optional<LinkInserter> m_inserter;
};

} // namespace

GenerationJobParams MakeGenerationJobParams(const GenerationSettings& settings,
                                            Text processedTemplate) {
    GenerationJobParams params;
    params.Template = std::move(processedTemplate);
    params.RequestedCount = RequestedCount(settings);
    params.Random = settings.GenerationType == 1;
    params.AutoCorrection = settings.EnableAutoCorrection;
    params.AutoCorrectionRules = settings.AutoCorrection;
    params.SkipSimilar = settings.SkipSimilarVersion;
    params.InsertLinks = settings.InsertLinks;
    params.Limits = LengthLimits(settings);

    if (params.SkipSimilar)
        params.Filter = MakeFilter(settings.DeletingSimilarVersionsOptions);
    if (params.InsertLinks) {
        auto inserter =
            std::make_shared<DeferredLinkInserter>(settings.LinkGroups, settings.LinkLines);
        params.LinkInsertion = [inserter](Text& text) { return inserter->InsertIntoText(text); };
    }
    return params;
}
