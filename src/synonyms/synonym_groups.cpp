/*
 * Builds the strings that stand in for a word in a template: a choice group, or a variable name
 * not yet taken, where the names in use come from running the preprocessor's own parser over the
 * text.
 */
#include "synonyms/synonym_groups.h"

#include "platform/cp1251.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "template/preprocessor_variables.h"

namespace {

Text JoinGroup(const TextSet& items) {
    Text group = u"{";
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            group += u'|';
        group += item;
        first = false;
    }
    return group + u"}";
}

} // namespace

Text MakeDialogGroup(TextView word, TextSet lines) {
    if (word.empty())
        return {};
    // Nothing is added when the lines already hold the word; otherwise set order, not the word's
    // role, decides where it lands.
    lines.emplace(word);
    return JoinGroup(lines);
}

Text MakeOccurrenceGroup(const SynonymOccurrence& occurrence) {
    const Text word = DecodeCp1251(occurrence.word);
    if (occurrence.synonyms.empty())
        return u"{" + word + u"}";
    Text group = u"{";
    // Word "a" with synonyms "b" and "c" gives {a|b|c}; if "a" is among the synonyms, it keeps its
    // place there instead.
    if (!occurrence.synonyms.contains(occurrence.word))
        group += word + u"|";
    bool first = true;
    for (const auto& synonym : OccurrenceAlternatives(occurrence)) {
        if (!first)
            group += u'|';
        group += DecodeCp1251(synonym);
        first = false;
    }
    return group + u"}";
}

Text MakeVariableName(TextView word, const std::set<Text, std::less<>>& knownNames) {
    Text name = u"%" + Text(word) + u"%";
    // With %кот% and %кот-1% known, k reaches 2 and the name is %кот-2%.
    for (long k = 1; knownNames.contains(name); ++k)
        name = u"%" + Text(word) + FormatString(LoadString(Ids::kVariableSuffix), {k}) + u"%";
    return name;
}

std::set<Text, std::less<>> DeclaredVariableNames(TextView text) {
    // The preprocessor sees a line break as one CR.
    Text crText = WithoutCarriageReturns(text);
    for (auto& c : crText)
        if (c == u'\n')
            c = u'\r';
    VariableDefinitions definitions;
    ParseVariables(crText, definitions);
    std::set<Text, std::less<>> names;
    for (const auto& [name, value] : definitions.table)
        names.insert(name);
    return names;
}
