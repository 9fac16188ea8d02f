#pragma once
// The bracket rules of the template language: names the first fault of a
// template and its position. Pure functions, callable from any thread.
//
// Codes: 1 stray "}" at the top level, 2 stray "]" at the top level or
// directly inside [...], 3 unclosed "{", 4 unclosed "[", 5 stray "}" directly
// inside [...], 6 stray "]" directly inside {...}, 7 faulty <...> separator
// of a [...] group. Positions are indexes into the template wrapped in
// braces, that is the 0-based template index plus one.

#include "platform/text.h"
#include "template/check_result.h"

// Checks a whole template (it is wrapped in braces first).
CheckResult CheckBrackets(TextView text);

// Checks the inside of the group whose brackets stand at `open` and `close`
// of an already wrapped text. A result may carry a position with code 0 when
// a stray "}" closes a nested {...} group early; callers treat any position
// as a fault.
CheckResult CheckGroup(TextView text, int open, int close);

// Checks the <...> separators of the [...] group at open ... close. Returns
// code 0, or code 7 with the fault position relative to `open`.
CheckResult CheckSeparators(TextView text, int open, int close);
