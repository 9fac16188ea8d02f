/*
 * Turns link lines into groups whose links have distinct URLs, and finds groups whose settings and
 * lines leave no text able to pass. Each parsed line goes through a builder that looks its URL up
 * in a hash table, then either merges the anchors into the link found or appends a new link. The
 * table and the anchor sets refer to links by their index in the group, so links must not be
 * removed or reordered while a builder is in use. The two checks parse the lines again themselves
 * and need no built groups.
 */
#include "links/link_groups.h"

#include "links/anchor_occurrences.h"
#include "links/link_line.h"
#include "links/link_white_space.h"
#include "platform/case_mapping.h"

#include <algorithm>
#include <limits>
#include <utility>

int32_t CoefficientWeight(TextView coefficient) {
    size_t i = 0;
    while (i < coefficient.size() && IsLinkWhiteSpace(coefficient[i]))
        ++i;
    bool negative = false;
    if (i < coefficient.size() && (coefficient[i] == u'+' || coefficient[i] == u'-')) {
        negative = coefficient[i] == u'-';
        ++i;
    }
    // Accumulate with saturation so an absurd coefficient cannot overflow.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    // The cap is one above the largest int32, so "-2147483648" keeps its exact value, while
    // "9999999999" stops at the cap and is clamped to 2147483647 below.
    for (; i < coefficient.size() && coefficient[i] >= u'0' && coefficient[i] <= u'9'; ++i)
        value = std::min(limit, value * 10 + (coefficient[i] - u'0'));
    if (negative)
        value = -value;
    value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max());
    // "", "abc" and "0" all end as 0 here and give 1. A negative weight such as -3 is kept, and
    // ExpandByFrequency gives such a link no entries.
    return value == 0 ? 1 : static_cast<int32_t>(value);
}

LinkGroupBuilder::LinkGroupBuilder(LinkGroup& group) : m_group(group) {
    // Even an empty group needs a table before the first lookup, because FindUrl derives its mask
    // from the table size.
    Reserve(0);
    for (size_t i = 0; i < m_group.Links.size(); ++i)
        InsertUrl(std::hash<TextView>{}(m_group.Links[i].Url), i);
}

void LinkGroupBuilder::Reserve(size_t lines) {
    m_group.Links.reserve(m_group.Links.size() + lines);
    Rehash(m_urlsUsed + lines);
}

void LinkGroupBuilder::Rehash(size_t urls) {
    // At most half of the slots are used, so probe runs stay short.
    size_t size = 16;
    // Sizes stay powers of two, which the masks in PlaceUrl and FindUrl depend on: 9 URLs need 18
    // slots and get 32.
    while (size < urls * 2)
        size *= 2;
    if (size <= m_urlSlots.size())
        return;
    // A slot's place depends on the table size, so each used slot is placed anew from its stored
    // hash. The number of URLs does not change, which is why this calls PlaceUrl and not
    // InsertUrl.
    std::vector<UrlSlot> old = std::exchange(m_urlSlots, std::vector<UrlSlot>(size));
    for (const UrlSlot& slot : old) {
        if (slot.link != kNoLink)
            PlaceUrl(slot);
    }
}

// Linear probing from the hash's home slot, wrapping at the end. It needs a free slot to stop at
// and does not look for duplicates; callers see to both.
void LinkGroupBuilder::PlaceUrl(UrlSlot slot) {
    const size_t mask = m_urlSlots.size() - 1;
    size_t i = slot.hash & mask;
    while (m_urlSlots[i].link != kNoLink)
        i = (i + 1) & mask;
    m_urlSlots[i] = slot;
}

void LinkGroupBuilder::InsertUrl(size_t hash, size_t link) {
    // Keeps at least half of the slots free: 16 slots hold 8 URLs, and the ninth makes the table
    // grow to 32.
    if ((m_urlsUsed + 1) * 2 > m_urlSlots.size())
        Rehash(m_urlsUsed + 1);
    PlaceUrl(UrlSlot{hash, link});
    ++m_urlsUsed;
}

std::optional<size_t> LinkGroupBuilder::FindUrl(TextView url, size_t hash) const {
    const size_t mask = m_urlSlots.size() - 1;
    // An empty slot proves the URL absent, since slots are never cleared and PlaceUrl takes the
    // first free one on the same path.
    for (size_t i = hash & mask; m_urlSlots[i].link != kNoLink; i = (i + 1) & mask) {
        const UrlSlot& slot = m_urlSlots[i];
        if (slot.hash == hash && m_group.Links[slot.link].Url == url)
            return slot.link;
    }
    return std::nullopt;
}

// The set is filled from the link's anchors on the first merge only. After that AddParsed must add
// each new anchor to both the set and the link's list, or the two drift apart.
std::unordered_set<Text>& LinkGroupBuilder::AnchorIndex(size_t link) {
    auto [it, made] = m_anchors.try_emplace(link);
    if (made) {
        for (const AnchorRecord& anchor : m_group.Links[link].Anchors)
            it->second.insert(anchor.Text);
    }
    return it->second;
}

void LinkGroupBuilder::AddLink(TextView url, const std::vector<Text>& anchors,
                               TextView coefficient) {
    // AddParsed moves from its arguments, so the caller's texts are copied first.
    AddParsed(Text(url), std::vector<Text>(anchors), coefficient);
}

