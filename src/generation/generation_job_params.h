#pragma once
// The snapshot a run takes when Generate starts: the numbers converted from
// the settings' text fields, the four switches, a fresh filter and the link
// inserter built from the project's link groups.

#include "generation/generation_job.h"
#include "platform/text.h"
#include "records/generation_settings.h"

// processedTemplate is the preprocessor's output for the template. When
// InsertLinks is on, the link inserter takes a copy of settings.LinkGroups
// and settings.LinkLines and builds its groups on the first text it is given
// (on the job's thread); it lives as long as the returned parameters.
GenerationJobParams MakeGenerationJobParams(const GenerationSettings& settings,
                                            Text processedTemplate);
