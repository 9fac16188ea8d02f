#pragma once
// A permutation group [a|b|c]: every variant shows all items in some order.
// An item (other than the last) that ends in <...> carries a separator: the
// text between the angle brackets stays at that item's place and is written
// after whichever item stands there.

#include "template/bracket_node.h"

namespace SyntaxStringGenerator {

class CSquareBracketNode final : public CBracketNode {
public:
    CSquareBracketNode() = default;

private:
    // n! times the product of the items' counts (saturating).
    double CombineCounts() override;
    void Expand(double index, bool random, VariantWriter& writer) const override;
    void OnStructureChanged(TextView text) override;

    // Where an item's own text ends and where its separator lies.
    struct ItemLayout {
        int itemEnd = -1;               // end (exclusive) of the item's own text
        int separatorBegin = -1;        // first character inside <...>, or -1
        int separatorEnd = -1;          // the closing ">" (exclusive end)
        size_t firstSeparatorChild = 0; // children from here on are in <...>
    };
    std::vector<ItemLayout> m_layout;
};

} // namespace SyntaxStringGenerator
