// Building, counting and deleting group trees.
//
// A tree is built in one left-to-right pass over the group's text with a
// stack of the groups the pass is inside: an opening bracket starts a child of
// the current alternative, a bar at a group's own level starts its next
// alternative (except in a root group), a closing bracket finishes the group.
// For a properly nested text this gives exactly the groups and alternatives
// that scanning every group with a pair of depth counters gives, in time
// linear in the text. MakeGroup only builds properly nested pairs.

#include "template/bracket_node.h"

#include "template/brace_node.h"
#include "template/bracket_pairs.h"
#include "template/square_bracket_node.h"
#include "template/variant_count.h"
#include "template/variant_writer.h"

#include <utility>

namespace SyntaxStringGenerator {

namespace {

std::unique_ptr<CBracketNode> NewGroup(char16_t opening) {
    if (opening == u'[')
        return std::make_unique<CSquareBracketNode>();
    return std::make_unique<CBraceNode>();
}

// Balance of `open` minus `close` characters over text[first ... last].
int Balance(TextView text, int first, int last, char16_t open, char16_t close) {
    int balance = 0;
    for (int i = first; i <= last; ++i) {
        if (text[i] == open)
            ++balance;
        else if (text[i] == close)
            --balance;
    }
    return balance;
}

} // namespace

class TreeBuilder {
public:
    // Fills the alternatives and the whole subtree of `group`, whose bracket
    // positions are set and whose range is properly nested.
    static void Build(TextView text, CBracketNode& group) {
        struct Level {
            CBracketNode* group;
            bool split;
        };
        std::vector<Level> stack;
        auto open = [&](CBracketNode& node) {
            node.alternatives.clear();
            node.alternatives.push_back({node.openPosition, -1, {}, 1, {}});
            stack.push_back({&node, node.parent != nullptr});
        };
        open(group);
        for (int i = group.openPosition + 1; i < group.closePosition; ++i) {
            const char16_t ch = text[i];
            CBracketNode& current = *stack.back().group;
            if (ch == u'{' || ch == u'[') {
                std::unique_ptr<CBracketNode> child = NewGroup(ch);
                child->parent = &current;
                child->openPosition = i;
                CBracketNode& added = *child;
                current.alternatives.back().children.push_back(std::move(child));
                open(added);
            } else if (ch == u'}' || ch == u']') {
                current.closePosition = i;
                Finish(text, current, i);
                stack.pop_back();
            } else if (ch == u'|' && stack.back().split) {
                current.alternatives.back().delimiterAfter = i;
                current.alternatives.push_back({i, -1, {}, 1, {}});
            }
        }
        Finish(text, group, group.closePosition);
    }

private:
    static void Finish(TextView text, CBracketNode& group, int close) {
        group.alternatives.back().delimiterAfter = close;
        group.alternativeCount = static_cast<int>(group.alternatives.size());
        group.OnStructureChanged(text);
    }
};

CBracketNode::~CBracketNode() {
    // Children are moved out onto a list before their parent goes, so no
    // destructor ever has a subtree left to delete.
    std::vector<std::unique_ptr<CBracketNode>> pending;
    auto takeChildren = [&pending](CBracketNode& node) {
        for (Alternative& alternative : node.alternatives)
            for (std::unique_ptr<CBracketNode>& child : alternative.children)
                if (child)
                    pending.push_back(std::move(child));
    };
    takeChildren(*this);
    while (!pending.empty()) {
        std::unique_ptr<CBracketNode> node = std::move(pending.back());
        pending.pop_back();
        takeChildren(*node);
    }
}

void CBracketNode::OnStructureChanged(TextView) {}

double CBracketNode::CountVariants() {
    // Parents come before their children in this list, so walking it
    // backwards counts every child before its parent.
    std::vector<CBracketNode*> groups{this};
    for (size_t i = 0; i < groups.size(); ++i)
        for (Alternative& alternative : groups[i]->alternatives)
            for (std::unique_ptr<CBracketNode>& child : alternative.children)
                groups.push_back(child.get());
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        CBracketNode& group = **it;
        for (Alternative& alternative : group.alternatives) {
            double product = 1;
            double plain = 1;
            alternative.radix.clear();
            for (const std::unique_ptr<CBracketNode>& child : alternative.children) {
                product = SaturatingProduct(product, child->m_count);
                plain *= child->m_count;
                if (alternative.children.size() >= 2)
                    alternative.radix.push_back(plain);
            }
            alternative.count = product;
        }
        group.m_count = group.CombineCounts();
    }
    return m_count;
}

void CBracketNode::Generate(double index, Text& out, TextView text, bool random) const {
    VariantWriter writer;
    writer.Write(*this, index, random, text, out);
}

int CBracketNode::SplitAlternatives(TextView text, bool noSplit) {
    alternatives.clear();
    int square = 0;
    int brace = 0;
    int delimiter = openPosition;
    for (int i = openPosition + 1; i < closePosition; ++i) {
        switch (text[i]) {
        case u'{':
            ++brace;
            break;
        case u'}':
            --brace;
            break;
        case u'[':
            ++square;
            break;
        case u']':
            --square;
            break;
        case u'|':
            if (square == 0 && brace == 0 && !noSplit) {
                alternatives.push_back({delimiter, i, {}, 1, {}});
                delimiter = i;
            }
            break;
        default:
            break;
        }
    }
    alternatives.push_back({delimiter, closePosition, {}, 1, {}});
    alternativeCount = static_cast<int>(alternatives.size());
    OnStructureChanged(text);
    return alternativeCount;
}

void CBracketNode::FindChildren(TextView text, bool recursive) {
    for (Alternative& alternative : alternatives) {
        alternative.children.clear();
        int square = 0;
        int brace = 0;
        int start = -1;
        for (int i = alternative.delimiterBefore + 1; i < alternative.delimiterAfter; ++i) {
            const char16_t ch = text[i];
            bool closed = false;
            if (ch == u'{') {
                if (brace == 0 && square == 0)
                    start = i;
                ++brace;
            } else if (ch == u'[') {
                if (square == 0 && brace == 0)
                    start = i;
                ++square;
            } else if (ch == u'}') {
                closed = --brace == 0 && square == 0;
            } else if (ch == u']') {
                closed = --square == 0 && brace == 0;
            }
            if (closed) {
                if (auto child = MakeGroup(text, start, i, this, recursive))
                    alternative.children.push_back(std::move(child));
            }
        }
    }
    OnStructureChanged(text);
}

std::unique_ptr<CBracketNode> MakeGroup(TextView text, int open, int close, CBracketNode* parent,
                                        bool recursive) {
    if (open < 0 || close <= open || close >= static_cast<int>(text.size()))
        return nullptr;
    char16_t kind = 0;
    if (text[open] == u'[' && text[close] == u']' && Balance(text, open, close, u'[', u']') == 0)
        kind = u'[';
    else if (text[open] == u'{' && text[close] == u'}' &&
             Balance(text, open, close, u'{', u'}') == 0)
        kind = u'{';
    if (kind == 0 || !IsProperlyNested(text, open, close))
        return nullptr;
    std::unique_ptr<CBracketNode> group = NewGroup(kind);
    group->parent = parent;
    group->openPosition = open;
    group->closePosition = close;
    if (recursive) {
        TreeBuilder::Build(text, *group);
        group->CountVariants();
    } else
        group->SplitAlternatives(text, parent == nullptr);
    return group;
}

} // namespace SyntaxStringGenerator
