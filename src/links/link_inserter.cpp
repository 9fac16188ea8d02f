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

namespace {

bool IsSeparator(char16_t ch) {
    switch (ch) {
    case u'.':
    case u',':
    case u'!':
    case u'?':
    case u':':
    case u';':
    case u'(':
    case u')':
    case u' ':
    case u'\r':
    case u'\n':
    case u'\t':
    case u'/':
        return true;
    default:
        return false;
    }
}

bool AnyMarked(const std::vector<uint8_t>& marks, size_t from, size_t to) {
    for (size_t i = from; i < to && i < marks.size(); ++i) {
        if (marks[i])
            return true;
    }
    return false;
}

bool Marked(const std::vector<uint8_t>& marks, size_t at) {
    return at < marks.size() && marks[at];
}

} // namespace

LinkInserter::LinkInserter(LinkGroupsBuild build)
    : m_groups(std::move(build.groups)), m_minDistance(build.minDistance) {}

bool LinkInserter::InsertIntoText(Text& text) {
    if (m_groups.empty())
        return true;
    Text work(TrimTrailingLinkWhiteSpace(text));
    m_usedPositions.clear();
    for (const LinkGroup& group : m_groups) {
        if (!InsertGroupLinks(group, work))
            return false;
    }
    text = std::move(work);
    return true;
}

bool LinkInserter::InsertGroupLinks(const LinkGroup& group, Text& text) {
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
    std::vector<LinkRecord> candidates = FindCandidates(group, text, start, insideTags, excluded);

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
    const Text lower = ToLowerText(text);
    const std::vector<uint8_t> insideLinks = LinkElementPositions(lower);

    std::vector<LinkRecord> candidates = group.Links;
    for (LinkRecord& link : candidates) {
        for (AnchorRecord& anchor : link.Anchors) {
            anchor.Positions.clear();
            ScanAnchor(anchor, lower, start, protectedPositions, excludedPositions, insideLinks);
        }
        std::erase_if(link.Anchors, [](const AnchorRecord& a) { return a.Positions.empty(); });
    }
    std::erase_if(candidates, [](const LinkRecord& l) { return l.Anchors.empty(); });
    return candidates;
}

void LinkInserter::ScanAnchor(AnchorRecord& anchor, TextView lowerText, int32_t start,
                              const std::vector<uint8_t>& protectedPositions,
                              const std::vector<uint8_t>& excludedPositions,
                              const std::vector<uint8_t>& insideLinks) {
    const TextView a = anchor.Text;
    const size_t m = a.size();
    const size_t n = lowerText.size();
    if (m == 0)
        return;
    size_t s = static_cast<size_t>(std::max(start, 0));
    while (s < n) {
        const size_t x = lowerText.find(a, s);
        if (x == TextView::npos)
            return;
        s = x + m; // occurrences of one anchor never overlap
        if (x > 0 && !IsSeparator(lowerText[x - 1]))
            continue;
        if (x + m < n && !IsSeparator(lowerText[x + m]))
            continue;
        if (Marked(protectedPositions, x) || Marked(excludedPositions, x))
            continue;
        // A link inside a link is invalid HTML: skip an occurrence that
        // starts in, or runs into, an existing link element.
        if (AnyMarked(insideLinks, x, x + m))
            continue;
        if (!ReservePosition(static_cast<int32_t>(x)))
            continue;
        anchor.Positions.push_back(static_cast<int32_t>(x));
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
