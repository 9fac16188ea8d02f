/*
 * Checks that hashing many messages in one call gives the digests of hashing them one by one.
 * Md5Batch and Md5BatchPortable get the same list of views and write one digest per view, in
 * order, into an array the caller has sized; each digest is then held against Md5 on the same
 * view. Published digests tie the batch to fixed values, since agreement alone would not show an
 * error shared by all three.
 */
#include "platform/md5.h"
#include "platform/secure_random.h"
#include "postprocess/md5_batch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Batches of every size up to a few groups, messages of every length
// around the block boundaries (55/56, 63/64, 119/120 bytes), mixed so that
// groups of different block counts and partly filled groups occur.
TEST(Md5Batch, EqualsTheOneAtATimeDigest) {
    for (size_t batch = 0; batch <= 40; ++batch) {
        std::vector<std::string> messages;
        for (size_t i = 0; i < batch; ++i) {
            std::string message(SecureRandom32() % 200, '\0');
            for (char& ch : message)
                ch = static_cast<char>(SecureRandom32());
            messages.push_back(message);
        }
        // MD5 padding takes at least 9 bytes, so 55 bytes still fit one 64-byte block (55 + 9 =
        // 64) while 56 need two; 119 bytes fit two and 120 need three.
        for (const size_t length : {size_t{0}, size_t{55}, size_t{56}, size_t{63}, size_t{64},
                                    size_t{119}, size_t{120}}) {
            if (messages.size() < batch + 7)
                messages.push_back(std::string(length, 'x'));
        }
        // The views point into the strings, so messages must not change from here on.
        const std::vector<std::string_view> views(messages.begin(), messages.end());
        std::vector<Md5Digest> wide(views.size());
        std::vector<Md5Digest> portable(views.size());
        Md5Batch(views, wide.data());
        Md5BatchPortable(views, portable.data());
        for (size_t i = 0; i < views.size(); ++i) {
            ASSERT_EQ(wide[i], Md5(views[i])) << "batch " << batch << ", message " << i;
            ASSERT_EQ(portable[i], Md5(views[i])) << "batch " << batch << ", message " << i;
        }
    }
}

TEST(Md5Batch, PublishedVectors) {
    const std::vector<std::string_view> inputs = {"", "a", "abc", "message digest",
                                                  "abcdefghijklmnopqrstuvwxyz"};
    std::vector<Md5Digest> digests(inputs.size());
    Md5Batch(inputs, digests.data());
    EXPECT_EQ(DigestToHex(digests[0]), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(DigestToHex(digests[1]), "0CC175B9C0F1B6A831C399E269772661");
    EXPECT_EQ(DigestToHex(digests[2]), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(DigestToHex(digests[3]), "F96B697D7CB7938D525A2F31AAF161D0");
    EXPECT_EQ(DigestToHex(digests[4]), "C3FCD3D76192E4007DFB496CCA67E13B");
}

} // namespace
