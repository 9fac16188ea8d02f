/*
 * Applies the autocorrection rules to one text, a plain pass per rule, in the fixed sequence set
 * by ReferenceAutoCorrectText. The passes edit the caller's text through a reference and share one
 * mark per position, which tells whether the character lies inside a tag. Insert and Erase refresh
 * these marks, so a pass that moves text has to go through them as long as a later step still
 * reads the marks. Passes that use them also adjust their own last index L.
 */
#include "autocorrect_reference.h"

#include "platform/bracket_matching.h"
#include "platform/case_mapping.h"
#include "postprocess/autocorrect_checks.h"
#include "postprocess/domain_suffixes.h"

using namespace autocorrect;

// Marks both brackets and what lies between them: "a<b>c" gives 0, 1, 1, 1, 0. A ">" without a
// partner gives a negative p and marks nothing.
std::vector<uint8_t> ReferenceProtectedPositions(TextView text) {
    const long n = static_cast<long>(text.size());
    std::vector<uint8_t> marks(text.size(), 0);
    for (long q = 0; q < n; ++q) {
        if (text[q] != u'>')
            continue;
        const long p = FindMatchingBracket(text, 0, static_cast<int>(n - 1), static_cast<int>(q));
        for (long k = p; p >= 0 && k <= q; ++k)
            marks[k] = 1;
    }
    return marks;
}

namespace {

class Reference {
public:
    Reference(const AutoCorrectionOptions& options, Text& text)
        : m_protect(options.DoNotApplyAutoCorrectionToHtmlTags), m_t(text) {
        Recompute();
    }

    long Size() const { return static_cast<long>(m_t.size()); }
    // An index outside the text counts as unprotected, because rules also ask about the position
    // just past the end. With protection off m_marks is empty, so m_protect has to be tested
    // before the mark is read.
    bool P(long i) const { return m_protect && i >= 0 && i < Size() && m_marks[i]; }
    bool Punct(long i) const { return IsPunctuationMarkAt(m_t, i); }
    bool Abbr(long i) const { return AbbreviationTestAt(m_t, i); }

    // The domain test by a plain walk over the list.
    bool Domain(long i) const {
        if (i + 2 >= Size() || m_t[i] != u'.')
            return false;
        long end = i + 1;
        while (end < Size() && (IsLatinLetter(m_t[end]) || m_t[end] == u'-'))
            ++end;
        const TextView candidate = TextView(m_t).substr(i, end - i);
        for (TextView suffix : DomainSuffixes())
            if (suffix == candidate)
                return true;
        return false;
    }

    void Insert(long at, char16_t ch) {
        m_t.insert(m_t.begin() + at, ch);
        Recompute();
    }
    void Erase(long at, long count) {
        m_t.erase(at, count);
        Recompute();
    }

    // Steps over tags until it meets another character: for "a. <b>c" and j = 3 the partner is at
    // 5, so j becomes 6 and "c" turns into "C". The length stays the same, so the marks need no
    // refresh.
    void UpperAt(long j) {
        for (;;) {
            const long n = Size();
            if (m_t[j] != u'<') {
                m_t[j] = ToUpperChar(m_t[j]);
                return;
            }
            const long m =
                FindMatchingBracket(m_t, 0, static_cast<int>(n - 1), static_cast<int>(j));
            if (m < 0 || m == n - 1)
                return;
            long k = m + 1;
            while (k < n && IsSpaceTabOrLineBreak(m_t[k]))
                ++k;
            if (k == n)
                return;
            j = k;
        }
    }

    // The last character is left out, which keeps i + 1 in range. L grows with each insertion, so
    // the tail of the text is still visited.
    void Rule1() {
        long L = Size() - 1;
        for (long i = 0; i < L; ++i) {
            if (Punct(i) && !(m_t[i + 1] == u' ' || Punct(i + 1)) && !P(i) &&
                !DecimalTestAt(m_t, i) && !Abbr(i) && !Domain(i) && !MarkerTestAt(m_t, i)) {
                Insert(i + 1, u' ');
                ++L;
            }
        }
    }

    void Rule2() {
        long L = Size() - 1;
        for (long i = 1; i < L; ++i) {
            if (m_t[i] != u' ')
                continue;
            long run = 0;
            while (i + run < L && m_t[i + run] == u' ')
                ++run;
            // The character after the run decides, so spaces in front of a protected tag stay too.
            if (run >= 2 && !P(i + run)) {
                Erase(i + 1, run - 1);
                L -= run - 1;
            }
        }
    }

