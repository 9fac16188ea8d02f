// The identical and similar text filters. The indexed shingle filter must
// take exactly the decisions of the literal one it replaces.

#include "fuzz_input.h"
#include "postprocess/identical_texts_filter.h"
#include "postprocess/literal_similar_texts_filter.h"
#include "postprocess/similar_texts_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Controls controls(data, size, 2);
    const int shingleLength = 1 + controls.Byte(0) % 12;
    const int percent = 1 + controls.Byte(1) % 99; // the options allow 1 to 99
    const std::string_view bytes = fuzz::Bytes(data, size);

    CIdenticalTextsFilter identical;
    CSimilarTextsFilter similar(shingleLength, percent);
    CLiteralSimilarTextsFilter literal(shingleLength, percent);
    size_t from = 0;
    while (from <= bytes.size()) {
        const size_t end = std::min(bytes.find('\0', from), bytes.size());
        const Text text = Utf8ToText(bytes.substr(from, end - from));
        identical.IsUnique(text);
        fuzz::Require(similar.IsUnique(text) == literal.IsUnique(text));
        from = end + 1;
    }
    return 0;
}
