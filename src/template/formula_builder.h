#pragma once
// What the formula wizard makes of a list of phrases: one choice group
// "{a|b|c}" or one permutation group "[ a | b | c ]" of the template
// language. Plain text in, plain text out, so the window and the command
// line build the same groups.

#include "platform/text.h"

#include <vector>

enum class FormulaType { ChoiceGroup = 0, PermutationGroup = 1 };

// The stored type as a valid one: 1 is a permutation group, anything else a
// choice group.
FormulaType FormulaTypeFromStored(int stored);

// The phrases of a phrases text: the text cut at every line break (CR, LF or
// a paragraph separator), empty pieces dropped, every other piece kept
// unchanged, spaces included.
std::vector<Text> SplitPhrases(TextView text);

// The group built from the phrases; empty when there are none.
Text BuildFormula(FormulaType type, const std::vector<Text>& phrases);

// What the phrases text starts with: the selection without Unicode white
// space at both ends, every line break of it (CR LF, a lone CR or LF, a
// paragraph separator) as one CR LF, and one more CR LF when it is not
// empty, so that the caret waits on a line of its own.
Text InitialPhrases(TextView selection);
