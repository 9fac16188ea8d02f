#pragma once
// Deliberately plain versions of autocorrection and of the protected
// positions, written as the rules read: edits are made in place one at a
// time, the protection marks are recomputed from scratch after every edit,
// and every ">" is matched by its own backward bracket search. Slow, but
// easy to check by eye; the fast versions must give the same answers.

#include "platform/text.h"
#include "postprocess/autocorrection_options.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> ReferenceProtectedPositions(TextView text);
void ReferenceAutoCorrectText(const AutoCorrectionOptions& options, Text& text);
