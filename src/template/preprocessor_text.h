#pragma once
// Text rules shared by the steps of the template preprocessor: line-break
// conversion, blank skipping, the line-start test and plain replacement.
// Positions are 0-based UTF-16 indexes; -1 means "none". While a template is
// preprocessed, a line break is one CR.

#include "platform/text.h"

// Comments are overwritten with this character so that the positions of
// everything else stay valid while directives are examined.
constexpr char16_t kCommentPlaceholder = u'\x0001';

// The longest text the preprocessor builds (in UTF-16 units). Includes,
// variables and constant sets multiply a template; past this size the result
// could not be generated from anyway, so it is reported as a fault.
constexpr size_t kMaxProcessedLength = size_t{1} << 24;

// The most characters that included files may bring into one template: the
// distinct files read together, and the text they expand into. The message of
// code 122 states it ("16 777 216").
constexpr size_t kMaxIncludedLength = kMaxProcessedLength;

// Turns every lone LF into CR LF. A line break in memory is CR LF, but files
// written on this system end their lines with LF alone; every template and
// included file is read through this, so LF, CR LF and a lone CR (which the
// preprocessor reads as a line break too) all work alike.
Text WithCrLfLineBreaks(TextView text);

// Turns every CR LF pair into a single CR.
Text CollapseLineBreaks(TextView text);

// Turns every CR into CR LF.
Text ExpandLineBreaks(TextView text);

// Skips spaces and tabs from `from`; -1 at the end of the text or when the
// first other character is a CR, else that character's position.
int SkipBlanks(TextView text, int from);

// True when only white space stands between the start of pos's line (or of
// the text) and pos. A comment placeholder is not white space, so a
// directive behind a comment on the same line is not at a line start.
bool IsAtLineStart(TextView text, int pos);

// The position of the CR that ends the line holding `from`, or the text
// length when the line is the last one.
int LineEnd(TextView text, int from);

// The first occurrence of `what` at or after `from`, or -1.
int Find(TextView text, TextView what, int from);

// The text without white space at either end.
TextView Trim(TextView text);

// Replaces every occurrence of `what` (scanning left to right, without
// overlaps) by `with`. Returns false when `text` holds no occurrence.
bool ReplaceAll(Text& text, TextView what, TextView with);
