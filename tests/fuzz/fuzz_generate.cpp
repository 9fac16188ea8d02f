// Parsing a checked template and writing variants by index and at random,
// with autocorrection switched by control bytes.

#include "fuzz_input.h"
#include "template/check_template.h"
#include "template/variant_generator.h"

#include <cmath>

// Two control bytes pick the autocorrection switches and the rest is the template; input that
// fails the check or yields no variants ends early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Moves data and size past the bytes it takes, so it must come before Bytes reads the
    // template.
    const fuzz::Controls controls(data, size, 2);
    std::array<bool, AutoCorrectionOptions::kCount> flags{};
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = controls.Bit(i);
    const AutoCorrectionOptions options = AutoCorrectionOptions::FromArray(flags);

    const Text text = DecodeTextFileBytes(fuzz::Bytes(data, size));
    const TemplateCheck check = CheckTemplate(text, UndefinedVariableAnswer::No);
    if (!check.Passed())
        return 0;
    VariantGenerator generator;
    const PrepareResult prepared = generator.Prepare(check.processedText);
    if (prepared.errorCode != 0 || prepared.count <= 0)
        return 0;
    const double count = prepared.count;
    fuzz::Require(std::isfinite(count));
    // First, middle and last variant: a count of 5 gives 0, 2 and 4.
    for (const double index : {0.0, std::floor(count / 2), count - 1})
        generator.GenerateByIndex(index, options);
    for (int i = 0; i < 4; ++i)
        generator.GenerateRandom(options);
    return 0;
}
