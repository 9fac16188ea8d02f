#pragma once
// White space as link lines and link insertion understand it: the ASCII
// blanks (space, tab, CR, LF, VT, FF) and the Unicode space characters, the
// no-break space included.

#include "platform/text.h"

bool IsLinkWhiteSpace(char16_t ch);

// The view without white space at both ends / at the end only.
TextView TrimLinkWhiteSpace(TextView text);
TextView TrimTrailingLinkWhiteSpace(TextView text);
