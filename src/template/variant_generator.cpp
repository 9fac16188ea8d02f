// Prepare turns a processed template into the working text (wrapped in one
// root group, shared separators moved behind their items) and its group
// tree; the tree points into the working text, so the two are replaced
// together and a failed Prepare leaves neither behind. Each variant is
// written by the one VariantWriter the generator keeps, so its buffers are
// reused from variant to variant, and autocorrected only when a rule is on.

#include "template/variant_generator.h"

#include "postprocess/autocorrect.h"
#include "template/bracket_node.h"
#include "template/syntax_checker.h"
#include "template/template_text.h"
#include "template/variant_count.h"

using namespace SyntaxStringGenerator;

VariantGenerator::VariantGenerator() = default;
VariantGenerator::~VariantGenerator() = default;

PrepareResult VariantGenerator::Prepare(TextView processedTemplate) {
    // The old tree goes first: it points into the text that is replaced here.
    m_root.reset();
    m_draw.Reset();
    m_count = 0;
    m_workingText.clear();
    m_lastLength = 0;

    PrepareResult result;
    const CheckResult check = CheckBrackets(processedTemplate);
    if (check.code != 0 || check.position != -1) {
        result.errorPosition = check.position;
        result.errorCode = check.code;
        return result;
    }

    m_workingText = ExpandSeparators(WrapInBraces(processedTemplate));
    // An empty text: the separators would expand beyond their limit.
    const CheckResult again =
        m_workingText.empty() ? CheckResult{0, 117} : CheckBrackets(m_workingText);
    if (again.code == 0 && again.position == -1) {
        m_root =
            MakeGroup(m_workingText, 0, static_cast<int>(m_workingText.size()) - 1, nullptr, true);
    }
    if (!m_root) {
        m_workingText.clear();
        return result;
    }
    m_count = m_root->Count(); // MakeGroup counted the new tree
    result.count = m_count;
    return result;
}

Text VariantGenerator::Write(double index, bool random, const AutoCorrectionOptions& flags) {
    Text out;
    if (!m_root)
        return out;
    if (!flags.AnyOn()) {
        // The writer hands its output over in one piece: one allocation.
        m_writer.Write(*m_root, index, random, m_workingText, out);
        return out;
    }
    // Autocorrection may insert characters: leave it some room.
    out.reserve(m_lastLength + m_lastLength / 8 + 16);
    m_writer.Write(*m_root, index, random, m_workingText, out);
    m_lastLength = out.size();
    AutoCorrectText(flags, out);
    return out;
}

Text VariantGenerator::GenerateByIndex(double index, const AutoCorrectionOptions& flags) {
    return Write(index, false, flags);
}

Text VariantGenerator::GenerateRandom(const AutoCorrectionOptions& flags) {
    if (!m_root)
        return {};
    // Above the threshold a drawn index would not be used, so none is drawn
    // (and none is remembered).
    if (m_count > RandomModeThreshold)
        return Write(-1, true, flags);
    const double index = NextRandomIndex();
    if (index < 0)
        return Write(-1, true, flags);
    return Write(index, false, flags);
}

double VariantGenerator::NextRandomIndex() {
    return m_draw.Next(m_count);
}

double VariantGenerator::VariantCount() const {
    return m_count;
}
