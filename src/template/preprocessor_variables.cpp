// Variable definitions and their substitution.
//
// A definition line is "#set", a space, "%name%", "=" and the value, at a
// line start and ended by a line break. Values may use other variables.
//
// A name "%...%" holds no inner "%", so an occurrence of a name starts at a
// "%" and ends at the very next "%". Names are therefore found in one scan
// over the "%" signs of a text, with a hash lookup for each candidate, and
// replaced in the same scan: substitution is linear in the text and its
// result. Values are expanded into one another in dependency order (a
// depth-first walk with an explicit stack), each value once, so a chain of
// thousands of variables costs no more than its text; a variable met again
// while its own value is being expanded is a recursion.

#include "template/preprocessor_variables.h"

#include "template/preprocessor_text.h"
#include "template/syntax_checker.h"

#include <unordered_map>

namespace {

constexpr TextView kSet = u"#set";

bool IsFault(const CheckResult& r) {
    return r.code != 0 || r.position >= 0;
}

// The defined names, for finding them in texts.
class NameIndex {
public:
    explicit NameIndex(const VariableTable& table) {
        int i = 0;
        for (const auto& [name, value] : table) {
            m_index.emplace(name, i++);
            m_values.push_back(&value);
            m_maxLength = std::max(m_maxLength, name.size());
        }
    }

    struct Match {
        int entry = -1; // -1: no more names
        size_t start = 0;
        size_t end = 0; // one past the closing "%"
    };

    // The first defined name of `text` that starts at or after `from`. A
    // name starts at a "%" and ends at the next "%"; when a candidate is no
    // defined name, its closing "%" may open the next one.
    Match NextName(TextView text, size_t from) const {
        size_t open = text.find(u'%', from);
        while (open != TextView::npos) {
            const size_t close = text.find(u'%', open + 1);
            if (close == TextView::npos)
                break;
            if (close - open < m_maxLength) {
                const auto it = m_index.find(text.substr(open, close - open + 1));
                if (it != m_index.end())
                    return {it->second, open, close + 1};
            }
            open = close;
        }
        return {};
    }

