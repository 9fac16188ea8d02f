#include "links/link_groups.h"

#include "links/link_line.h"
#include "links/link_white_space.h"

#include <algorithm>
#include <limits>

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
    for (; i < coefficient.size() && coefficient[i] >= u'0' && coefficient[i] <= u'9'; ++i)
        value = std::min(limit, value * 10 + (coefficient[i] - u'0'));
    if (negative)
        value = -value;
    value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max());
    return value == 0 ? 1 : static_cast<int32_t>(value);
}

void AddLink(LinkGroup& group, TextView url, const std::vector<Text>& anchors,
             TextView coefficient) {
    auto hasText = [](const std::vector<AnchorRecord>& list, const Text& text) {
        return std::any_of(list.begin(), list.end(),
                           [&](const AnchorRecord& a) { return a.Text == text; });
    };
    auto existing = std::find_if(group.Links.begin(), group.Links.end(),
                                 [&](const LinkRecord& link) { return link.Url == url; });
    if (existing != group.Links.end()) {
        for (const Text& anchor : anchors) {
            if (!hasText(existing->Anchors, anchor))
                existing->Anchors.push_back(AnchorRecord{anchor, {}});
        }
        return;
    }
    if (url.empty())
        return;
    LinkRecord link;
    link.Url = Text(url);
    link.Weight = CoefficientWeight(coefficient);
    for (const Text& anchor : anchors) {
        if (!anchor.empty() && !hasText(link.Anchors, anchor))
            link.Anchors.push_back(AnchorRecord{anchor, {}});
    }
    // A link without an anchor could never be placed; keep the groups clean.
    if (!link.Anchors.empty())
        group.Links.push_back(std::move(link));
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
            for (const Text& line : lines[i]) {
                const ParsedLinkLine parsed = ParseLinkLine(line);
                if (parsed.ok)
                    AddLink(group, parsed.Url, parsed.Anchors, parsed.Coefficient);
            }
        }
        build.groups.push_back(std::move(group));
    }
    return build;
}
