#pragma once
// A choice group {a|b|c}: every variant shows exactly one alternative.

#include "template/bracket_node.h"

namespace SyntaxStringGenerator {

class CBraceNode final : public CBracketNode {
public:
    CBraceNode() { m_choice = true; }

    // The text of the chosen alternative of a plain choice (no alternative
    // holds a group: the commonest kind of group, which the writer handles
    // without a detour through Expand).
    void WritePlainChoice(double index, bool random, VariantWriter& writer) const;

private:
    // Sum of the alternatives' counts (saturating); also records the plain
    // running sums that map an index to its alternative.
    double CombineCounts() override;
    void Expand(double index, bool random, VariantWriter& writer) const override;
    void OnStructureChanged(TextView text) override;

    // The alternative that index mode picks for `index`; the count of
    // alternatives when the index is past the last variant.
    size_t AlternativeFor(double index) const;

    std::vector<double> m_runningSums;
    // Running sum minus own count: the index of an alternative's first
    // variant, subtracted from an index to give the alternative's own.
    std::vector<double> m_firstIndices;
};

} // namespace SyntaxStringGenerator
