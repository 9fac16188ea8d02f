#pragma once
// The edits of one autocorrection pass. A rule reads the unchanged text left
// to right and records deletions and insertions at positions of that text,
// in increasing order; the splicer builds the edited text in a second buffer.
// Untouched stretches are copied only when an edit follows them, so a pass
// that changes nothing copies nothing, and a pass with many edits is still
// linear (no character is moved more than once).
//
// When the text carries protection marks (one per character), the edited
// text gets them too: kept characters keep theirs, inserted ones are never
// protected (rules only insert after an unprotected character, and a tag
// that covers both neighbours would cover that character as well).

#include "platform/text.h"

#include <cstdint>
#include <vector>

namespace autocorrect {

class TextSplicer {
public:
    // `marks` may be null (nothing protected); then `outMarks` stays as is.
    TextSplicer(TextView source, const uint8_t* marks, Text& out, std::vector<uint8_t>& outMarks)
        : m_source(source), m_marks(marks), m_out(out), m_outMarks(outMarks) {}

    // Drops the source characters in [from, to).
    void Delete(std::size_t from, std::size_t to) {
        CopyUpTo(from);
        m_copied = to;
    }

    // Puts `ch` before the source character at `at` (or at the end).
    void Insert(std::size_t at, char16_t ch) {
        CopyUpTo(at);
        m_out.push_back(ch);
        if (m_marks)
            m_outMarks.push_back(0);
    }

    // Completes the edited text; false when no edit was recorded (the
    // output buffers are then meaningless and the source stands).
    bool Finish() {
        if (!m_started)
            return false;
        CopyUpTo(m_source.size());
        return true;
    }

private:
    void CopyUpTo(std::size_t end) {
        if (!m_started) {
            m_started = true;
            m_out.clear();
            m_out.reserve(m_source.size() + m_source.size() / 8 + 16);
            if (m_marks) {
                m_outMarks.clear();
                m_outMarks.reserve(m_out.capacity());
            }
        }
        if (end <= m_copied)
            return;
        m_out.append(m_source.substr(m_copied, end - m_copied));
        if (m_marks)
            m_outMarks.insert(m_outMarks.end(), m_marks + m_copied, m_marks + end);
        m_copied = end;
    }

    TextView m_source;
    const uint8_t* m_marks;
    Text& m_out;
    std::vector<uint8_t>& m_outMarks;
    std::size_t m_copied = 0;
    bool m_started = false;
};

} // namespace autocorrect
