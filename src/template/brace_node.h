#pragma once
// A choice group {a|b|c}: every variant shows exactly one alternative.

#include "template/bracket_node.h"

namespace SyntaxStringGenerator {

class CBraceNode final : public CBracketNode {
public:
    CBraceNode() = default;

private:
    // Sum of the alternatives' counts (saturating); also records the plain
    // running sums that map an index to its alternative.
    double CombineCounts() override;
    void Expand(double index, bool random, VariantWriter& writer) const override;

    std::vector<double> m_runningSums;
};

} // namespace SyntaxStringGenerator
