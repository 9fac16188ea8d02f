// Constant sets. A definition line starts with "#const", then "=", then a
// brace group of values separated by "|" on the same line; a use is
// "%const%[n]" with 1 <= n <= the size of the sets.

#include "template/preprocessor_constants.h"

#include "template/preprocessor_text.h"

namespace {

constexpr TextView kConst = u"#const";
constexpr TextView kUse = u"%const%";

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The next "{", "|" or "}" on the line from `from`, or -1.
int FindValueDelimiter(TextView text, int from) {
    for (size_t i = static_cast<size_t>(from); i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r')
            return -1;
        if (c == u'{' || c == u'|' || c == u'}')
            return static_cast<int>(i);
    }
    return -1;
}

// Parses one definition at `pos` into a new set. On success `close` is the
// position of its closing brace.
CheckResult ParseDefinition(TextView text, int pos, ConstantSets& constants, int& close) {
    if (!IsAtLineStart(text, pos))
        return {pos, 110};
    const int equals = SkipBlanks(text, pos + static_cast<int>(kConst.size()));
    if (equals < 0)
        return {pos, 103};
    if (text[static_cast<size_t>(equals)] != u'=')
        return {equals, 103};
    const int open = SkipBlanks(text, equals + 1);
    if (open < 0)
        return {equals, 102};
    if (text[static_cast<size_t>(open)] != u'{')
        return {open, 102};

    const bool first = constants.sets.empty();
    std::vector<Text>& set = constants.sets.emplace_back();
    int delimiter = open;
    for (;;) {
        const int next = FindValueDelimiter(text, delimiter + 1);
        if (next < 0)
            return {open, 105};
        if (text[static_cast<size_t>(next)] == u'{')
            return {next, 105};
        const TextView value = text.substr(static_cast<size_t>(delimiter) + 1,
                                           static_cast<size_t>(next - delimiter - 1));
        if (const size_t bracket = value.find_first_of(u"[]"); bracket != TextView::npos)
            return {delimiter + 1 + static_cast<int>(bracket), 104};
        if (!first && set.size() == constants.expectedSize)
            return {delimiter, 111};
        set.emplace_back(value);
        delimiter = next;
        if (text[static_cast<size_t>(next)] == u'}')
            break;
    }
    close = delimiter;
    const int after = SkipBlanks(text, close + 1);
    if (after >= 0)
        return {after, 109};
    if (first)
        constants.expectedSize = set.size();
    else if (set.size() < constants.expectedSize)
        return {close, 112};
    return {};
}

// One use of a constant: "%const%" at `pos`, its "[" and its "]".
struct ConstantUse {
    int end = -1;      // position of the closing "]"
    size_t number = 0; // the 1-based value number as written
    CheckResult fault; // a malformed use
};

ConstantUse ParseUse(TextView text, int pos, size_t setSize) {
    ConstantUse use;
    const int open = SkipBlanks(text, pos + static_cast<int>(kUse.size()));
    if (open < 0) {
        use.fault = {pos, 106};
        return use;
    }
    if (text[static_cast<size_t>(open)] != u'[') {
        use.fault = {open, 106};
        return use;
    }
    const int digit = SkipBlanks(text, open + 1);
    if (digit < 0) {
        use.fault = {-1, 108};
        return use;
    }
    if (!IsDigit(text[static_cast<size_t>(digit)])) {
        use.fault = {digit, 108};
        return use;
    }
    const int lineEnd = LineEnd(text, open + 1);
    int close = -1;
    for (int i = open + 1; i < lineEnd; ++i) {
        const char16_t c = text[static_cast<size_t>(i)];
        if (c == u'[' || c == u']') {
            close = i;
            break;
        }
    }
    if (close < 0) {
        use.fault = {open, 107};
        return use;
    }
    if (text[static_cast<size_t>(close)] == u'[') {
        use.fault = {close, 107};
        return use;
    }
    // The number is made of the leading digits; what follows them is ignored.
    size_t number = 0;
    for (int i = digit; i < close && IsDigit(text[static_cast<size_t>(i)]); ++i) {
        number = number * 10 + static_cast<size_t>(text[static_cast<size_t>(i)] - u'0');
        if (number > setSize)
            break; // already out of range; stop before it can overflow
    }
    if (number < 1 || number > setSize) {
        use.fault = {open + 1, 108};
        return use;
    }
    use.end = close;
    use.number = number;
    return use;
}

} // namespace

CheckResult ParseConstants(TextView text, ConstantSets& constants) {
    constants = {};
    int pos = Find(text, kConst, 0);
    if (pos < 0)
        return {};
    while (pos >= 0) {
        int close = -1;
        if (const CheckResult r = ParseDefinition(text, pos, constants, close); !r.ok())
            return r;
        pos = Find(text, kConst, close);
    }
    // All sets have the same size, so one examination of the uses serves
    // every set.
    for (int use = Find(text, kUse, 0); use >= 0;
         use = Find(text, kUse, use + static_cast<int>(kUse.size()))) {
        const ConstantUse parsed = ParseUse(text, use, constants.expectedSize);
        if (parsed.end < 0)
            return parsed.fault;
    }
    return {};
}

CheckResult SubstituteConstants(Text& text, const ConstantSets& constants) {
    if (constants.sets.empty())
        return {};
    const CheckResult unusable{0, 117};

    // Every line holding "#const" goes, from its start through its CR.
    Text body;
    body.reserve(text.size());
    {
        const TextView view = text;
        size_t lineStart = 0;
        while (lineStart < view.size()) {
            const size_t cr = view.find(u'\r', lineStart);
            const size_t next = cr == TextView::npos ? view.size() : cr + 1;
            const TextView line = view.substr(lineStart, next - lineStart);
            if (line.find(kConst) == TextView::npos)
                body.append(line);
            lineStart = next;
        }
    }

    // Parse the uses once; every copy replaces the same places.
    struct Place {
        size_t start;
        size_t end; // one past the "]"
        size_t number;
    };
    std::vector<Place> places;
    const TextView view = body;
    for (int pos = Find(view, kUse, 0); pos >= 0; pos = Find(view, kUse, pos)) {
        const ConstantUse use = ParseUse(view, pos, constants.expectedSize);
        if (use.end < 0)
            return unusable;
        places.push_back({static_cast<size_t>(pos), static_cast<size_t>(use.end) + 1, use.number});
        pos = use.end + 1;
    }

    Text out;
    out += u'{';
    for (size_t s = 0; s < constants.sets.size(); ++s) {
        if (s > 0)
            out += u'|';
        const std::vector<Text>& set = constants.sets[s];
        size_t copied = 0;
        for (const Place& place : places) {
            out.append(view.substr(copied, place.start - copied));
            if (place.number > set.size())
                return unusable;
            out.append(set[place.number - 1]);
            copied = place.end;
        }
        out.append(view.substr(copied));
        if (out.size() > kMaxProcessedLength)
            return unusable;
    }
    out += u'}';
    text = std::move(out);
    return {};
}
