// Variable definitions and their substitution.
//
// A definition line is "#set", a space, "%name%", "=" and the value, at a
// line start and ended by a line break. Values may use other variables:
// ExpandVariableValues substitutes them in passes until nothing changes, and
// a value that would receive the same variable twice counts as recursive.
//
// The substitutions keep the plain-text semantics of "replace every
// occurrence of this name, one name after another", but avoid rescanning for
// names that cannot occur: a name "%...%" holds no inner "%", so every
// occurrence of a name starts at a "%" and ends at the next "%". Scanning the
// "%" signs of a text therefore finds every name it holds, and after a
// replacement only the neighbourhood of the inserted values can hold new ones.

#include "template/preprocessor_variables.h"

#include "template/preprocessor_text.h"
#include "template/syntax_checker.h"

#include <set>
#include <string_view>
#include <unordered_map>

namespace {

constexpr TextView kSet = u"#set";

bool IsFault(const CheckResult& r) {
    return r.code != 0 || r.position >= 0;
}

// Finds table names in texts by their "%" signs.
class NameIndex {
public:
    explicit NameIndex(const std::vector<TextView>& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            m_index.emplace(names[i], static_cast<int>(i));
            m_maxLength = std::max(m_maxLength, names[i].size());
        }
    }

    size_t MaxLength() const { return m_maxLength; }

    // Calls found(entry index, position) for every name whose occurrence
    // starts at a "%" in [from, to) of `text`.
    template <typename Found>
    void Scan(TextView text, size_t from, size_t to, Found&& found) const {
        size_t i = text.find(u'%', from);
        while (i != TextView::npos && i < to) {
            const size_t limit = std::min(text.size(), i + m_maxLength);
            size_t j = i + 1;
            while (j < limit && text[j] != u'%')
                ++j;
            if (j < limit) {
                const auto it = m_index.find(text.substr(i, j - i + 1));
                if (it != m_index.end())
                    found(it->second, i);
                i = j; // the closing "%" may open the next name
            } else {
                i = text.find(u'%', i + 1);
            }
        }
    }

private:
    std::unordered_map<TextView, int> m_index;
    size_t m_maxLength = 0;
};

// Work allowed for expanding values into one another, in characters written;
// a chain of thousands of variables stays far below it.
constexpr size_t kExpansionBudget = size_t{1} << 28;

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

// Substitutes the values into one another in passes until a pass changes
// nothing. Each entry remembers which variables it received; receiving one
// again is reported as recursion.
CheckResult ExpandVariableValues(VariableTable& table) {
    std::vector<TextView> names;
    std::vector<Text*> values;
    for (auto& [name, value] : table) {
        names.push_back(name);
        values.push_back(&value);
    }
    const NameIndex index(names);
    const size_t count = names.size();
    std::vector<std::set<int>> received(count);
    std::vector<bool> settled(count, false); // holds no name: never changes again
    size_t budget = kExpansionBudget;
    const CheckResult recursive{0, 118};

    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t x = 0; x < count; ++x) {
            if (settled[x])
                continue;
            int next = 0; // entries before this one were handled in this pass
            for (;;) {
                Text& value = *values[x];
                int first = -1; // the first contained entry at or after `next`
                bool any = false;
                index.Scan(value, 0, value.size(), [&](int y, size_t) {
                    any = true;
                    if (y >= next && (first < 0 || y < first))
                        first = y;
                });
                if (!any) {
                    settled[x] = true;
                    break;
                }
                if (first < 0)
                    break;
                if (!received[x].insert(first).second)
                    return recursive;
                const Text replacement = *values[static_cast<size_t>(first)];
                ReplaceAll(value, names[static_cast<size_t>(first)], replacement);
                if (value.size() > kMaxProcessedLength || value.size() > budget)
                    return recursive;
                budget -= value.size();
                changed = true;
                next = first + 1;
            }
        }
    }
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
    return ExpandVariableValues(definitions.table);
}

bool SubstituteVariables(Text& text, const VariableDefinitions& definitions) {
    // Definition lines go first; the ranges are in text order and disjoint.
    if (!definitions.ranges.empty()) {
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
        text = std::move(kept);
    }

    std::vector<TextView> names;
    std::vector<const Text*> values;
    for (const auto& [name, value] : definitions.table) {
        names.push_back(name);
        values.push_back(&value);
    }
    const NameIndex index(names);
    std::vector<bool> present(names.size(), false);
    index.Scan(text, 0, text.size(),
               [&](int y, size_t) { present[static_cast<size_t>(y)] = true; });

    for (size_t y = 0; y < names.size(); ++y) {
        if (!present[y])
            continue;
        const TextView name = names[y];
        const TextView value = *values[y];
        Text out;
        out.reserve(text.size());
        std::vector<size_t> inserted; // start of each inserted value in `out`
        size_t copied = 0;
        for (size_t found = text.find(name); found != Text::npos; found = text.find(name, copied)) {
            out.append(text, copied, found - copied);
            inserted.push_back(out.size());
            out.append(value);
            copied = found + name.size();
            if (out.size() > kMaxProcessedLength)
                return false;
        }
        out.append(text, copied, Text::npos);
        if (out.size() > kMaxProcessedLength)
            return false;
        text = std::move(out);

        // New occurrences of later names can only start near an inserted value.
        const size_t reach = index.MaxLength();
        size_t scanned = 0;
        for (const size_t start : inserted) {
            const size_t from = std::max(scanned, start > reach ? start - reach : 0);
            const size_t to = std::min(text.size(), start + value.size() + 1);
            if (from >= to)
                continue;
            index.Scan(text, from, to, [&](int later, size_t) {
                if (static_cast<size_t>(later) > y)
                    present[static_cast<size_t>(later)] = true;
            });
            scanned = to;
        }
    }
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
