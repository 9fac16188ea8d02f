// Parsing and composing link lines.
//
// The part after the first "[" is cut into tokens at ";" and "]": a step
// skips any run of delimiters, takes the text up to the next delimiter, and
// the next step starts right after that delimiter. A token that follows a
// "]" is the coefficient, every other token an anchor. A token that is blank
// after trimming ends the parse, so "[ ; tea]" has no anchor at all.

#include "links/link_line.h"

#include "links/link_white_space.h"
#include "platform/case_mapping.h"

#include <algorithm>

namespace {

bool IsDelimiter(char16_t ch) {
    return ch == u';' || ch == u']';
}

bool IsAsciiDigit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

} // namespace

ParsedLinkLine ParseLinkLine(TextView line) {
    ParsedLinkLine parsed;
    if (line.empty())
        return parsed;
    const size_t bracket = line.find(u'[');
    if (bracket == TextView::npos || bracket == 0)
        return parsed;
    parsed.Url = Text(TrimLinkWhiteSpace(line.substr(0, bracket)));

    const size_t n = line.size();
    size_t step = bracket + 1;
    while (step <= n) {
        size_t begin = step;
        while (begin < n && IsDelimiter(line[begin]))
            ++begin;
        if (begin >= n)
            break;
        size_t end = begin;
        while (end < n && !IsDelimiter(line[end]))
            ++end;

        const Text token = ToLowerText(TrimLinkWhiteSpace(line.substr(begin, end - begin)));
        if (token.empty())
            break;
        if (line[step - 1] == u']') {
            parsed.Coefficient = token;
        } else if (std::find(parsed.Anchors.begin(), parsed.Anchors.end(), token) ==
                   parsed.Anchors.end()) {
            parsed.Anchors.push_back(token);
        }
        step = end + 1;
    }
    parsed.ok = !parsed.Url.empty() && !parsed.Anchors.empty();
    return parsed;
}

SplitLinkLine SplitCoefficient(TextView line) {
    size_t digits = line.size();
    while (digits > 0 && IsAsciiDigit(line[digits - 1]))
        --digits;
    SplitLinkLine split;
    split.text = Text(line.substr(0, digits));
    split.coefficient = digits == line.size() ? Text(u"1") : Text(line.substr(digits));
    return split;
}

Text ComposeLinkLine(TextView url, const std::vector<Text>& anchors, TextView coefficient) {
    Text line(url);
    line += u" [";
    for (size_t i = 0; i < anchors.size(); ++i) {
        if (i > 0)
            line += u"; ";
        line += anchors[i];
    }
    line += u']';
    line += coefficient;
    return line;
}
