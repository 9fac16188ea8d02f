#include "links/tag_positions.h"

#include "template/bracket_matching.h"

// Every position from a "<" through its matching ">" inclusive, the match
// found backwards from each ">".
std::vector<uint8_t> LinkTagPositions(TextView text) {
    std::vector<uint8_t> marks(text.size(), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'>')
            continue;
        const int open = FindMatchingBracket(text, 0, static_cast<int>(i), static_cast<int>(i));
        for (size_t j = open < 0 ? i + 1 : static_cast<size_t>(open); j <= i; ++j)
            marks[j] = 1;
    }
    return marks;
}
