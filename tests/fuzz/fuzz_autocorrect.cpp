// Autocorrection with every combination of switches; with all of them off
// the text must come back unchanged.

#include "fuzz_input.h"
#include "postprocess/autocorrect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Controls controls(data, size, 2);
    std::array<bool, AutoCorrectionOptions::kCount> flags{};
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = controls.Bit(i);
    const Text original = DecodeTextFileBytes(fuzz::Bytes(data, size));

    Text text = original;
    AutoCorrectText(AutoCorrectionOptions::FromArray(flags), text);

    Text untouched = original;
    AutoCorrectText(AutoCorrectionOptions::AllOff(), untouched);
    fuzz::Require(untouched == original);
    return 0;
}
