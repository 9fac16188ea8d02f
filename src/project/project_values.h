#pragma once
// How option values are written into project files and read back. Reading
// is deliberately forgiving and case-sensitive: a switch is off only for the
// exact text "0", a choice is its first meaning only for its exact word, and
// a number is the leading decimal integer of the text.

#include "platform/text.h"
#include "postprocess/similarity_options.h"

#include <cstdint>

Text SwitchText(bool on);
bool ReadSwitch(TextView text);

// GenerationType: "random" for 1, "series" for anything else.
Text GenerationTypeText(int type);
int ReadGenerationType(TextView text);

// ChooseMethod of a link group: "random" for 1, "order" for anything else.
Text ChooseMethodText(int method);
int ReadChooseMethod(TextView text);

// RemoveOption: "exact" for exact matches, "shingles" for anything else.
Text RemoveOptionText(RemoveMethod method);
RemoveMethod ReadRemoveOption(TextView text);

Text IntegerText(int32_t value);

// The leading decimal integer of the text: optional leading white space, an
// optional sign, then digits; what follows is ignored. No digits give 0;
// values beyond the 32-bit range saturate.
int32_t ReadLeadingInteger(TextView text);
