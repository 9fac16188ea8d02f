#pragma once
// Turns a processed template into text variants: Prepare checks and parses
// it once, then every call produces one autocorrected variant, by index (in
// order) or at random. Random indices of one job do not repeat while the
// count is at most RandomModeThreshold; above it every group draws for itself.
//
// One generator per window, reused by every job; all calls of a job come from
// its worker thread, and nothing else touches the generator meanwhile, except
// that the UTF-8 calls (AppendUtf8ByIndex, AppendRandomUtf8) may come from
// two threads at once, one per lane.

#include "platform/text.h"
#include "postprocess/autocorrection_options.h"
#include "template/flat_random_writer.h"
#include "template/random_index_draw.h"
#include "template/variant_writer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

    // Whether the current tree writes its variants as UTF-8 (the Append
    // calls below): false without a tree and for a template holding a lone
    // surrogate, whose UTF-8 form depends on what stands next to it.
    bool WritesUtf8() const { return m_writesUtf8; }
    // GenerateByIndex and GenerateRandom, the variant appended to `out` as
    // UTF-8 (the bytes of converting what they give): without
    // autocorrection written as UTF-8 directly, else corrected and
    // converted. Return the variant's length in UTF-16 code units. Only
    // while WritesUtf8. Two threads may call these at once, each with a lane
    // of its own (0 or 1): each lane has its own writer, and the random
    // indices of both come from the job's one record, so they never repeat
    // while the count is at most RandomModeThreshold.
    size_t AppendUtf8ByIndex(double index, const AutoCorrectionOptions& flags, std::string& out,
                             int lane = 0);
    size_t AppendRandomUtf8(const AutoCorrectionOptions& flags, std::string& out, int lane = 0);

    // A random index not handed out before in this job: -2 without a count,
    // -1 once every index was handed out.
    double NextRandomIndex();
    // The variant count of the current tree; 0 without a tree.
    double VariantCount() const;

private:
    Text Write(double index, bool random, const AutoCorrectionOptions& flags);
    // The index a random variant is written by: a fresh one, or -1 when
    // every group draws for itself.
    double RandomIndex();
    // Writes variant `index` (or a random one) with `writer`, or from the
    // flat table when groups draw for themselves.
    void WriteTo(double index, bool random, SyntaxStringGenerator::VariantWriter& writer,
                 SyntaxStringGenerator::FlatRandomWriter::Lane& lane, Text& out);
    // Encodes the working text as UTF-8 for WriteUtf8.
    void EncodeWorkingText();
    size_t AppendUtf8(double index, bool random, const AutoCorrectionOptions& flags,
                      std::string& out, int lane);

    SyntaxStringGenerator::RandomIndexDraw m_draw;
    double m_count = 0;
    // Followed by VariantWriter::kUtf16Slack units of padding once the tree
    // is built; WorkingText is the text itself.
    Text m_workingText;
    size_t m_workingSize = 0;
    TextView WorkingText() const { return {m_workingText.data(), m_workingSize}; }
    std::unique_ptr<SyntaxStringGenerator::CBracketNode> m_root;
    // What each lane writes to sits on cache lines of its own: two threads
    // writing neighbouring fields would pass the line between the cores on
    // every variant (a two-thread run took four times the CPU of one).
    alignas(64) SyntaxStringGenerator::VariantWriter m_writer;
    alignas(64) SyntaxStringGenerator::VariantWriter m_secondLaneWriter;
    struct alignas(64) LaneText {
        Text text; // a variant being corrected
    };
    LaneText m_laneTexts[2];
    // Random variants drawn group by group, as UTF-8, when the tree has
    // choices only.
    SyntaxStringGenerator::FlatRandomWriter m_flatRandom;
    SyntaxStringGenerator::FlatRandomWriter::Lane m_flatLanes[2];
    std::mutex m_drawMutex; // the draw, while two lanes write
    size_t m_lastLength = 0;
    // The working text as UTF-8, with the byte offset of each UTF-16 position.
    bool m_writesUtf8 = false;
    std::string m_workingUtf8;
    std::vector<uint32_t> m_utf8Offsets;
};
