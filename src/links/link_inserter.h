#pragma once
// Link insertion: for each link group in order, occurrences of the group's
// anchor phrases in a text are found, a chooser picks up to TotalLinks of
// them, and each pick is wrapped, with the text's own characters and case,
// in <a href="URL">...</a>.
//
// One inserter serves one generation job. It is built before the worker
// starts and afterwards used only by the worker thread; the groups never
// change, so every text starts from the same groups.

#include "links/anchor_index.h"
#include "links/link_groups.h"
#include "links/link_records.h"
#include "platform/text.h"

#include <cstdint>
#include <set>
#include <vector>

class LinkInserter {
public:
    LinkInserter() = default; // no groups: InsertIntoText accepts unchanged
    explicit LinkInserter(LinkGroupsBuild build);

    // Right-trims the text, then runs every group on it. Returns false when a
    // group rejects the text (it could not place all its links and
    // SkipTextsNotMatchedAllTotalLinksNumbers is on); the text is then left
    // as it was and the caller discards it.
    bool InsertIntoText(Text& text);

    // The steps of InsertIntoText, usable one by one.

    // Places one group's links into `text`; false rejects the text.
    bool InsertGroupLinks(const LinkGroup& group, Text& text);

    // A copy of the group's links whose anchors hold their admissible
    // occurrence starts at or after `start`; anchors and links without any
    // are left out. Every admissible start is reserved on the way, link by
    // link, anchor by anchor, position by position.
    std::vector<LinkRecord> FindCandidates(const LinkGroup& group, TextView text, int32_t start,
                                           const std::vector<uint8_t>& protectedPositions,
                                           const std::vector<uint8_t>& excludedPositions);

    // Adds the admissible starts of one anchor in `lowerText` to its
    // Positions: whole-word occurrences (separators or the text ends on
    // both sides) that start outside tags, outside marked regions and
    // outside link elements (`insideLinks`), and that win ReservePosition.
    void ScanAnchor(AnchorRecord& anchor, TextView lowerText, int32_t start,
                    const std::vector<uint8_t>& protectedPositions,
                    const std::vector<uint8_t>& excludedPositions,
                    const std::vector<uint8_t>& insideLinks);

    // Reserves a start position for the current text unless it equals one
    // already reserved or lies closer than the minimum distance to one.
    bool ReservePosition(int32_t position);

    // Forgets the reservations; InsertIntoText does this for every text.
    void ClearUsedPositions() { m_usedPositions.clear(); }

private:
    // The same, with the index built for the group; the public forms build
    // one for the group they are given.
    bool InsertGroupLinks(const LinkGroup& group, const AnchorIndex& index, Text& text);
    std::vector<LinkRecord> FindCandidates(const LinkGroup& group, const AnchorIndex& index,
                                           TextView text, int32_t start,
                                           const std::vector<uint8_t>& protectedPositions,
                                           const std::vector<uint8_t>& excludedPositions);

    std::vector<LinkGroup> m_groups;
    std::vector<AnchorIndex> m_indexes; // one for each group, built with it
    int32_t m_minDistance = 0;
    std::set<int32_t> m_usedPositions; // UsedPositions of the current text
};
