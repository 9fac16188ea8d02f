#pragma once
// Turns a processed template into text variants: Prepare checks and parses
// it once, then every call produces one autocorrected variant, by index (in
// order) or at random. Random indices of one job do not repeat while the
// count is at most RandomModeThreshold; above it every group draws for itself.
//
// One generator per window, reused by every job; all calls of a job come from
// its worker thread, and nothing else touches the generator meanwhile.

#include "platform/text.h"
#include "postprocess/autocorrection_options.h"
#include "template/random_index_draw.h"
#include "template/variant_writer.h"

#include <memory>

namespace SyntaxStringGenerator {
class CBracketNode;
}

struct PrepareResult {
    int errorPosition = -1;
    int errorCode = 0;
    double count = -1;
};

class VariantGenerator {
public:
    VariantGenerator();
    ~VariantGenerator();
    VariantGenerator(const VariantGenerator&) = delete;
    VariantGenerator& operator=(const VariantGenerator&) = delete;

    // Checks the brackets, rewrites the separators and builds the group tree.
    // A bracket fault comes back with its position and code and count -1; a
    // template that cannot be parsed after the rewriting gives code 0 and
    // count -1. Either way no tree is left behind.
    PrepareResult Prepare(TextView processedTemplate);

    // Variant `index` (0 <= index < count), autocorrected with `flags`.
    // Empty without a tree.
    Text GenerateByIndex(double index, const AutoCorrectionOptions& flags);
    // A random variant, autocorrected with `flags`: by a fresh random index
    // while the count is at most RandomModeThreshold (the first call of a job
    // gives variant 0), else drawn group by group. Once every index was
    // handed out, further calls draw group by group as well.
    Text GenerateRandom(const AutoCorrectionOptions& flags);

    // A random index not handed out before in this job: -2 without a count,
    // -1 once every index was handed out.
    double NextRandomIndex();
    // The variant count of the current tree; 0 without a tree.
    double VariantCount() const;

private:
    Text Write(double index, bool random, const AutoCorrectionOptions& flags);

    SyntaxStringGenerator::RandomIndexDraw m_draw;
    double m_count = 0;
    Text m_workingText;
    std::unique_ptr<SyntaxStringGenerator::CBracketNode> m_root;
    SyntaxStringGenerator::VariantWriter m_writer;
    size_t m_lastLength = 0;
};
