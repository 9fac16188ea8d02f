#pragma once
// Bracket matching on template texts, shared by the syntax checker, the
// generator, autocorrection, link insertion and the template editor.
// Positions are 0-based indexes into the text; -1 means "none".

#include "platform/text.h"

// The partner of the bracket at `pos`, searched within [low, high]:
// "{"/"}" and "["/"]" match their own kind only; "<"/">" follow the angle
// rule (complete {...} and [...] groups are jumped over, a "}" forwards or a
// "{" backwards ends the search). Any other character gives -1.
int FindMatchingBracket(TextView text, int low, int high, int pos);

// The first "|" in from+1 ... to-1 that is not inside a {...} or [...] group
// starting in that range; -1 when there is none or such a group is unmatched.
int FindTopLevelBar(TextView text, int from, int to);
