#pragma once
// Comments "/#" ... "#/" of a template.

#include "platform/text.h"
#include "template/check_result.h"

// Validates the comment markers of `text` and, when they are in order,
// overwrites every comment (markers included) with kCommentPlaceholder, so
// the positions of everything else stay valid. Comments do not nest. Faults:
// 120 at a "#/" that closes no comment, 121 two characters after a "/#" that
// is never closed. On a fault the text is left unchanged.
CheckResult BlankComments(Text& text);
