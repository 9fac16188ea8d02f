// Shared text rules of the template preprocessor. Every operation here is a
// single scan over the part of the text it looks at.

#include "template/preprocessor_text.h"

#include "platform/blank_chars.h"

// Converts template text between CR LF and the lone CR used during preprocessing, and answers
// position questions about single lines. The blank, line-start and line-end tests recognise only
// CR as a break, so text has to go through the CR LF conversion and then the collapse before they
// see LF-ended lines correctly.
Text WithCrLfLineBreaks(TextView text) {
    Text out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks back in the input, not the output, so LF LF becomes CR LF CR LF while an existing
        // CR LF stays as it is.
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            out += u'\r';
        out += text[i];
    }
    return out;
}

Text CollapseLineBreaks(TextView text) {
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // In CR CR LF the first CR has no LF behind it and is copied alone, giving two breaks.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += u'\r';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Text ExpandLineBreaks(TextView text) {
    Text out;
    out.reserve(text.size() + text.size() / 16);
    for (const char16_t c : text) {
        out += c;
        if (c == u'\r')
            out += u'\n';
    }
    return out;
}

int SkipBlanks(TextView text, int from) {
    if (from < 0)
        return -1;
    size_t i = static_cast<size_t>(from);
    while (i < text.size() && IsSpaceOrTab(text[i]))
        ++i;
    // The bounds test must come first; it also covers a `from` beyond the text.
    if (i >= text.size() || text[i] == u'\r')
        return -1;
    return static_cast<int>(i);
}

bool IsAtLineStart(TextView text, int pos) {
    // Walking back stops at the first character that is not white space, so
    // the cost is bounded by the blanks in front of the directive.
    for (int i = pos - 1; i >= 0; --i) {
        const char16_t c = text[static_cast<size_t>(i)];
        if (c == u'\r')
            return true;
        if (!IsAsciiWhiteSpace(c))
            return false;
    }
    return true;
}

int LineEnd(TextView text, int from) {
    const size_t cr = text.find(u'\r', static_cast<size_t>(from));
    return cr == TextView::npos ? static_cast<int>(text.size()) : static_cast<int>(cr);
}

int Find(TextView text, TextView what, int from) {
    // A negative `from` would turn into a huge index in the cast below.
    if (from < 0 || static_cast<size_t>(from) > text.size())
        return -1;
    const size_t found = text.find(what, static_cast<size_t>(from));
    return found == TextView::npos ? -1 : static_cast<int>(found);
}

TextView Trim(TextView text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsAsciiWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsAsciiWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool ReplaceAll(Text& text, TextView what, TextView with) {
    // An empty `what` matches without advancing `copied`, so the loop would never end.
    if (what.empty())
        return false;
    size_t found = text.find(what);
    if (found == Text::npos)
        return false;
    Text out;
    out.reserve(text.size());
    size_t copied = 0;
    while (found != Text::npos) {
        out.append(text, copied, found - copied);
        out.append(with);
        // The search resumes behind the match in the old text, so inserted text is not searched
        // again: "a" to "aa" turns "aba" into "aabaa".
        copied = found + what.size();
        found = text.find(what, copied);
    }
    out.append(text, copied, Text::npos);
    text = std::move(out);
    return true;
}
