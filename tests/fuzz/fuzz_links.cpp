// Link lines and link insertion with extreme group options. The input holds
// control bytes, then link lines up to a NUL, then the text to link.

#include "fuzz_input.h"
#include "links/link_groups.h"
#include "links/link_inserter.h"
#include "links/link_line.h"

#include <limits>

namespace {

// Small values, the extremes and everything between, chosen by a byte.
int32_t Extreme(const fuzz::Controls& controls, size_t i) {
    switch (controls.Byte(i) % 5) {
    case 0:
        return controls.Byte(i + 1) % 8;
    case 1:
        return std::numeric_limits<int32_t>::max();
    case 2:
        return std::numeric_limits<int32_t>::min();
    case 3:
        return -1;
    default:
        return controls.Int(i + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Controls controls(data, size, 48);
    const Text input = DecodeTextFileBytes(fuzz::Bytes(data, size));
    // DecodeTextFileBytes stops at a NUL; the rest of the bytes is the text.
    const std::string_view rest = fuzz::Bytes(data, size);
    const size_t nul = rest.find('\0');
    const Text text = nul == std::string_view::npos ? Text() : Utf8ToText(rest.substr(nul + 1));

    std::vector<std::vector<Text>> lines(2);
    size_t from = 0;
    for (size_t group = 0; from <= input.size(); ++group) {
        const size_t end = std::min(input.find(u'\n', from), input.size());
        const Text line = input.substr(from, end - from);
        const ParsedLinkLine parsed = ParseLinkLine(line);
        if (parsed.ok)
            fuzz::Require(!parsed.Url.empty() && !parsed.Anchors.empty());
        SplitCoefficient(line);
        lines[group % 2].push_back(line);
        from = end + 1;
    }

    std::vector<LinkGroupOptions> options(2);
    for (size_t g = 0; g < 2; ++g) {
        const size_t base = g * 24;
        options[g].TotalLinks = Extreme(controls, base);
        options[g].ChooseMethod = controls.Byte(base + 5) % 3;
        options[g].PutLinksInLastParagraphOnly = controls.Bit(8 * (base + 6));
        options[g].DoNotAllowLinksWithIdenticalUrls = controls.Bit(8 * (base + 6) + 1);
        options[g].DoNotAllowLinksWithIdenticalAnchors = controls.Bit(8 * (base + 6) + 2);
        options[g].SkipTextsNotMatchedAllTotalLinksNumbers = controls.Bit(8 * (base + 6) + 3);
        options[g].MinSymbolsBetweenLinks = Extreme(controls, base + 7);
        options[g].FrequencyOptions = Extreme(controls, base + 12);
    }
    LinkInserter inserter(BuildLinkGroups(options, lines));
    Text linked = text;
    inserter.InsertIntoText(linked);
    return 0;
}
