/*
 * Finds the word at a selection or caret by moving two bounds over the text.
 */
#include "ui/synonyms/current_word.h"

#include "platform/blank_chars.h"
#include "platform/case_mapping.h"
#include "synonyms/synonym_occurrences.h"

#include <algorithm>

CurrentWord FindCurrentWord(TextView text, int selectionStart, int selectionEnd) {
    const int size = static_cast<int>(text.size());
    int from = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
    int to = std::clamp(std::max(selectionStart, selectionEnd), 0, size);
    if (from < to) {
        // The bounds stop when they meet, so a selection of blanks alone gives an empty word.
        while (from < to && IsSpaceTabOrLineBreak(text[static_cast<size_t>(from)]))
            ++from;
        while (to > from && IsSpaceTabOrLineBreak(text[static_cast<size_t>(to - 1)]))
            --to;
    } else {
        // In "red fox" with the caret at 5, `from` goes back to 4 and `to` runs on to 7, giving
        // "fox".
        while (from > 0 && !IsWordDelimiter(text[static_cast<size_t>(from - 1)]))
            --from;
        while (to < size && !IsWordDelimiter(text[static_cast<size_t>(to)]))
            ++to;
    }
    return {ToLowerText(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from))),
            from};
}
