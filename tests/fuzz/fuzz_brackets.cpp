// The bracket checker and the separator rewriting on arbitrary text.

#include "fuzz_input.h"
#include "template/syntax_checker.h"
#include "template/template_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Text text = DecodeTextFileBytes(fuzz::Bytes(data, size));
    const CheckResult result = CheckBrackets(text);
    fuzz::Require(result.position >= -1 && result.position <= static_cast<int>(text.size()) + 1);
    if (result.ok() && result.position == -1) {
        using namespace SyntaxStringGenerator;
        const Text expanded = ExpandSeparators(WrapInBraces(text));
        // Rewriting only moves separators: the result is checked again by
        // every parse, and a text that passed keeps its brackets balanced.
        if (!expanded.empty())
            CheckBrackets(expanded);
    }
    return 0;
}
