// The index of a variant is split over the groups of an alternative as a
// mixed-radix number: with group counts V0, V1, ... the digit of group j is
// floor(x / Pj) mod Vj, Pj = V0 * ... * Vj-1. The digits are found from the
// most significant end: the lowest group k with x < Pk+1 takes
// floor(x / Pk), the rest of x goes on to the groups below it, and groups
// never reached keep digit 0.
//
// Writing goes forwards: text up to a group, then the group (which may open
// a run of its own), then the text after it. A run whose last group has no
// text after it is closed before that group is expanded, so chains of
// nested groups do not pile up runs.

#include "template/variant_writer.h"

#include "template/brace_node.h"
#include "template/variant_count.h"

#include <algorithm>
#include <cmath>

namespace SyntaxStringGenerator {

void VariantWriter::Write(const CBracketNode& group, double index, bool random, TextView text,
                          Text& out, bool padded) {
    m_text = text;
    m_textPadded = padded;
    m_utf8 = {{}, nullptr};
    m_output.clear();
    WriteTree(group, index, random);
    out.append(m_output.data(), m_output.size());
}

size_t VariantWriter::WriteUtf8(const CBracketNode& group, double index, bool random, Utf8Text text,
                                std::string& out) {
    m_utf8 = text;
    m_bytes.clear();
    m_units = 0;
    WriteTree(group, index, random);
    m_utf8 = {{}, nullptr};
    out.append(m_bytes.data(), m_bytes.size());
    return m_units;
}

void VariantWriter::WriteTree(const CBracketNode& group, double index, bool random) {
    m_runs.clear();
    m_segments.clear();
    m_digits.clear();
    m_nextGroup = &group;
    m_nextIndex = index;
    m_wholeIndices = !random && index >= 0 && index < 0x1.0p53 && index == FloorIndex(index) &&
                     group.Count() < 0x1.0p53;
    for (;;) {
        if (m_nextGroup != nullptr) {
            const CBracketNode* next = m_nextGroup;
            m_nextGroup = nullptr;
            next->Expand(m_nextIndex, random, *this);
            continue;
        }
        if (m_runs.empty())
            break;
        Run& run = m_runs.back();
        const Segment& segment = m_segments[run.segment];
        if (run.child != segment.lastChild) {
            const CBracketNode& child = **run.child;
            Append(run.textFrom, child.openPosition);
            run.textFrom = child.closePosition + 1;
            ++run.child;
            const double childIndex = random ? -1 : m_digits[run.digit++];
            if (child.m_plainChoice) {
                // Most groups are plain choices: written here and now.
                static_cast<const CBraceNode&>(child).WritePlainChoice(childIndex, random, *this);
                continue;
            }
            m_nextGroup = &child;
            m_nextIndex = childIndex;
            // Nothing follows the last group: the run is done already.
            if (run.child == segment.lastChild && run.textFrom >= segment.end &&
                run.segment + 1 == run.endSegment)
                PopRun();
            continue;
        }
        Append(run.textFrom, segment.end);
        if (++run.segment < run.endSegment) {
            const Segment& following = m_segments[run.segment];
            run.child = following.firstChild;
            run.textFrom = following.begin;
            continue;
        }
        PopRun();
    }
}

void VariantWriter::PopRun() {
    const Run& run = m_runs.back();
    m_segments.shrink(run.firstSegment);
    m_digits.shrink(run.firstDigit);
    m_runs.pop();
}

namespace {

// Splits x over k groups whose running products are P1 ... Pk (P0 is 1) and
// adds their digits to `digits`.
void SplitIndex(double x, const double* products, size_t k, double* digits, bool whole) {
    std::fill_n(digits, k, 0.0);
    // No digit is set when x is not below the product of all counts.
    bool splitting = x < products[k - 1];
    for (size_t j = k; splitting && j-- > 0;) {
        // Here x < P(j+1): group j takes the digit when it is the lowest
        // group that can hold x.
        if (j == 0) {
            digits[0] = whole ? x : FloorIndex(x);
            break;
        }
        const double p = products[j - 1];
        if (x >= p) {
            const double digit = FloorIndex(x / p);
            digits[j] = digit;
            x = NonNegative(x - p * digit);
            splitting = x < p;
        }
    }
}

} // namespace

void VariantWriter::WriteAlternative(const Alternative& alternative, double index, bool random) {
    const size_t k = alternative.children.size();
    const int end = alternative.delimiterAfter;
    if (k == 0) {
        Append(alternative.delimiterBefore + 1, end);
        return;
    }
    const auto* children = alternative.children.data();
    if (k == 1) {
        // One group: its digit is the whole index, if the index fits.
        const CBracketNode& child = *children[0];
        Append(alternative.delimiterBefore + 1, child.openPosition);
        m_nextGroup = &child;
        m_nextIndex = random ? -1 : index < child.Count() ? FloorDerived(index) : 0;
        if (child.closePosition + 1 < end) {
            // The text after the group is written once the group is done.
            const size_t at = m_segments.size();
            m_segments.push({child.closePosition + 1, end, children + 1, children + 1});
            m_runs.push({at, at + 1, at, children + 1, child.closePosition + 1, m_digits.size(),
                         m_digits.size()});
        }
        return;
    }
    const size_t firstDigit = m_digits.size();
    if (!random)
        SplitIndex(index, alternative.radix.data(), k, m_digits.grow(k), m_wholeIndices);
    const size_t at = m_segments.size();
    m_segments.push({alternative.delimiterBefore + 1, end, children, children + k});
    m_runs.push(
        {at, at + 1, at, children, alternative.delimiterBefore + 1, firstDigit, firstDigit});
}

void VariantWriter::WriteSegments(std::span<const Segment> segments, double index, bool random) {
    size_t total = 0;
    for (const Segment& segment : segments)
        total += static_cast<size_t>(segment.lastChild - segment.firstChild);
    if (total == 0) {
        for (const Segment& segment : segments)
            Append(segment.begin, segment.end);
        return;
    }

    const size_t firstDigit = m_digits.size();
    if (!random) {
        // Running products P1 = V0, P2 = V0 * V1, ... over all groups in order.
        m_products.resize(total);
        double product = 1;
        size_t j = 0;
        for (const Segment& segment : segments)
            for (auto* child = segment.firstChild; child != segment.lastChild; ++child, ++j)
                m_products[j] = product *= (*child)->Count();
        SplitIndex(index, m_products.data(), total, m_digits.grow(total), m_wholeIndices);
    }

    const size_t firstSegment = m_segments.size();
    std::copy(segments.begin(), segments.end(), m_segments.grow(segments.size()));
    m_runs.push({firstSegment, m_segments.size(), firstSegment, segments.front().firstChild,
                 segments.front().begin, firstDigit, firstDigit});
}

} // namespace SyntaxStringGenerator