    size_t Count() const { return m_values.size(); }
    const Text& Value(int entry) const { return *m_values[static_cast<size_t>(entry)]; }

private:
    std::unordered_map<TextView, int> m_index;
    std::vector<const Text*> m_values;
    size_t m_maxLength = 0;
};

// True when some value uses itself, directly or through other values: a
// depth-first walk over the uses with an explicit stack.
bool HasRecursion(const NameIndex& index) {
    enum class State : unsigned char { New, Open, Done };
    std::vector<State> state(index.Count(), State::New);
    struct Step {
        int entry;
        size_t from = 0; // where the search for its next use goes on
    };
    std::vector<Step> stack;
    for (size_t root = 0; root < index.Count(); ++root) {
        if (state[root] != State::New)
            continue;
        state[root] = State::Open;
        stack.push_back({static_cast<int>(root)});
        while (!stack.empty()) {
            Step& step = stack.back();
            const NameIndex::Match use = index.NextName(index.Value(step.entry), step.from);
            if (use.entry < 0) {
                state[static_cast<size_t>(step.entry)] = State::Done;
                stack.pop_back();
                continue;
            }
            step.from = use.end;
            State& used = state[static_cast<size_t>(use.entry)];
            if (used == State::Open)
                return true;
            if (used == State::New) {
                used = State::Open;
                stack.push_back({use.entry});
            }
        }
    }
    return false;
}

// Appends `text` with every defined name replaced by its value, whose names
// are replaced in turn (an explicit stack of the values being written; the
// values hold no recursion). Returns false when the output would outgrow
// kMaxProcessedLength, or the values scanned would (empty values used an
// exponential number of times write nothing but still cost time).
bool AppendSubstituted(TextView text, const NameIndex& index, Text& out) {
    struct Step {
        TextView text;
        size_t copied = 0;
    };
    std::vector<Step> stack{{text, 0}};
    size_t scanned = 0;
    while (!stack.empty()) {
        Step& step = stack.back();
        const NameIndex::Match use = index.NextName(step.text, step.copied);
        if (use.entry < 0) {
            out.append(step.text.substr(step.copied));
            stack.pop_back();
        } else {
            out.append(step.text.substr(step.copied, use.start - step.copied));
            step.copied = use.end;
            const Text& value = index.Value(use.entry);
            scanned += value.size() + 1;
            stack.push_back({value, 0});
        }
        if (out.size() > kMaxProcessedLength || scanned > 4 * kMaxProcessedLength)
            return false;
    }
    return true;
}

CheckResult ParseDefinition(TextView text, int pos, VariableDefinitions& definitions) {
    const CheckResult malformed{pos, 100};
    const size_t afterSet = static_cast<size_t>(pos) + kSet.size();
    if (afterSet >= text.size() || text[afterSet] != u' ')
        return malformed;
    const size_t cr = text.find(u'\r', static_cast<size_t>(pos));
    if (cr == TextView::npos)
        return malformed;
    const TextView line = text.substr(static_cast<size_t>(pos), cr - static_cast<size_t>(pos));

    const TextView body = Trim(line.substr(kSet.size()));
    if (body.size() < 3 || body[0] != u'%')
        return malformed;
    const size_t second = body.find(u'%', 1);
    if (second == TextView::npos || second == 1)
        return malformed;
    const TextView name = body.substr(0, second + 1);
    if (name.find_first_of(u"{}[]") != TextView::npos)
        return {pos, 101};
    const TextView rest = Trim(body.substr(second + 1));
    if (rest.empty() || rest[0] != u'=')
        return malformed;
    const TextView value = Trim(rest.substr(1));

    if (const CheckResult valueCheck = CheckBrackets(value); IsFault(valueCheck)) {
        // The line check places the fault: its position is the bracket's
        // 1-based index in the line, so adding the line's start gives the
        // bracket's 1-based position in the template.
        const CheckResult lineCheck = CheckBrackets(line);
        if (!IsFault(lineCheck))
            return {pos, valueCheck.code};
        return {pos + lineCheck.position, lineCheck.code};
    }

    definitions.table.try_emplace(Text(name), Text(value));
    definitions.ranges.emplace_back(pos, static_cast<int>(cr) - pos + 1);
    return {};
}

} // namespace

CheckResult ParseVariables(TextView text, VariableDefinitions& definitions) {
    definitions = {};
    for (int pos = Find(text, kSet, 0); pos >= 0;
         pos = Find(text, kSet, pos + static_cast<int>(kSet.size()))) {
        if (!IsAtLineStart(text, pos))
            continue;
        if (const CheckResult r = ParseDefinition(text, pos, definitions); IsFault(r))
            return r;
    }
    if (HasRecursion(NameIndex(definitions.table)))
        return {0, 118};
    return {};
}

bool SubstituteVariables(Text& text, const VariableDefinitions& definitions) {
    // Definition lines go first; the ranges are in text order and disjoint.
    Text kept;
    kept.reserve(text.size());
    size_t copied = 0;
    for (const auto& [start, length] : definitions.ranges) {
        const size_t begin = std::max(copied, static_cast<size_t>(start));
        kept.append(text, copied, begin - copied);
        copied = std::max(copied, static_cast<size_t>(start + length));
    }
    if (copied < text.size())
        kept.append(text, copied, Text::npos);
    if (definitions.table.empty()) {
        text = std::move(kept);
        return true;
    }

    const NameIndex index(definitions.table);
    Text out;
    out.reserve(kept.size());
    if (!AppendSubstituted(kept, index, out))
        return false;
    text = std::move(out);
    return true;
}

int FindUndefinedVariable(TextView text, const VariableTable& table) {
    size_t i = text.find(u'%');
    while (i != TextView::npos) {
        size_t j = i + 1;
        while (j < text.size() && text[j] != u'%' && text[j] != u' ')
            ++j;
        if (j >= text.size())
            return -1;
        if (text[j] == u'%') {
            const TextView name = text.substr(i, j - i + 1);
            if (name != u"%const%" && table.find(name) == table.end())
                return static_cast<int>(i);
        }
        i = text.find(u'%', j + 1);
    }
    return -1;
}
