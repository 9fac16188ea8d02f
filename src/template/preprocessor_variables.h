#pragma once
// Variables of a template: definition lines "#set %name% = value", whose
// names are replaced by their values everywhere.

#include "platform/text.h"
#include "template/check_result.h"

#include <functional>
#include <map>
#include <vector>

// Name (with its two percent signs) -> value, ordered by plain code-unit
// comparison. The first definition of a name wins.
using VariableTable = std::map<Text, Text, std::less<>>;

struct VariableDefinitions {
    VariableTable table;
    // (position of "#set", length through its CR), one per definition line,
    // in text order.
    std::vector<std::pair<int, int>> ranges;
};

// Reads every definition line of `text` into `definitions`. Faults: 100 and
// 101 at the "#set" of a malformed line, a bracket fault (1-7) at the faulty
// bracket of a value, 118 at position 0 for a value that uses itself,
// directly or through other values.
CheckResult ParseVariables(TextView text, VariableDefinitions& definitions);

// Deletes the definition lines, then replaces every occurrence of a defined
// name by its value, in which the names are replaced in turn. Names are
// recognised left to right: one starts at a "%" and ends at the next "%";
// after a replacement the search goes on behind it. Returns false when the
// text would outgrow kMaxProcessedLength.
bool SubstituteVariables(Text& text, const VariableDefinitions& definitions);

// The position of the first "%name%" of `text` that is neither "%const%" nor
// a name of the table, or -1. A name ends at the next "%"; a space or the end
// of the text first means there is no name there.
int FindUndefinedVariable(TextView text, const VariableTable& table);
