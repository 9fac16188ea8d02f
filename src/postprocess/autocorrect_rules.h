#pragma once
// The eight autocorrection rules, one function each, in the order the
// pipeline runs them. `marks` holds one protection mark per character of the
// text (1 inside an HTML tag), or is null when nothing is protected.
//
// The first five rules insert or delete characters. Each reads the text as
// it stood when the rule started and records its edits in a TextSplicer;
// every decision such a rule takes depends only on characters that no
// earlier edit of the same pass has touched (see each rule), so the result
// is the one an edit-as-you-go scan gives. The two capital-letter rules
// change letters in place, and the last one trims the ends.

#include "platform/text.h"
#include "postprocess/autocorrect_splicer.h"
#include "postprocess/autocorrect_upper.h"

#include <cstdint>

namespace autocorrect {

void AddSpacesAfterPunctuationMarks(TextView text, const uint8_t* marks, TextSplicer& edits);
void RemoveExtraSpaces(TextView text, const uint8_t* marks, TextSplicer& edits);
void RemoveSpacesBeforePunctuationMarks(TextView text, const uint8_t* marks, TextSplicer& edits);
void RemoveExtraPunctuationMarks(TextView text, const uint8_t* marks, TextSplicer& edits);
void RemoveExtraParagraphs(TextView text, const uint8_t* marks, TextSplicer& edits);

// What the deletion rules look for, found in one pass so that the rules with
// nothing to do can be skipped (in generated texts most of them have none).
// Each flag is necessary for its rule to change the text.
struct DeletionTriggers {
    bool doubleSpace = false;     // "  "
    bool spaceBeforeMark = false; // a space right before a punctuation mark
    bool doubleDot = false;       // ".."
    bool lineBreakRun = false;    // CR LF at either end, or two in a row
};
DeletionTriggers FindDeletionTriggers(TextView text);

// AddSpacesAfterPunctuationMarks (its edits go to `edits` when given) and
// FindDeletionTriggers in one pass. The triggers found on the text before
// the spaces go in are those of the text after.
DeletionTriggers AddSpacesAndFindDeletionTriggers(TextView text, const uint8_t* marks,
                                                  TextSplicer* edits);

void CapitalizeSentenceStarts(Text& text, const uint8_t* marks, TagSkippingUpperCaser& upper);
void CapitalizeLineStarts(Text& text, const uint8_t* marks, TagSkippingUpperCaser& upper);

void TrimSpaces(Text& text);

} // namespace autocorrect
