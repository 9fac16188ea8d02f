/*
 * Adapts the template engine's VariantGenerator to the interface a generation job draws from.
 * Calls are forwarded to one owned generator, which carries the parsed template from Prepare to
 * the later calls; only the result layout and the missing-count value are translated.
 */
#include "generation/variant_generator_source.h"

#include "template/variant_generator.h"

namespace {

class VariantGeneratorSource final : public IVariantSource {
public:
    VariantSourcePrepared Prepare(TextView processedTemplate) override {
        const PrepareResult prepared = m_generator.Prepare(processedTemplate);
        // Filled by position: error position, error code, count. Reordering the fields of
        // VariantSourcePrepared could swap the two ints without a compile error.
        return {prepared.errorPosition, prepared.errorCode, prepared.count};
    }
    Text GenerateByIndex(double index, const AutoCorrectionOptions& rules) override {
        return m_generator.GenerateByIndex(index, rules);
    }
    Text GenerateRandom(const AutoCorrectionOptions& rules) override {
        return m_generator.GenerateRandom(rules);
    }
    double VariantCount() const override {
        // The generator says 0 without a tree; the job's "no count" is -1.
        const double count = m_generator.VariantCount();
        return count > 0 ? count : -1;
    }
    bool WritesUtf8() const override { return m_generator.WritesUtf8(); }
    size_t AppendUtf8(double index, bool random, const AutoCorrectionOptions& rules,
                      std::string& out, int lane) override {
        // The index is ignored for a random draw. This override bypasses the base class's
        // conversion through Text.
        return random ? m_generator.AppendRandomUtf8(rules, out, lane)
                      : m_generator.AppendUtf8ByIndex(index, rules, out, lane);
    }

private:
    VariantGenerator m_generator;
};

} // namespace

// Each call makes a separate generator, so parsed templates are not shared between callers.
std::unique_ptr<IVariantSource> MakeVariantGeneratorSource() {
    return std::make_unique<VariantGeneratorSource>();
}
