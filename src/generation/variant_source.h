#pragma once
// Where a generation job takes its variants from. The program's source is the
// template engine's VariantGenerator (variant_generator_source.h); tests give
// the job scripted sources. Used by the worker thread only (and a helper of
// its own for AppendUtf8, see there).

#include "platform/text.h"
#include "postprocess/autocorrection_options.h"

#include <cstddef>
#include <string>

struct VariantSourcePrepared {
    int ErrorPosition = -1;
    int ErrorCode = 0; // 0: the template parsed
    double Count = -1; // variant count, -1 when there is none
};

class IVariantSource {
public:
    virtual ~IVariantSource() = default;
    // Parses a template; forgets the indices drawn for the previous one.
    virtual VariantSourcePrepared Prepare(TextView processedTemplate) = 0;
    // The variant with the given index, autocorrected with the rules given.
    virtual Text GenerateByIndex(double index, const AutoCorrectionOptions& rules) = 0;
    // A variant drawn at random (no index twice while the count is at most
    // 10^10), autocorrected with the rules given.
    virtual Text GenerateRandom(const AutoCorrectionOptions& rules) = 0;
    // The variant count of the parsed template, -1 without one.
    virtual double VariantCount() const = 0;

    // Whether AppendUtf8 writes the parsed template's variants as UTF-8 of
    // its own (straight, without autocorrection), on two threads at once;
    // without it AppendUtf8 converts what GenerateByIndex or GenerateRandom
    // give.
    virtual bool WritesUtf8() const { return false; }
    // GenerateByIndex(index) or GenerateRandom, appended to `out` as UTF-8.
    // Returns the variant's length in UTF-16 code units (what the length
    // limits judge). While WritesUtf8, two threads may call it at once, one
    // with lane 0 and one with lane 1.
    virtual size_t AppendUtf8(double index, bool random, const AutoCorrectionOptions& rules,
                              std::string& out, int lane) {
        (void)lane;
        const Text text = random ? GenerateRandom(rules) : GenerateByIndex(index, rules);
        ::AppendUtf8(text, out);
        return text.size();
    }
};
