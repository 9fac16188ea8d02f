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
    m_workingSize = 0;
    m_lastLength = 0;
    m_writesUtf8 = false;
    m_workingUtf8.clear();
    m_utf8Offsets.clear();
    m_flatRandom.Clear();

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
    EncodeWorkingText();
    m_workingSize = m_workingText.size();
    m_workingText.append(VariantWriter::kUtf16Slack, u'\0');
    result.count = m_count;
    return result;
}

Text VariantGenerator::Write(double index, bool random, const AutoCorrectionOptions& flags) {
    Text out;
    if (!m_root)
        return out;
    if (!flags.AnyOn()) {
        // The writer hands its output over in one piece: one allocation.
        WriteTo(index, random, m_writer, m_flatLanes[0], out);
        return out;
    }
    // Autocorrection may insert characters: leave it some room.
    out.reserve(m_lastLength + m_lastLength / 8 + 16);
    WriteTo(index, random, m_writer, m_flatLanes[0], out);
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
    const double index = RandomIndex();
    return index < 0 ? Write(-1, true, flags) : Write(index, false, flags);
}

void VariantGenerator::WriteTo(double index, bool random, VariantWriter& writer,
                               FlatRandomWriter::Lane& lane, Text& out) {
    if (random && m_flatRandom.Built())
        m_flatRandom.Write(TextView(m_workingText), lane, out);
    else
        writer.Write(*m_root, index, random, WorkingText(), out, true);
}

double VariantGenerator::RandomIndex() {
    // Above the threshold a drawn index would not be used, so none is drawn
    // (and none is remembered).
    if (m_count > RandomModeThreshold)
        return -1;
    const double index = NextRandomIndex();
    return index < 0 ? -1 : index;
}

void VariantGenerator::EncodeWorkingText() {
    const size_t n = m_workingText.size();
    m_utf8Offsets.resize(n + 1);
    m_workingUtf8.clear();
    m_workingUtf8.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        m_utf8Offsets[i] = static_cast<uint32_t>(m_workingUtf8.size());
        const char16_t unit = m_workingText[i];
        size_t units = 1;
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            const bool paired = unit <= 0xDBFF && i + 1 < n && m_workingText[i + 1] >= 0xDC00 &&
                                m_workingText[i + 1] <= 0xDFFF;
            if (!paired) {
                m_workingUtf8.clear();
                m_utf8Offsets.clear();
                return; // a lone surrogate: variants are written as UTF-16 only
            }
            units = 2;
            m_utf8Offsets[i + 1] = m_utf8Offsets[i]; // inside the pair: never a cut
        }
        ::AppendUtf8(TextView(m_workingText).substr(i, units), m_workingUtf8);
        i += units - 1;
        if (m_workingUtf8.size() > UINT32_MAX - 4) {
            m_workingUtf8.clear();
            m_utf8Offsets.clear();
            return;
        }
    }
    m_utf8Offsets[n] = static_cast<uint32_t>(m_workingUtf8.size());
    // The writer copies short pieces a fixed number of bytes at a time.
    m_workingUtf8.append(VariantWriter::kUtf8Slack, '\0');
    m_writesUtf8 = true;
    m_flatRandom.Build(*m_root, m_utf8Offsets.data());
}

size_t VariantGenerator::AppendUtf8ByIndex(double index, const AutoCorrectionOptions& flags,
                                           std::string& out, int lane) {
    return AppendUtf8(index, false, flags, out, lane);
}

size_t VariantGenerator::AppendRandomUtf8(const AutoCorrectionOptions& flags, std::string& out,
                                          int lane) {
    if (!m_writesUtf8)
        return 0;
    double index;
    {
        const std::lock_guard lock(m_drawMutex);
        index = RandomIndex();
    }
    return AppendUtf8(index, index < 0, flags, out, lane);
}

size_t VariantGenerator::AppendUtf8(double index, bool random, const AutoCorrectionOptions& flags,
                                    std::string& out, int lane) {
    if (!m_writesUtf8)
        return 0;
    VariantWriter& writer = lane == 0 ? m_writer : m_secondLaneWriter;
    if (!flags.AnyOn() && random && m_flatRandom.Built())
        return m_flatRandom.Write(m_workingUtf8, m_flatLanes[lane == 0 ? 0 : 1], out);
    if (!flags.AnyOn())
        return writer.WriteUtf8(*m_root, index, random, {m_workingUtf8, m_utf8Offsets.data()}, out);
    Text& text = m_laneTexts[lane == 0 ? 0 : 1].text;
    text.clear();
    WriteTo(index, random, writer, m_flatLanes[lane == 0 ? 0 : 1], text);
    AutoCorrectText(flags, text);
    ::AppendUtf8(text, out);
    return text.size();
}

double VariantGenerator::NextRandomIndex() {
    return m_draw.Next(m_count);
}

double VariantGenerator::VariantCount() const {
    return m_count;
}
