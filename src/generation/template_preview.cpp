/*
 * Takes a template from its typed text to a count and one sample: check, optional replacement by a
 * table row, parsing, then drawing. Each stage works on what the previous one left in the preview,
 * and a stage that fails returns the preview as filled so far. Region markers stay in a drawn text
 * until the link inserter has seen it, and are removed before the text becomes the sample. Stop
 * requests are polled between stages and before each draw that tries links.
 */
#include "generation/template_preview.h"

#include "generation/status_texts.h"
#include "generation/variant_generator_source.h"
#include "links/link_groups.h"
#include "links/link_inserter.h"
#include "links/region_markers.h"

#include <algorithm>
#include <cmath>
#include <memory>

TemplatePreview ComputeTemplatePreview(TextView templateText, const GenerationSettings& settings,
                                       StopToken stop, const std::string& templateFolder,
                                       const VariableTable* columns) {
    TemplatePreview preview;
    preview.Check = CheckTemplate(templateText, UndefinedVariableAnswer::No, templateFolder);
    if (!preview.Check.Passed())
        return preview;
    // The row's cells in place of the variables they define; a cell whose
    // brackets do not pair leaves the row without variants.
    if (columns) {
        const PreprocessResult row = Preprocess(templateText, templateFolder, columns);
        if (!row.ok())
            return preview;
        // The row's text replaces the checked one, so the parsing below and the caller both see
        // the row's version.
        preview.Check.processedText = row.text;
    }
    if (stop.StopRequested()) {
        preview.Cancelled = true;
        return preview;
    }

    const std::unique_ptr<IVariantSource> source = MakeVariantGeneratorSource();
    const VariantSourcePrepared prepared = source->Prepare(preview.Check.processedText);
    // A parse error becomes -1, which the test below turns away together with a count of 0, so
    // nothing is drawn without a variant.
    preview.Count = prepared.ErrorCode == 0 ? prepared.Count : -1;
    if (preview.Count < 1 || stop.StopRequested()) {
        preview.Cancelled = stop.StopRequested();
        return preview;
    }

    const AutoCorrectionOptions rules =
        settings.EnableAutoCorrection ? settings.AutoCorrection : AutoCorrectionOptions::AllOff();
    if (!settings.InsertLinks) {
        preview.Sample = source->GenerateRandom(rules);
        RemoveRegionMarkers(preview.Sample);
        return preview;
    }

    LinkInserter inserter(BuildLinkGroups(settings.LinkGroups, settings.LinkLines));
    // Trying more draws than there are variants would gain nothing: a count of 3 gives 3 tries, a
    // count of 5000 gives 20.
    const double attempts = std::min<double>(kPreviewLinkAttempts, preview.Count);
    for (int i = 0; i < static_cast<int>(attempts); ++i) {
        // A stop after a failed try leaves that try's unlinked text in Sample and LinksRejected
        // set, next to Cancelled.
        if (stop.StopRequested()) {
            preview.Cancelled = true;
            return preview;
        }
        Text text = source->GenerateRandom(rules);
        // The inserter works on a copy, so the unlinked text is still there to show if the links
        // are refused.
        Text linked = text;
        if (inserter.InsertIntoText(linked)) {
            RemoveRegionMarkers(linked);
            preview.Sample = std::move(linked);
            // An earlier failed draw may have set this.
            preview.LinksRejected = false;
            return preview;
        }
        RemoveRegionMarkers(text);
        preview.Sample = std::move(text);
        preview.LinksRejected = true;
    }
    return preview;
}

// Unlike the status bar's count text, 0 is shown as "0" here; only a negative count gives an empty
// text.
Text PreviewCountText(double count) {
    if (count < 0)
        return {};
    if (count > kLargestShownCount)
        return u"> 10^10";
    return GroupDigits(static_cast<int64_t>(std::trunc(count)));
}
