#pragma once
// The snapshot a run takes when Generate starts: the numbers converted from
// the settings' text fields, the four switches, a fresh filter and the link
// inserter built from the project's link groups.

#include "generation/generation_job.h"
#include "generation/generation_settings.h"
#include "platform/text.h"

// processedTemplate is the preprocessor's output for the template. The link
// inserter is built from settings.LinkGroups and settings.LinkLines when
// InsertLinks is on (it then lives as long as the returned parameters).
GenerationJobParams MakeGenerationJobParams(const GenerationSettings& settings,
                                            Text processedTemplate);
