/*
 * Computes the bar position as the target scaled by attempts over estimated attempts.
 */
#include "generation/job_progress.h"

#include <algorithm>
#include <cmath>

namespace {

// Targets above this fold the attempts onto 0 … 9999.
constexpr int64_t kLargestUnfoldedTarget = 21474836;
constexpr int64_t kFoldModulus = 10000;

} // namespace

int64_t ProgressPosition(int64_t attempts, int64_t accepted, int64_t target, double total) {
    const int64_t done = target > kLargestUnfoldedTarget ? attempts % kFoldModulus : attempts;
    const double estimate =
        std::min(static_cast<double>(target) + static_cast<double>(attempts - accepted), total);
    // Catches a total of 0 or -1, which would divide by zero or go negative.
    if (!(estimate > 0))
        return 0;
    // Target 100, 50 attempts, 40 accepted, total 1000: estimate 110, position 45.
    return static_cast<int64_t>(
        std::trunc(static_cast<double>(target) * static_cast<double>(done) / estimate));
}
