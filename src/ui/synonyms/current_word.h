#pragma once
// The word the user points at in an editor: the trimmed selection, or the
// run of word characters around the caret, lower-cased.

#include "platform/text.h"

struct CurrentWord {
    Text word;     // lower case
    int start = 0; // position in the editor's text
};

// `text` is the editor's text ("\n" line breaks, no CR), `selectionStart` and
// `selectionEnd` its selection (equal without one; the caret then).
CurrentWord FindCurrentWord(TextView text, int selectionStart, int selectionEnd);
