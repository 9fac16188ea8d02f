#pragma once
// Where a generation job takes its variants from. The program's source is the
// template engine's VariantGenerator (variant_generator_source.h); tests give
// the job scripted sources. Used by the worker thread only.

#include "platform/text.h"
#include "postprocess/autocorrection_options.h"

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
};
