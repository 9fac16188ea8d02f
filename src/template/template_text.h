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
// Separators nested in separators multiply; a result longer than
// kMaxExpandedLength is not built and an empty text comes back (the input,
// being wrapped in braces, is never empty itself).
Text ExpandSeparators(TextView text);

// The longest rewritten text ExpandSeparators builds (UTF-16 units).
constexpr size_t kMaxExpandedLength = size_t{1} << 25;

} // namespace SyntaxStringGenerator
