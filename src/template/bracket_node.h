#pragma once
// The group tree of a template. A group is a {...} choice or a [...]
// permutation; each of its alternatives (the texts between its bars) owns the
// groups that stand at its own top level. The tree holds positions only: every
// operation takes the text the tree was built from, which must outlive it.
//
// Ownership: an alternative owns its children exclusively; deleting a group
// deletes its whole subtree. All walks over the tree (building, counting,
// generating, deleting) keep their own stacks, so the nesting depth of a
// template is bounded only by memory.
//
// Threads: a finished tree is only read while variants are produced; one
// thread at a time may use it (the generation worker), or two threads that
// only read it, each with a writer of its own (the two lanes of a run).

#include "platform/text.h"

#include <memory>
#include <vector>

namespace SyntaxStringGenerator {

class CBracketNode;
class VariantWriter;

struct Alternative {
    // The "{", "[" or "|" that opens the alternative.
    int delimiterBefore = -1;
    // The "|" after it, or the group's closing bracket for the last one.
    int delimiterAfter = -1;
    // The groups at the alternative's top level, in text order.
    std::vector<std::unique_ptr<CBracketNode>> children;
    // Product of the children's counts (saturating), set by CountVariants.
    double count = 1;
    // Running products V0, V0*V1, ... of the children's counts (plain, as
    // the index split uses them), set by CountVariants for two or more.
    std::vector<double> radix;

    bool empty() const { return delimiterAfter - delimiterBefore <= 1; }
};

class CBracketNode {
public:
    CBracketNode(const CBracketNode&) = delete;
    CBracketNode& operator=(const CBracketNode&) = delete;
    // Deletes the whole subtree without recursing into it.
    virtual ~CBracketNode();

    // Recomputes the counts of the whole subtree and returns this group's.
    double CountVariants();
    // This group's count as the last CountVariants left it.
    double Count() const { return m_count; }
    // True for a {...} choice group.
    bool IsChoice() const { return m_choice; }

    // Appends variant `index` of this group (or, with `random`, a variant
    // drawn group by group) to `out`. Never clears `out`. The index is split
    // by the counts the last CountVariants left in the subtree.
    void Generate(double index, Text& out, TextView text, bool random) const;

    // Splits the inside of the group at its top-level bars (not at all when
    // `noSplit`, which a root group uses). Returns the number of alternatives.
    int SplitAlternatives(TextView text, bool noSplit);
    // Builds the groups at the top level of every alternative, and with
    // `recursive` their whole subtrees.
    void FindChildren(TextView text, bool recursive);

    CBracketNode* parent = nullptr;
    int openPosition = -1;
    int closePosition = -1;
    std::vector<Alternative> alternatives;
    int alternativeCount = 0;

protected:
    CBracketNode() = default;

    // Set by choice groups, so that the writer and chains of nested choices
    // can tell them apart without a cast.
    bool m_choice = false;
    // Set by a choice group none of whose alternatives holds a group.
    bool m_plainChoice = false;

private:
    friend class VariantWriter;
    friend class TreeBuilder;

    // The group's own count from its alternatives' counts (which are set).
    virtual double CombineCounts() = 0;
    // Hands the pieces of variant `index` (or a random one) to the writer.
    virtual void Expand(double index, bool random, VariantWriter& writer) const = 0;
    // Called whenever the alternatives or their children changed.
    virtual void OnStructureChanged(TextView text);

    double m_count = 1;
};

// A new group for the bracket pair at open ... close, or none when the pair is
// not a properly nested [...] (tested first) or {...}. A group without parent
// is a root and keeps its bars as plain text. With `recursive` the whole
// subtree is built and counted.
std::unique_ptr<CBracketNode> MakeGroup(TextView text, int open, int close, CBracketNode* parent,
                                        bool recursive);

} // namespace SyntaxStringGenerator
