// The anchor index against the search it replaced: a plain copy of the old
// per-anchor scan is the reference, and the inserter must find the same
// candidates, reserve the same positions and link the same texts, on a table
// of tricky cases and on random texts and anchors from a small alphabet.

#include "links/anchor_index.h"
#include "links/excluded_positions.h"
#include "links/link_elements.h"
#include "links/link_inserter.h"
#include "links/link_markup.h"
#include "links/link_white_space.h"
#include "links/links_chooser.h"
#include "platform/case_mapping.h"
#include "platform/secure_random.h"
#include "postprocess/protected_positions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>

namespace {

// ---- The reference: the link search as it was, one scan per anchor. ----

class ReferenceInserter {
public:
    ReferenceInserter(std::vector<LinkGroup> groups, int32_t minDistance)
        : m_groups(std::move(groups)), m_minDistance(minDistance) {}

    // Works on a trimmed copy and assigns it back only when every group succeeded, so a rejected
    // text stays as it was, trailing white space included. Without groups the text is accepted
    // untouched and not even trimmed.
    bool InsertIntoText(Text& text) {
        if (m_groups.empty())
            return true;
        Text work(TrimTrailingLinkWhiteSpace(text));
        // Reservations last for one text and are shared by its groups: a number taken by one group
        // blocks the same and too close numbers in the groups after it.
        m_used.clear();
        for (const LinkGroup& group : m_groups) {
            if (!InsertGroupLinks(group, work))
                return false;
        }
        text = std::move(work);
        return true;
    }

    // Adds one group's links to the text, or returns false when the group demands its full number
    // of links and cannot get it. A group that wants no links accepts the text at once, even with
    // that demand set.
    bool InsertGroupLinks(const LinkGroup& group, Text& text) {
        const LinkGroupOptions& options = group.Options;
        if (options.TotalLinks <= 0)
            return true;
        // The search begins after the last line feed when only the last paragraph may get links. A
        // text without a line feed is one paragraph and is searched from 0.
        int32_t start = 0;
        if (options.PutLinksInLastParagraphOnly == 1) {
            const size_t lastLineFeed = text.rfind(u'\n');
            if (lastLineFeed != Text::npos)
                start = static_cast<int32_t>(lastLineFeed + 1);
        }
        // Computed anew for each group, because the markup inserted by the previous group has
        // moved the offsets.
        const std::vector<uint8_t> insideTags = ProtectedPositions(text);
        const std::vector<uint8_t> excluded = ExcludedPositions(text, insideTags);
        std::vector<LinkRecord> candidates =
            FindCandidates(group, text, start, insideTags, excluded);
        // Without a chooser the picks stay empty, which the check below treats like any other
        // shortfall.
        std::vector<LinkRecord> picks;
        if (auto chooser = MakeLinksChooser(options, std::move(candidates)))
            chooser->SelectLinks(picks);
        // This must come before the first replacement below, so that a refused group has not
        // changed the text. cmp_less compares the unsigned size with the signed total without
        // converting either.
        if (options.SkipTextsNotMatchedAllTotalLinksNumbers == 1 &&
            std::cmp_less(picks.size(), options.TotalLinks))
            return false;
        // Takes for granted that each pick has an anchor with a position; FindCandidates drops the
        // links and anchors that have none.
        std::stable_sort(picks.begin(), picks.end(), [](const LinkRecord& a, const LinkRecord& b) {
            return a.Anchors.front().Positions.front() < b.Anchors.front().Positions.front();
        });
        // Goes from the last position to the first, since each replacement changes the length of
        // what follows. With picks at 4 and 20, replacing at 20 first leaves 4 valid; the other
        // way round, 20 would point to the wrong place.
        for (auto pick = picks.rbegin(); pick != picks.rend(); ++pick) {
            const AnchorRecord& anchor = pick->Anchors.front();
            const size_t position = static_cast<size_t>(anchor.Positions.front());
            const size_t length = anchor.Text.size();
            // The search ran on a lowercased copy, so the link text is cut from the original to
            // keep its capitals. This needs lowercasing to leave all offsets unchanged.
            const Text occurrence = text.substr(position, length);
            text.replace(position, length, MakeLinkMarkup(pick->Url, occurrence));
        }
        return true;
    }

