#pragma once
// The live preview of the template page: the checker's verdict on the
// template, its variant count and one variant drawn at random, autocorrected
// and given links as a run with the same settings would. Computed on a worker
// thread; a pure function apart from reading included files.

#include "platform/task.h"
#include "platform/text.h"
#include "records/generation_settings.h"
#include "template/check_template.h"
#include "template/preprocessor.h"

struct TemplatePreview {
    // The check as "Проверить синтаксис" makes it (an undefined variable
    // is accepted, as after answering "No"). The rest is filled only when
    // it passed.
    TemplateCheck Check;
    double Count = -1; // variant count; -1 when there is none
    Text Sample;       // one variant; empty when the template gives none
    // Link insertion is on and rejected every draw tried: Sample is then the
    // last draw without links.
    bool LinksRejected = false;
    // The computation was given up because a stop was requested.
    bool Cancelled = false;
};

// How many draws the preview tries before it gives up on finding one that
// the links accept.
constexpr int kPreviewLinkAttempts = 20;

// Checks the template as typed (any line breaks) and, when it passes, counts
// and draws a sample. `stop` is looked at between the steps. Relative
// include names are looked up in `templateFolder` first (see Preprocess).
// With `columns` (a data table's first row, see Preprocess) the count and the
// sample are those of that row.
TemplatePreview ComputeTemplatePreview(TextView templateText, const GenerationSettings& settings,
                                       StopToken stop, const std::string& templateFolder = {},
                                       const VariableTable* columns = nullptr);

// The variant count as the preview shows it: the grouped whole number, or
// "> 10^10" above that; empty for a negative count.
Text PreviewCountText(double count);
