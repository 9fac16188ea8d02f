#include "postprocess/autocorrect.h"

// The pipeline: protection marks first (when the HTML exception is on), then
// the enabled rules in their fixed order, each on the text the rules before
// it left.
//
// The marks must always describe the current text, as if recomputed after
// every insertion or deletion. The rules only ever insert or delete spaces,
// dots and line breaks, never a bracket, and every tag is delimited by its
// brackets, so an edit only shifts the marks: kept characters keep theirs and
// an inserted space is never inside a tag (see TextSplicer). The marks are
// therefore computed once and carried along with the edits.
//
// Each editing pass writes into a spare buffer that is then swapped with the
// text; the spare buffers live per thread, so a steady stream of variants
// allocates nothing.

#include "postprocess/autocorrect_rules.h"
#include "postprocess/autocorrect_splicer.h"
#include "postprocess/autocorrect_upper.h"
#include "postprocess/char_scan.h"
#include "postprocess/protected_positions.h"

#include <cstdint>
#include <vector>

namespace {

using EditingRule = void (*)(TextView, const uint8_t*, autocorrect::TextSplicer&);

struct Buffers {
    Text spare;
    std::vector<uint8_t> marks;
    std::vector<uint8_t> spareMarks;
};

class Pipeline {
public:
    Pipeline(Text& text, bool protectTags) : m_text(text), m_buffers(ThreadBuffers()) {
        // Only a ">" can close a tag; most texts have none, and then the
        // marks (a byte per character) are not even zeroed.
        m_protected = protectTags &&
                      autocorrect::FindAnyOf<u'>'>(m_text, 0, m_text.size()) < m_text.size() &&
                      FillProtectedPositions(m_text, m_buffers.marks);
    }

    // Runs one editing rule (any callable of an EditingRule's parameters);
    // true when it changed the text.
    template <typename Rule> bool Run(Rule rule) {
        autocorrect::TextSplicer edits(m_text, Marks(), m_buffers.spare, m_buffers.spareMarks);
        rule(TextView(m_text), Marks(), edits);
        if (!edits.Finish())
            return false;
        m_text.swap(m_buffers.spare);
        if (m_protected)
            m_buffers.marks.swap(m_buffers.spareMarks);
        return true;
    }

    const uint8_t* Marks() const { return m_protected ? m_buffers.marks.data() : nullptr; }

private:
    static Buffers& ThreadBuffers() {
        thread_local Buffers buffers;
        return buffers;
    }

    Text& m_text;
    Buffers& m_buffers;
    bool m_protected = false;
};

} // namespace

void AutoCorrectText(const AutoCorrectionOptions& options, Text& text) {
    using namespace autocorrect;
    if (text.empty())
        return;
    const bool capitalize = options.SwitchTheFirstLetterOfTheSentenceToUppercase ||
                            options.SwitchTheFirstLetterOfTheLineToUppercase;
    const bool edits = options.AddSpacesAfterPunctuationMarksIfNecessary ||
                       options.RemoveExtraSpaces || options.RemoveSpacesBeforePunctuationMarks ||
                       options.RemoveExtraPunctuationMarks || options.RemoveExtraParagraph;
    if (edits || capitalize) {
        Pipeline pipeline(text, options.DoNotApplyAutoCorrectionToHtmlTags);
        // The triggers describe the text after the first rule (which finds
        // them in its own pass when it runs); once a deletion rule has
        // changed the text, the later ones run without asking.
        DeletionTriggers triggers;
        if (options.AddSpacesAfterPunctuationMarksIfNecessary) {
            pipeline.Run([&triggers](TextView source, const uint8_t* marks, TextSplicer& spaces) {
                triggers = AddSpacesAndFindDeletionTriggers(source, marks, &spaces);
            });
        } else {
            triggers = FindDeletionTriggers(text);
        }
        bool changed = false;
        if (options.RemoveExtraSpaces && triggers.doubleSpace)
            changed = pipeline.Run(RemoveExtraSpaces);
        if (options.RemoveSpacesBeforePunctuationMarks && (changed || triggers.spaceBeforeMark))
            changed = pipeline.Run(RemoveSpacesBeforePunctuationMarks) || changed;
        if (options.RemoveExtraPunctuationMarks && (changed || triggers.doubleDot))
            changed = pipeline.Run(RemoveExtraPunctuationMarks) || changed;
        if (options.RemoveExtraParagraph && (changed || triggers.lineBreakRun))
            pipeline.Run(RemoveExtraParagraphs);
        if (capitalize) {
            TagSkippingUpperCaser upper(text);
            if (options.SwitchTheFirstLetterOfTheSentenceToUppercase)
                CapitalizeSentenceStarts(text, pipeline.Marks(), upper);
            if (options.SwitchTheFirstLetterOfTheLineToUppercase)
                CapitalizeLineStarts(text, pipeline.Marks(), upper);
        }
    }
    if (options.RemoveLeftAndRightSpaceInTheLine)
        TrimSpaces(text);
}