    // Fills in the positions of every anchor, link by link and anchor by anchor. The order
    // matters: each accepted position is reserved at once, so an earlier anchor takes it from a
    // later one. Reservations are not cleared here, which lets a caller run several groups in a
    // row.
    std::vector<LinkRecord> FindCandidates(const LinkGroup& group, TextView text, int32_t start,
                                           const std::vector<uint8_t>& protectedPositions,
                                           const std::vector<uint8_t>& excludedPositions) {
        const Text lower = ToLowerText(text);
        const std::vector<uint8_t> insideLinks = LinkElementPositions(lower);
        // A copy, so the group keeps its full list of links for the next text.
        std::vector<LinkRecord> candidates = group.Links;
        for (LinkRecord& link : candidates) {
            for (AnchorRecord& anchor : link.Anchors) {
                anchor.Positions.clear();
                ScanAnchor(anchor, lower, start, protectedPositions, excludedPositions,
                           insideLinks);
            }
            // Anchors go first, then the links this leaves without any; in the opposite order,
            // links with an empty anchor list would remain.
            std::erase_if(link.Anchors, [](const AnchorRecord& a) { return a.Positions.empty(); });
        }
        std::erase_if(candidates, [](const LinkRecord& l) { return l.Anchors.empty(); });
        return candidates;
    }

    // Takes a position unless it is already taken or lies closer than the minimum distance to a
    // taken one. With distance 3 and 4 taken, 6 is refused and 7 accepted. With distance 0 only an
    // exact repeat is refused.
    bool ReservePosition(int32_t position) {
        if (m_used.count(position))
            return false;
        if (m_minDistance > 0) {
            // One lookup covers both sides: the first reserved position above position - distance
            // is a conflict if it is also below position + distance. The sums use 64 bits and the
            // lower bound is clamped, so neither end can overflow int32_t.
            const int64_t low = int64_t{position} - m_minDistance;
            auto next = m_used.upper_bound(
                static_cast<int32_t>(std::max<int64_t>(low, std::numeric_limits<int32_t>::min())));
            if (next != m_used.end() && int64_t{*next} < int64_t{position} + m_minDistance)
                return false;
        }
        m_used.insert(position);
        return true;
    }

private:
    // The hyphen and the angle brackets are not in the list, so "tea" in "<b>tea</b>" is no whole
    // word here.
    static bool IsSeparator(char16_t ch) {
        return std::u16string_view(u".,!?:;() \r\n\t/").find(ch) != std::u16string_view::npos;
    }
    // Marks past the end of the vector count as unset, so an empty vector means that nothing is
    // marked.
    static bool AnyMarked(const std::vector<uint8_t>& marks, size_t from, size_t to) {
        for (size_t i = from; i < to && i < marks.size(); ++i) {
            if (marks[i])
                return true;
        }
        return false;
    }
    static bool Marked(const std::vector<uint8_t>& marks, size_t at) {
        return at < marks.size() && marks[at];
    }

    // Collects the accepted occurrences of one anchor from start onwards. The anchor is compared
    // with lowercased text as it stands, so it must be in lower case itself to match letters.
    void ScanAnchor(AnchorRecord& anchor, TextView lowerText, int32_t start,
                    const std::vector<uint8_t>& protectedPositions,
                    const std::vector<uint8_t>& excludedPositions,
                    const std::vector<uint8_t>& insideLinks) {
        const TextView a = anchor.Text;
        const size_t m = a.size();
        const size_t n = lowerText.size();
        // An empty anchor would be found at every offset without moving s forward, and the loop
        // would not end.
        if (m == 0)
            return;
        size_t s = static_cast<size_t>(std::max(start, 0));
        while (s < n) {
            const size_t x = lowerText.find(a, s);
            if (x == TextView::npos)
                return;
            // The search moves on by the whole anchor even if this occurrence is rejected below.
            // In "xa a a" the anchor "a a" is found at 1 and refused because of the x; the search
            // goes on from 4 and never sees the one at 3. The index has to reproduce this.
            s = x + m;
            if (x > 0 && !IsSeparator(lowerText[x - 1]))
                continue;
            if (x + m < n && !IsSeparator(lowerText[x + m]))
                continue;
            // Only the first character is tested against these two sets of marks, while the link
            // marks below are tested over the whole anchor. So "tea <a", which starts before a
            // link and runs into it, is refused there.
            if (Marked(protectedPositions, x) || Marked(excludedPositions, x))
                continue;
            if (AnyMarked(insideLinks, x, x + m))
                continue;
            // Comes last because it records the position: an occurrence refused by another test
            // must not block other anchors.
            if (!ReservePosition(static_cast<int32_t>(x)))
                continue;
            anchor.Positions.push_back(static_cast<int32_t>(x));
        }
    }

