#include "template/formula_builder.h"

#include <unicode/uchar.h>

namespace {

// How an editor's selection marks the end of a paragraph.
constexpr char16_t kParagraphSeparator = 0x2029;

bool IsPhraseBreak(char16_t ch) {
    return ch == u'\r' || ch == u'\n' || ch == kParagraphSeparator;
}

// Unicode white space (the White_Space property): the ASCII blanks, NEL, the
// no-break space and the space, line and paragraph separators, which is
// what a text field takes for white space.
TextView TrimWhiteSpace(TextView text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && u_isUWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && u_isUWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

FormulaType FormulaTypeFromStored(int stored) {
    return stored == 1 ? FormulaType::PermutationGroup : FormulaType::ChoiceGroup;
}

std::vector<Text> SplitPhrases(TextView text) {
    std::vector<Text> phrases;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsPhraseBreak(text[i]))
            continue;
        if (i > begin)
            phrases.emplace_back(text.substr(begin, i - begin));
        begin = i + 1;
    }
    return phrases;
}

Text BuildFormula(FormulaType type, const std::vector<Text>& phrases) {
    if (phrases.empty())
        return {};
    const bool permutation = type == FormulaType::PermutationGroup;
    // A permutation group sets every phrase off by one space on each side.
    const TextView pad = permutation ? u" " : u"";
    Text formula(1, permutation ? u'[' : u'{');
    for (size_t i = 0; i < phrases.size(); ++i) {
        if (i > 0)
            formula += u'|';
        formula += pad;
        formula += phrases[i];
        formula += pad;
    }
    formula += permutation ? u']' : u'}';
    return formula;
}

Text InitialPhrases(TextView selection) {
    const TextView trimmed = TrimWhiteSpace(selection);
    Text phrases;
    phrases.reserve(trimmed.size() + 2);
    for (size_t i = 0; i < trimmed.size(); ++i) {
        const char16_t ch = trimmed[i];
        if (!IsPhraseBreak(ch)) {
            phrases += ch;
            continue;
        }
        // A CR LF pair is one line break.
        if (ch == u'\r' && i + 1 < trimmed.size() && trimmed[i + 1] == u'\n')
            ++i;
        phrases += u"\r\n";
    }
    if (!phrases.empty())
        phrases += u"\r\n";
    return phrases;
}
