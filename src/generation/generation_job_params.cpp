#include "generation/generation_job_params.h"

#include "links/link_groups.h"
#include "links/link_inserter.h"
#include "postprocess/make_filter.h"

#include <memory>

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
        params.Filter = MakeFilter(settings.RemoveOption, settings.ShingleLength,
                                   settings.AllowedPercentOfSimilarity);
    if (params.InsertLinks) {
        auto inserter = std::make_shared<LinkInserter>(
            BuildLinkGroups(settings.LinkGroups, settings.LinkLines));
        params.LinkInsertion = [inserter](Text& text) { return inserter->InsertIntoText(text); };
    }
    return params;
}
