#pragma once
// Building the link groups of a generation job from the link lines.
// Group 1 comes first; every text starts from the same groups.

#include "links/link_group_options.h"
#include "links/link_line.h"
#include "links/link_records.h"
#include "platform/text.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The weight a coefficient stands for: a decimal integer (leading white
// space, an optional sign, digits; the rest ignored), 1 for 0, for an empty
// or non-numeric coefficient, and clamped to the 32-bit range.
int32_t CoefficientWeight(TextView coefficient);

// Fills one group link by link. The URLs of the group are indexed by their
// hash, and so are the anchors of every link that gains anchors from a later
// line, so a group of n lines is built in time linear in n.
class LinkGroupBuilder {
public:
    // `group` must outlive the builder and change only through it.
    explicit LinkGroupBuilder(LinkGroup& group);

    // Adds one parsed link. A link whose URL the group already has only
    // gains the anchors it lacks, in order; its weight stays. A new URL
    // becomes a new link with the weight of `coefficient`; one without a
    // URL or without an anchor is dropped, since it could never be placed.
    void AddLink(TextView url, const std::vector<Text>& anchors, TextView coefficient);
    // The same for a line that parsed; its texts are moved into the group.
    void AddLink(ParsedLinkLine&& parsed);

    // Makes room for this many more links.
    void Reserve(size_t lines);

private:
    void AddParsed(Text&& url, std::vector<Text>&& anchors, TextView coefficient);
    std::unordered_set<Text>& AnchorIndex(size_t link);

    // The URL index: an open-addressing table of (hash, link index) pairs.
    // Equal hashes are told apart by comparing the URLs themselves, so the
    // table holds no copies of them.
    static constexpr size_t kNoLink = static_cast<size_t>(-1);
    struct UrlSlot {
        size_t hash = 0;
        size_t link = kNoLink;
    };
    std::optional<size_t> FindUrl(TextView url, size_t hash) const;
    void InsertUrl(size_t hash, size_t link);
    void PlaceUrl(UrlSlot slot);
    void Rehash(size_t urls);

    LinkGroup& m_group;
    std::vector<UrlSlot> m_urlSlots;
    size_t m_urlsUsed = 0;
    // Anchor texts of the links that were merged into, made on first merge.
    std::unordered_map<size_t, std::unordered_set<Text>> m_anchors;
};

struct LinkGroupsBuild {
    std::vector<LinkGroup> groups;
    int32_t minDistance = 0; // MinSymbolsBetweenLinks of the first group
};

// One group per options record, group i filled from line list i; lines that
// do not parse are skipped silently, missing line lists count as empty.
LinkGroupsBuild BuildLinkGroups(const std::vector<LinkGroupOptions>& options,
                                const std::vector<std::vector<Text>>& lines);

// The index of the first group that can pass no text at all: texts that do
// not receive all of its TotalLinks (above 0) links are discarded, and none
// of its lines gives a link. -1 when there is no such group.
int FindGroupRejectingEveryText(const std::vector<LinkGroupOptions>& options,
                                const std::vector<std::vector<Text>>& lines);

// The index of the first group that discards texts without all of its
// TotalLinks (above 0) links and has links, none of whose anchors can occur
// in a variant of `templateText`: some word of each anchor is found nowhere
// in the template (letter case aside). A variant takes its words from the
// template, so such a group passes no text unless words are glued from
// parts of alternatives. -1 when there is no such group.
int FindGroupWithoutPossibleAnchors(const std::vector<LinkGroupOptions>& options,
                                    const std::vector<std::vector<Text>>& lines,
                                    TextView templateText);