    void Rule3() {
        long L = Size() - 1;
        long i = 0;
        while (i < L) {
            if (m_t[i] != u' ') {
                ++i;
                continue;
            }
            long k = i;
            while (k < L && m_t[k] == u' ')
                ++k;
            if (Punct(k) && !P(k)) {
                Erase(i, k - i);
                L -= k - i;
            } else {
                i = k + 1;
            }
        }
    }

    void Rule4() {
        long L = Size() - 1;
        long a = 0;
        while (a < L) {
            if (m_t[a] == u'.') {
                long run = 0;
                while (a + run < Size() && m_t[a + run] == u'.')
                    ++run;
                if (run == 2 && !P(a + 2)) {
                    Erase(a + 1, 1);
                    --L;
                } else if (run >= 3) {
                    // Skipping the whole run keeps the last two dots of "..." from being read as a
                    // double dot on a later step.
                    a += run;
                    continue;
                }
            }
            ++a;
        }
    }

    void Rule5() {
        long L = Size() - 1;
        for (long i = 0; i < L; ++i) {
            if (m_t[i] != u'\r' || m_t[i + 1] != u'\n')
                continue;
            long j = i;
            while (j + 1 < Size() && m_t[j] == u'\r' && m_t[j + 1] == u'\n')
                j += 2;
            if (P(j))
                continue;
            // A run at either end of the text goes entirely. One in the middle keeps its first
            // pair: with i = 3 and j = 9 the four units from 5 on are erased.
            if (i == 0 || j == Size()) {
                Erase(i, j - i);
                L -= j - i;
            } else if (j - i > 2) {
                Erase(i + 2, j - i - 2);
                L -= j - i - 2;
            }
        }
    }

    void Rule6() {
        const long L = Size() - 1;
        long i = 0;
        while (i < L) {
            if (IsSentenceEndAt(m_t, i) && i < L - 1 && !P(i)) {
                long j = i;
                while (j < L &&
                       (IsSentenceEndChar(m_t[j]) || IsSpaceTabOrLineBreak(m_t[j]) || P(j)))
                    ++j;
                // The last skipped character is tested, so in "site.ru x" a is the dot itself and
                // the "r" stays small.
                const long a = j - 1;
                if (!Abbr(a) && !Domain(a))
                    UpperAt(j);
                i = j;
                continue;
            }
            ++i;
        }
    }

    void Rule7() {
        const long n = Size();
        long i = 0;
        while (i < n) {
            if ((i == 0 || m_t[i] == u'\r' || m_t[i] == u'\n') && i < n - 1 && !P(i)) {
                long j = i;
                while (j < n && (IsSpaceTabOrLineBreak(m_t[j]) || P(j)))
                    ++j;
                if (j < n)
                    UpperAt(j);
                // At the start of the text j may equal i, and then i + 1 keeps the loop moving.
                i = j > i ? j : i + 1;
                continue;
            }
            ++i;
        }
    }

    // No rule follows this one, so it may erase without refreshing the marks.
    void Rule8() {
        while (!m_t.empty() && m_t.front() == u' ')
            m_t.erase(0, 1);
        while (!m_t.empty() && m_t.back() == u' ')
            m_t.pop_back();
    }

private:
    void Recompute() {
        if (m_protect)
            m_marks = ReferenceProtectedPositions(m_t);
    }

    bool m_protect;
    Text& m_t;
    std::vector<uint8_t> m_marks;
};

} // namespace

// The sequence matters: "a.b" first becomes "a. b", and only then are there two characters after
// the dot, as Rule6 requires, so the result is "A. B".
void ReferenceAutoCorrectText(const AutoCorrectionOptions& options, Text& text) {
    Reference r(options, text);
    if (options.AddSpacesAfterPunctuationMarksIfNecessary)
        r.Rule1();
    if (options.RemoveExtraSpaces)
        r.Rule2();
    if (options.RemoveSpacesBeforePunctuationMarks)
        r.Rule3();
    if (options.RemoveExtraPunctuationMarks)
        r.Rule4();
    if (options.RemoveExtraParagraph)
        r.Rule5();
    if (options.SwitchTheFirstLetterOfTheSentenceToUppercase)
        r.Rule6();
    if (options.SwitchTheFirstLetterOfTheLineToUppercase)
        r.Rule7();
    if (options.RemoveLeftAndRightSpaceInTheLine)
        r.Rule8();
}