void LinkGroupBuilder::AddLink(ParsedLinkLine&& parsed) {
    AddParsed(std::move(parsed.Url), std::move(parsed.Anchors), parsed.Coefficient);
}

void LinkGroupBuilder::AddParsed(Text&& url, std::vector<Text>&& anchors, TextView coefficient) {
    const size_t hash = std::hash<TextView>{}(url);
    if (const std::optional<size_t> existing = FindUrl(url, hash)) {
        std::unordered_set<Text>& known = AnchorIndex(*existing);
        std::vector<AnchorRecord>& list = m_group.Links[*existing].Anchors;
        for (Text& anchor : anchors) {
            // The set takes its own copy of the text, so the anchor can still be moved into the
            // list afterwards.
            if (known.insert(anchor).second)
                list.push_back(AnchorRecord{std::move(anchor), {}});
        }
        return;
    }
    if (url.empty())
        return;
    LinkRecord link;
    link.Url = std::move(url);
    link.Weight = CoefficientWeight(coefficient);
    link.Anchors.reserve(anchors.size());
    // Parsed anchors are already distinct; a short scan keeps a hand-made
    // list distinct without the cost of an index for every link.
    for (Text& anchor : anchors) {
        const bool known = std::any_of(link.Anchors.begin(), link.Anchors.end(),
                                       [&](const AnchorRecord& a) { return a.Text == anchor; });
        if (!anchor.empty() && !known)
            link.Anchors.push_back(AnchorRecord{std::move(anchor), {}});
    }
    // A link without an anchor could never be placed; keep the groups clean.
    if (link.Anchors.empty())
        return;
    // The size before the push is the index the new link is about to get, so the two steps must
    // keep this order.
    InsertUrl(hash, m_group.Links.size());
    m_group.Links.push_back(std::move(link));
}

LinkGroupsBuild BuildLinkGroups(const std::vector<LinkGroupOptions>& options,
                                const std::vector<std::vector<Text>>& lines) {
    LinkGroupsBuild build;
    if (!options.empty())
        build.minDistance = options.front().MinSymbolsBetweenLinks;
    build.groups.reserve(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        LinkGroup group;
        group.Options = options[i];
        if (i < lines.size()) {
            // The builder holds a reference to `group`, so its scope closes before the group is
            // moved into the result.
            LinkGroupBuilder builder(group);
            builder.Reserve(lines[i].size());
            for (const Text& line : lines[i]) {
                ParsedLinkLine parsed = ParseLinkLine(line);
                if (parsed.ok)
                    builder.AddLink(std::move(parsed));
            }
        }
        build.groups.push_back(std::move(group));
    }
    return build;
}

int FindGroupRejectingEveryText(const std::vector<LinkGroupOptions>& options,
                                const std::vector<std::vector<Text>>& lines) {
    for (size_t i = 0; i < options.size(); ++i) {
        // With TotalLinks at 0 or below, a text without links already has enough, so the group
        // cannot reject it for lack of them.
        if (options[i].SkipTextsNotMatchedAllTotalLinksNumbers != 1 || options[i].TotalLinks <= 0)
            continue;
        const bool hasLink = i < lines.size() &&
                             std::any_of(lines[i].begin(), lines[i].end(),
                                         [](const Text& line) { return ParseLinkLine(line).ok; });
        if (!hasLink)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Whether every word of a lower-cased anchor is found in the lower-cased
// template.
bool AnchorWordsOccur(TextView anchor, TextView lowerTemplate) {
    size_t start = 0;
    while (start < anchor.size()) {
        while (start < anchor.size() && IsAnchorSeparator(anchor[start]))
            ++start;
        size_t end = start;
        while (end < anchor.size() && !IsAnchorSeparator(anchor[end]))
            ++end;
        // Each word is sought as a plain substring, apart from the others: for "red car" the
        // template may hold "car" before "red", or only "scar". A true result thus means only that
        // the anchor may occur, while false means one of its words is missing.
        if (end > start && lowerTemplate.find(anchor.substr(start, end - start)) == TextView::npos)
            return false;
        start = end;
    }
    return true;
}

} // namespace

int FindGroupWithoutPossibleAnchors(const std::vector<LinkGroupOptions>& options,
                                    const std::vector<std::vector<Text>>& lines,
                                    TextView templateText) {
    const Text lowerTemplate = ToLowerText(templateText);
    // Groups without a line list are not examined here; FindGroupRejectingEveryText reports those,
    // as it does groups whose lines all fail to parse.
    for (size_t i = 0; i < options.size() && i < lines.size(); ++i) {
        if (options[i].SkipTextsNotMatchedAllTotalLinksNumbers != 1 || options[i].TotalLinks <= 0)
            continue;
        bool hasLink = false;
        bool anchorCanOccur = false;
        for (const Text& line : lines[i]) {
            const ParsedLinkLine link = ParseLinkLine(line);
            if (!link.ok)
                continue;
            hasLink = true;
            // One anchor that can occur, from whichever line, is enough to clear the group; once
            // it is found, the remaining anchors cost no more template searches.
            for (const Text& anchor : link.Anchors)
                anchorCanOccur = anchorCanOccur || AnchorWordsOccur(anchor, lowerTemplate);
        }
        if (hasLink && !anchorCanOccur)
            return static_cast<int>(i);
    }
    return -1;
}
