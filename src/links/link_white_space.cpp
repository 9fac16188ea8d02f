/*
 * Classifies white space and trims views by moving their bounds, so a result points into the
 * caller's characters and must not outlive them.
 */
#include "links/link_white_space.h"

#include "platform/blank_chars.h"

bool IsLinkWhiteSpace(char16_t ch) {
    if (IsAsciiWhiteSpace(ch))
        return true;
    if (ch < 0x85)
        return false;
    return ch == 0x85 || ch == 0xA0 || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) ||
           ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

TextView TrimTrailingLinkWhiteSpace(TextView text) {
    size_t end = text.size();
    while (end > 0 && IsLinkWhiteSpace(text[end - 1]))
        --end;
    return text.substr(0, end);
}

TextView TrimLinkWhiteSpace(TextView text) {
    // With the end trimmed first, an all-blank view is already empty here.
    text = TrimTrailingLinkWhiteSpace(text);
    size_t begin = 0;
    while (begin < text.size() && IsLinkWhiteSpace(text[begin]))
        ++begin;
    return text.substr(begin);
}
