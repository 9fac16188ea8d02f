// Link insertion into one text.
//
// Every group computes, on the text as the earlier groups left it, the
// positions inside HTML tags, inside "/!" ... "!/" regions and inside link
// elements. Occurrences are admitted first come, first served in the order
// links and anchors stand in the group: each admissible start is reserved at
// once, whether or not it is picked later, and reservations last for the
// whole text, across groups. The picks are then replaced from the highest
// position down, so lower positions stay valid while the text grows.

#include "links/link_inserter.h"

#include "links/excluded_positions.h"
#include "links/link_elements.h"
#include "links/link_markup.h"
#include "links/link_white_space.h"
#include "links/links_chooser.h"
#include "platform/case_mapping.h"
#include "postprocess/protected_positions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

LinkInserter::LinkInserter(LinkGroupsBuild build)
    : m_groups(std::move(build.groups)), m_minDistance(build.minDistance) {
    m_indexes.reserve(m_groups.size());
    for (const LinkGroup& group : m_groups)
        m_indexes.emplace_back(group);
}

bool LinkInserter::InsertIntoText(Text& text) {
    if (m_groups.empty())
        return true;
    Text work(TrimTrailingLinkWhiteSpace(text));
    m_usedPositions.clear();
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (!InsertGroupLinks(m_groups[i], m_indexes[i], work))
            return false;
    }
    text = std::move(work);
    return true;
}

bool LinkInserter::InsertGroupLinks(const LinkGroup& group, Text& text) {
    return InsertGroupLinks(group, AnchorIndex(group), text);
}

bool LinkInserter::InsertGroupLinks(const LinkGroup& group, const AnchorIndex& index, Text& text) {
    const LinkGroupOptions& options = group.Options;
    if (options.TotalLinks <= 0)
        return true;

    int32_t start = 0;
    if (options.PutLinksInLastParagraphOnly == 1) {
        const size_t lastLineFeed = text.rfind(u'\n');
        if (lastLineFeed != Text::npos)
            start = static_cast<int32_t>(lastLineFeed + 1);
    }

    const std::vector<uint8_t> insideTags = ProtectedPositions(text);
    const std::vector<uint8_t> excluded = ExcludedPositions(text, insideTags);
    std::vector<LinkRecord> candidates =
        FindCandidates(group, index, text, start, insideTags, excluded);

    std::vector<LinkRecord> picks;
    if (auto chooser = MakeLinksChooser(options, std::move(candidates)))
        chooser->SelectLinks(picks);

    if (options.SkipTextsNotMatchedAllTotalLinksNumbers == 1 &&
        std::cmp_less(picks.size(), options.TotalLinks))
        return false;

    std::stable_sort(picks.begin(), picks.end(), [](const LinkRecord& a, const LinkRecord& b) {
        return a.Anchors.front().Positions.front() < b.Anchors.front().Positions.front();
    });
    for (auto pick = picks.rbegin(); pick != picks.rend(); ++pick) {
        const AnchorRecord& anchor = pick->Anchors.front();
        const size_t position = static_cast<size_t>(anchor.Positions.front());
        const size_t length = anchor.Text.size();
        const Text occurrence = text.substr(position, length);
        text.replace(position, length, MakeLinkMarkup(pick->Url, occurrence));
    }
    return true;
}

std::vector<LinkRecord>
LinkInserter::FindCandidates(const LinkGroup& group, TextView text, int32_t start,
                             const std::vector<uint8_t>& protectedPositions,
                             const std::vector<uint8_t>& excludedPositions) {
    return FindCandidates(group, AnchorIndex(group), text, start, protectedPositions,
                          excludedPositions);
}

std::vector<LinkRecord>
LinkInserter::FindCandidates(const LinkGroup& group, const AnchorIndex& index, TextView text,
                             int32_t start, const std::vector<uint8_t>& protectedPositions,
                             const std::vector<uint8_t>& excludedPositions) {
    const Text lower = ToLowerText(text);
    const std::vector<uint8_t> insideLinks = LinkElementPositions(lower);
    const AnchorMarks marks{protectedPositions, excludedPositions, insideLinks};

    // The hits come in group order, so reserving them one by one serves
    // earlier links and anchors first; only links and anchors that keep a
    // position are copied.
    std::vector<LinkRecord> candidates;
    const AnchorHit* last = nullptr;
    for (const AnchorHit& hit : index.Find(group, lower, start, marks)) {
        if (!ReservePosition(hit.position))
            continue;
        const LinkRecord& link = group.Links[hit.link];
        if (!last || last->link != hit.link) {
            LinkRecord& copy = candidates.emplace_back();
            copy.Url = link.Url;
            copy.Weight = link.Weight;
        }
        if (!last || last->link != hit.link || last->anchor != hit.anchor)
            candidates.back().Anchors.push_back({link.Anchors[hit.anchor].Text, {}});
        candidates.back().Anchors.back().Positions.push_back(hit.position);
        last = &hit;
    }
    return candidates;
}

void LinkInserter::ScanAnchor(AnchorRecord& anchor, TextView lowerText, int32_t start,
                              const std::vector<uint8_t>& protectedPositions,
                              const std::vector<uint8_t>& excludedPositions,
                              const std::vector<uint8_t>& insideLinks) {
    const AnchorMarks marks{protectedPositions, excludedPositions, insideLinks};
    for (const int32_t position : ScanAnchorOccurrences(anchor.Text, lowerText, start, marks)) {
        if (ReservePosition(position))
            anchor.Positions.push_back(position);
    }
}

bool LinkInserter::ReservePosition(int32_t position) {
    if (m_usedPositions.count(position))
        return false;
    if (m_minDistance > 0) {
        // Any reserved u with |u - position| < D conflicts.
        const int64_t low = int64_t{position} - m_minDistance; // exclusive
        auto next = m_usedPositions.upper_bound(
            static_cast<int32_t>(std::max<int64_t>(low, std::numeric_limits<int32_t>::min())));
        if (next != m_usedPositions.end() && int64_t{*next} < int64_t{position} + m_minDistance)
            return false;
    }
    m_usedPositions.insert(position);
    return true;
}
