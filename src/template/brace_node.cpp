// Variants of a choice group are numbered alternative by alternative: the
// first alternative's variants come first, then the second's, and so on. In
// random mode each alternative is equally likely, whatever its own count.

#include "template/brace_node.h"

#include "platform/secure_random.h"
#include "template/variant_count.h"
#include "template/variant_writer.h"

#include <algorithm>
#include <cmath>

namespace SyntaxStringGenerator {

double CBraceNode::CombineCounts() {
    double sum = 0;
    double running = 0;
    m_runningSums.clear();
    m_runningSums.reserve(alternatives.size());
    for (const Alternative& alternative : alternatives) {
        sum = SaturatingSum(sum, alternative.count);
        running += alternative.count;
        m_runningSums.push_back(running);
    }
    return sum;
}

void CBraceNode::Expand(double index, bool random, VariantWriter& writer) const {
    const size_t n = alternatives.size();
    if (n == 0)
        return;
    if (n == 1) {
        writer.WriteAlternative(alternatives[0], index, random);
        return;
    }
    if (random) {
        const auto drawn =
            static_cast<size_t>(std::floor(static_cast<double>(n) * SecureRandom32() * 0x1.0p-32));
        const size_t i = std::min(drawn, n - 1);
        if (!alternatives[i].empty())
            writer.WriteAlternative(alternatives[i], -1, true);
        return;
    }
    // The first alternative whose running sum exceeds the index.
    size_t i = 0;
    if (n <= 16) {
        while (i < n && !(m_runningSums[i] > index))
            ++i;
    } else {
        i = static_cast<size_t>(
            std::upper_bound(m_runningSums.begin(), m_runningSums.end(), index) -
            m_runningSums.begin());
    }
    if (i == n)
        return; // the index is past the last variant
    const Alternative& chosen = alternatives[i];
    if (!chosen.empty())
        writer.WriteAlternative(chosen, index - (m_runningSums[i] - chosen.count), false);
}

} // namespace SyntaxStringGenerator