    std::vector<LinkGroup> m_groups;
    int32_t m_minDistance = 0;
    // Start positions taken so far, kept in order so that ReservePosition can look up the nearest
    // one.
    std::set<int32_t> m_used;
};

// ---- Cases ----

LinkGroup Group(const std::vector<std::vector<Text>>& links, int32_t total = 3) {
    LinkGroup group;
    group.Options.TotalLinks = total;
    // Both inserters choose on their own, so comparing whole texts needs a method that gives the
    // same picks for the same candidates.
    group.Options.ChooseMethod = 0;
    int url = 0;
    for (const auto& anchors : links) {
        LinkRecord link;
        // URLs run from /ua to /uz and repeat from the 27th link on. The weight is set after the
        // increment, so weights start at 1.
        link.Url = u"/u" + Text(1, char16_t(u'a' + url++ % 26));
        for (const Text& anchor : anchors)
            link.Anchors.push_back({anchor, {}});
        link.Weight = url;
        group.Links.push_back(std::move(link));
    }
    return group;
}

// The random test has no seed to replay, so a failure message has to carry the text, the distance
// and all anchors.
std::string Describe(const std::vector<LinkGroup>& groups, TextView text, int32_t minDistance) {
    std::string out = "text \"" + TextToUtf8(text) + "\" distance " + std::to_string(minDistance);
    for (const LinkGroup& group : groups) {
        out += "\n group total " + std::to_string(group.Options.TotalLinks) + " last paragraph " +
               std::to_string(group.Options.PutLinksInLastParagraphOnly) + ":";
        for (const LinkRecord& link : group.Links) {
            out += " [";
            for (const AnchorRecord& anchor : link.Anchors)
                out += "\"" + TextToUtf8(anchor.Text) + "\"";
            out += "]";
        }
    }
    return out;
}

// Compares the whole insertion, then the candidates group after group on the
// unchanged text (reservations carried over), with and without a start.
void ExpectSameAsReference(const std::vector<LinkGroup>& groups, const Text& text,
                           int32_t minDistance) {
    SCOPED_TRACE(Describe(groups, text, minDistance));
    {
        ReferenceInserter reference(groups, minDistance);
        LinkInserter inserter(LinkGroupsBuild{groups, minDistance});
        Text expected = text;
        Text actual = text;
        const bool expectedAccepted = reference.InsertIntoText(expected);
        // The accepted flag is compared first. For a refused text the next check then also proves
        // that the inserter left its input unchanged.
        ASSERT_EQ(inserter.InsertIntoText(actual), expectedAccepted);
        ASSERT_EQ(TextToUtf8(actual), TextToUtf8(expected));
    }
    const std::vector<uint8_t> insideTags = ProtectedPositions(text);
    const std::vector<uint8_t> excluded = ExcludedPositions(text, insideTags);
    // The last start equals the text length, where no candidate may be found. Each start gets
    // fresh inserters, since the previous round's reservations would hide positions.
    for (const int32_t start :
         {0, static_cast<int32_t>(text.size() / 3), static_cast<int32_t>(text.size())}) {
        ReferenceInserter reference(groups, minDistance);
        LinkInserter inserter(LinkGroupsBuild{groups, minDistance});
        for (const LinkGroup& group : groups) {
            const auto expected =
                reference.FindCandidates(group, text, start, insideTags, excluded);
            const auto actual = inserter.FindCandidates(group, text, start, insideTags, excluded);
            ASSERT_EQ(actual, expected) << "start " << start;
        }
    }
}

struct TableCase {
    const char* name;
    std::vector<std::vector<Text>> links;
    Text text;
    int32_t minDistance = 0;
};

TEST(AnchorIndex, FindsWhatThePerAnchorScanFound) {
    // Two rows worked out: "a a" in "a a a a a" is found at 0 and 4, not at 2, as occurrences may
    // not overlap. In "Distance", the first link takes 0, 4, 8 and 12; every "b" is 2 away from
    // one of these, so the second link drops out.
    const std::vector<TableCase> cases = {
        {"Plain", {{u"tea"}, {u"green tea"}}, u"Green tea, tea; green tea"},
        {"RejectedOccurrenceHidesTheNext", {{u"a a"}}, u"xa a a"},
        {"RepeatingAnchor", {{u"a a"}}, u"a a a a a"},
        {"RepeatingAfterComma", {{u"ха, ха"}}, u"ха, ха, ха, ха"},
        {"SeparatorFirst", {{u"(tea"}, {u".tea"}}, u"x (tea (tea .tea, ..tea"},
        {"SeparatorLast", {{u"tea,"}, {u"cup."}}, u"tea, tea,, cup. cup.x"},
        {"OnlySeparators", {{u" "}, {u", "}, {u"."}}, u"a, b. c , d"},
        {"EmptyAnchor", {{u""}, {u"a"}}, u"a b a"},
        {"LongerThanText", {{u"tea cup and more"}}, u"tea cup"},
        {"SameAnchorInTwoLinks", {{u"tea"}, {u"cup", u"tea"}, {u"tea"}}, u"tea cup tea"},
        {"PrefixAnchors", {{u"tea"}, {u"tea cup"}, {u"tea cup set"}}, u"tea cup set, tea cup"},
        {"InsideWord", {{u"ea"}, {u"te"}}, u"tea te ea"},
        {"Distance", {{u"a"}, {u"b"}}, u"a b a b a b a b", 3},
        {"TagsRegionsLinks",
         {{u"tea"}, {u"b"}},
         u"<b>tea</b> /!tea!/ <a href=\"/x\">tea</a> tea <img alt='tea'> b"},
        {"RunsIntoLinkElement", {{u"tea <a"}, {u"tea"}}, u"tea <a href=x>y</a>"},
        {"Cyrillic", {{u"зелёный чай"}}, u"ЗЕЛЁНЫЙ ЧАЙ и зелёный чай."},
        {"LineBreaks", {{u"tea\r\ncup"}, {u"cup"}}, u"tea\r\ncup\r\ncup"},
        {"NoAnchors", {}, u"tea"},
        {"EmptyText", {{u"tea"}}, u""},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkGroup group = Group(c.links, 10);
        ExpectSameAsReference({group}, c.text, c.minDistance);
        group.Options.PutLinksInLastParagraphOnly = 1;
        // The second group has the same anchors, so it competes for positions with the first and
        // searches text that may already hold links.
        ExpectSameAsReference({group, Group(c.links, 2)}, c.text, c.minDistance);
    }
}

// Gives 0 to bound - 1; bound must not be 0.
uint32_t Below(uint32_t bound) {
    return SecureRandom32() % bound;
}

// A count of 0 gives an empty text, so the random rounds also cover empty texts and empty anchors.
Text RandomPieces(const std::vector<const char16_t*>& pieces, uint32_t count) {
    Text out;
    for (uint32_t i = 0; i < count; ++i)
        out += pieces[Below(uint32_t(pieces.size()))];
    return out;
}

TEST(AnchorIndex, RandomTextsAndAnchorsMatchThePerAnchorScan) {
    // Few letters, so anchors often overlap each other and themselves.
    const std::vector<const char16_t*> textPieces = {
        u"a",   u"a", u"b", u"A", u"я",    u"Я",  u" ",  u" ",   u" ",    u",",
        u".",   u"!", u"/", u"-", u"\r\n", u"/!", u"!/", u"<b>", u"</b>", u"<a href=\"x\">",
        u"</a>"};
    // Lower case only, as the search expects, while the text pieces include capitals. The "<" lets
    // an anchor run into a tag.
    const std::vector<const char16_t*> anchorPieces = {u"a", u"a", u"b", u"я", u" ", u" ",
                                                       u",", u".", u"/", u"-", u"<"};
    for (int round = 0; round < 4000; ++round) {
        const Text text = RandomPieces(textPieces, Below(40));
        std::vector<LinkGroup> groups;
        const uint32_t groupCount = 1 + Below(3);
        for (uint32_t g = 0; g < groupCount; ++g) {
            std::vector<std::vector<Text>> links(1 + Below(6));
            for (auto& anchors : links) {
                const uint32_t anchorCount = 1 + Below(3);
                for (uint32_t a = 0; a < anchorCount; ++a)
                    anchors.push_back(RandomPieces(anchorPieces, Below(5)));
            }
            // Totals from 0 to 5, where 0 takes the path that accepts the text without a search.
            LinkGroup group = Group(links, int32_t(Below(6)));
            group.Options.PutLinksInLastParagraphOnly = int32_t(Below(2));
            group.Options.SkipTextsNotMatchedAllTotalLinksNumbers = int32_t(Below(4) == 0);
            groups.push_back(std::move(group));
        }
        // Three rounds out of four have no minimum distance.
        ExpectSameAsReference(groups, text, int32_t(Below(4) == 0 ? Below(6) : 0));
        // A fatal assertion leaves only the helper, so without this check the remaining rounds
        // would go on after a mismatch.
        if (HasFailure())
            return;
    }
}

TEST(AnchorIndex, RepeatedAnchorTextsAreLeftToTheirFirstLink) {
    const LinkGroup group = Group({{u"tea", u"cup"}, {u"tea"}, {u"a a"}, {u"a a"}});
    const AnchorIndex index(group);
    const Text text = u"tea cup a a";
    const std::vector<uint8_t> none;
    const auto hits = index.Find(group, text, 0, AnchorMarks{none, none, none});
    // Each hit is link, anchor, position. Links 1 and 3 repeat earlier anchors and get none:
    // whatever the first link was granted is reserved, and whatever it was refused would be
    // refused again. The empty mark vectors mean that nothing is blocked.
    EXPECT_EQ(hits, (std::vector<AnchorHit>{{0, 0, 0}, {0, 1, 4}, {2, 0, 8}}));
}

} // namespace
