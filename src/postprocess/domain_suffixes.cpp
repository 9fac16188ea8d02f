/*
 * Answers whether a piece of text is a known domain suffix, from one hand-kept list. The compiler
 * derives the rest from that list: a sorted copy for the lookup and the greatest entry length. A
 * lookup first compares lengths and then searches the sorted copy, while callers that want the
 * entries get the list in its written order. An edit to the list therefore carries through to both
 * derived constants, but the count in the header must be changed with it.
 */
#include "postprocess/domain_suffixes.h"

#include <algorithm>
#include <array>

namespace {

// clang-format off
constexpr std::array<TextView, kDomainSuffixCount> kSuffixes = {
    u".aero", u".asia", u".biz", u".cat", u".com", u".coop", u".edu", u".gov", u".info", u".int",
    u".jobs", u".mil", u".mobi", u".museum", u".name", u".net", u".org", u".pro", u".tel",
    u".travel", u".ac", u".ad", u".ae", u".af", u".ag", u".ai", u".al", u".am", u".an", u".ao",
    u".aq", u".ar", u".as", u".at", u".au", u".aw", u".ax", u".az", u".ba", u".bb", u".bd", u".be",
    u".bf", u".bg", u".bh", u".bi", u".bj", u".bm", u".bn", u".bo", u".br", u".bs", u".bt", u".bv",
    u".bw", u".by", u".bz", u".ca", u".cc", u".cd", u".cf", u".cg", u".ch", u".ci", u".ck", u".cl",
    u".cm", u".cn", u".co", u".cr", u".cu", u".cv", u".cx", u".cy", u".cz", u".de", u".dj", u".dk",
    u".dm", u".do", u".dz", u".ec", u".ee", u".eg", u".er", u".es", u".et", u".eu", u".fi", u".fj",
    u".fk", u".fm", u".fo", u".fr", u".ga", u".gb", u".gd", u".ge", u".gf", u".gg", u".gh", u".gi",
    u".gl", u".gm", u".gn", u".gp", u".gq", u".gr", u".gs", u".gt", u".gu", u".gw", u".gy", u".hk",
    u".hm", u".hn", u".hr", u".ht", u".hu", u".id", u".ie", u".il", u".im", u".in", u".io", u".iq",
    u".ir", u".is", u".it", u".je", u".jm", u".jo", u".jp", u".ke", u".kg", u".kh", u".ki", u".km",
    u".kn", u".kp", u".kr", u".kw", u".ky", u".kz", u".la", u".lb", u".lc", u".li", u".lk", u".lr",
    u".ls", u".lt", u".lu", u".lv", u".ly", u".ma", u".mc", u".md", u".me", u".mg", u".mh", u".mk",
    u".ml", u".mm", u".mn", u".mo", u".mp", u".mq", u".mr", u".ms", u".mt", u".mu", u".mv", u".mw",
    u".mx", u".my", u".mz", u".na", u".nc", u".ne", u".nf", u".ng", u".ni", u".nl", u".no", u".np",
    u".nr", u".nu", u".nz", u".om", u".pa", u".pe", u".pf", u".pg", u".ph", u".pk", u".pl", u".pm",
    u".pn", u".pr", u".ps", u".pt", u".pw", u".py", u".qa", u".re", u".ro", u".rs", u".ru", u".rw",
    u".sa", u".sb", u".sc", u".sd", u".se", u".sg", u".sh", u".si", u".sj", u".sk", u".sl", u".sm",
    u".sn", u".so", u".sr", u".st", u".su", u".sv", u".sy", u".sz", u".tc", u".td", u".tf", u".tg",
    u".th", u".tj", u".tk", u".tl", u".tm", u".tn", u".to", u".tp", u".tr", u".tt", u".tv", u".tw",
    u".tz", u".ua", u".ug", u".uk", u".us", u".uy", u".uz", u".va", u".vc", u".ve", u".vg", u".vi",
    u".vn", u".vu", u".wf", u".ws", u".ye", u".yt", u".yu", u".za", u".zm", u".zw",
    u".xn--0zwm56d", u".xn--11b5bs3a9aj6g", u".xn--80akhbyknj4f", u".xn--9t4b11yi5a",
    u".xn--deba0ad", u".xn--g6w251d", u".xn--hgbk6aj7f53bba", u".xn--hlcj6aya9esc7a",
    u".xn--jxalpdlp", u".xn--kgbechtv", u".xn--zckzah", u".arpa", u".bitnet", u".csnet", u".exit",
    u".i2p", u".local", u".onion", u".oz", u".freenet", u".uucp",
};
// clang-format on

// A sorted copy for binary search, made at compile time.
constexpr std::array<TextView, kDomainSuffixCount> kSorted = [] {
    // The copy drops the const of the list, so it can be sorted while the written order stays as
    // it is. A prefix sorts before its extensions: ".ae" comes right before ".aero".
    auto sorted = kSuffixes;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();

// Counts UTF-16 units with the dot; ".xn--hgbk6aj7f53bba" gives 19.
constexpr std::size_t kLongest = [] {
    std::size_t longest = 0;
    for (TextView suffix : kSuffixes)
        longest = std::max(longest, suffix.size());
    return longest;
}();

// Looking at neighbours is enough because sorting puts equal entries side by side. Two or more
// entries short of the count would also stop the build here, as the unfilled places are equal
// empty views; a single one would pass.
static_assert(std::adjacent_find(kSorted.begin(), kSorted.end()) == kSorted.end(),
              "domain suffixes must be distinct");

} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const TextView, kDomainSuffixCount> DomainSuffixes() {
    return kSuffixes;
}

bool IsDomainSuffix(TextView candidate) {
    if (candidate.size() > kLongest)
        return false;
    // The search relies on the same default ordering that sorted the table.
    return std::binary_search(kSorted.begin(), kSorted.end(), candidate);
}

std::size_t LongestDomainSuffixLength() {
    return kLongest;
}
