#pragma once
// Typographic clean-up of one generated variant: a fixed, ordered pipeline of
// eight switchable rules plus the HTML-tag exception. Never fails; callable
// from any thread.

#include "platform/text.h"
#include "postprocess/autocorrection_options.h"

void AutoCorrectText(const AutoCorrectionOptions& options, Text& text);
