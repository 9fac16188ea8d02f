/*
 * Answers each choice with a fresh random index into the list it is given.
 */
#include "links/links_chooser_random.h"

#include "platform/secure_random.h"

namespace {

// u * 2^-32 * n truncated, computed exactly in integers; lies in 0 .. n-1.
size_t RandomIndex(size_t n) {
    // For n = 3 a draw of 2^31 gives 1; n = 0 would give 0, no valid index, so lists must not be
    // empty.
    return static_cast<size_t>((uint64_t{SecureRandom32()} * n) >> 32);
}

} // namespace

size_t CLinksChooserRandom::ChoosePosition(const std::vector<int32_t>& positions) {
    return RandomIndex(positions.size());
}

size_t CLinksChooserRandom::ChooseAnchor(const std::vector<AnchorRecord>& anchors) {
    return RandomIndex(anchors.size());
}

size_t CLinksChooserRandom::ChooseLink(const std::vector<LinkRecord>& links) {
    return RandomIndex(links.size());
}
