#pragma once
// The regions between "/!" and "!/" where no link may start.

#include "platform/text.h"

#include <cstdint>
#include <vector>

// One entry per character of `text`, 1 inside a region (markers included).
// Markers that start at a position marked in `insideTags` (the positions
// inside HTML tags) are not markers: "#!/" in a URL opens or closes nothing.
// An unclosed "/!" covers the rest of the text; a "!/" without an opening
// marker covers everything before it back to the end of the previous region.
std::vector<uint8_t> ExcludedPositions(TextView text, const std::vector<uint8_t>& insideTags);
