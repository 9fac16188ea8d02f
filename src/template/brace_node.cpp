// Variants of a choice group are numbered alternative by alternative: the
// first alternative's variants come first, then the second's, and so on. In
// random mode each alternative is equally likely, whatever its own count.

#include "template/brace_node.h"

#include "template/random_choice.h"
#include "template/variant_count.h"
#include "template/variant_writer.h"

#include <algorithm>
#include <cmath>

namespace SyntaxStringGenerator {

double CBraceNode::CombineCounts() {
    double sum = 0;
    double running = 0;
    m_runningSums.clear();
    m_firstIndices.clear();
    m_runningSums.reserve(alternatives.size());
    m_firstIndices.reserve(alternatives.size());
    for (const Alternative& alternative : alternatives) {
        sum = SaturatingSum(sum, alternative.count);
        running += alternative.count;
        m_runningSums.push_back(running);
        m_firstIndices.push_back(running - alternative.count);
    }
    return sum;
}

void CBraceNode::OnStructureChanged(TextView) {
    m_plainChoice = std::all_of(alternatives.begin(), alternatives.end(),
                                [](const Alternative& a) { return a.children.empty(); });
}

inline size_t CBraceNode::AlternativeFor(double index) const {
    // The first alternative whose running sum exceeds the index: a short
    // scan for the usual handful of alternatives, else a binary search.
    const double* sums = m_runningSums.data();
    const size_t n = m_runningSums.size();
    if (n > 16)
        return static_cast<size_t>(std::upper_bound(sums, sums + n, index) - sums);
    size_t i = 0;
    while (i < n && !(sums[i] > index))
        ++i;
    return i;
}

void CBraceNode::WritePlainChoice(double index, bool random, VariantWriter& writer) const {
    const size_t n = alternatives.size();
    size_t i = 0;
    if (n > 1) {
        i = random ? RandomBelow(n) : AlternativeFor(index);
        if (i >= n)
            return; // the index is past the last variant
    } else if (n == 0) {
        return;
    }
    writer.WriteText(alternatives[i].delimiterBefore + 1, alternatives[i].delimiterAfter);
}

void CBraceNode::Expand(double index, bool random, VariantWriter& writer) const {
    // A chosen alternative that is nothing but one nested choice leads
    // straight into that choice: such chains are followed here in a loop
    // rather than handed back to the writer level by level.
    const CBraceNode* group = this;
    for (;;) {
        if (group->m_plainChoice) {
            group->WritePlainChoice(index, random, writer);
            return;
        }
        const std::vector<Alternative>& choices = group->alternatives;
        const size_t n = choices.size();
        size_t i = 0;
        double rest = index;
        if (n > 1) {
            if (random) {
                i = RandomBelow(n);
                rest = -1;
            } else {
                i = group->AlternativeFor(index);
                if (i >= n)
                    return; // the index is past the last variant
                rest = index - group->m_firstIndices[i];
            }
        }
        const Alternative& chosen = choices[i];
        if (chosen.empty())
            return;
        if (chosen.children.size() == 1) {
            const CBracketNode& child = *chosen.children[0];
            if (child.IsChoice() && child.openPosition == chosen.delimiterBefore + 1 &&
                child.closePosition + 1 == chosen.delimiterAfter) {
                // The child's digit is the whole index, if the index fits.
                index = random ? -1 : rest < child.Count() ? writer.FloorDerived(rest) : 0;
                group = static_cast<const CBraceNode*>(&child);
                continue;
            }
        }
        writer.WriteAlternative(chosen, rest, random);
        return;
    }
}

} // namespace SyntaxStringGenerator
