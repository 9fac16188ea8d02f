#pragma once
// Small rewrites of whole template texts used before checking and parsing.

#include "platform/text.h"

namespace SyntaxStringGenerator {

// "{" + text + "}": the whole template becomes one root group.
Text WrapInBraces(TextView text);

// Rewrites every [<sep>a|b|c] permutation group into the per-item form
// [a<sep>|b<sep>|c]: the leading separator is moved behind every item that
// does not already end in a <...> of its own (the last item never gets one).
// Nested groups are rewritten too. Expects text whose brackets passed the
// syntax check; other text comes back rewritten as far as its pairs allow.
Text ExpandSeparators(TextView text);

} // namespace SyntaxStringGenerator
