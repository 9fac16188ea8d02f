#include "links/excluded_positions.h"
#include "links/region_markers.h"
#include "postprocess/protected_positions.h"

#include <gtest/gtest.h>

namespace {

// The marks as a picture: "#" for a marked position, "." otherwise.
std::string Picture(const std::vector<uint8_t>& marks) {
    std::string out;
    for (uint8_t mark : marks)
        out += mark ? '#' : '.';
    return out;
}

TEST(ExcludedPositions, MarksTheRegions) {
    struct Case {
        const char16_t* text;
        const char* marks;
    };
    for (const Case& c : std::vector<Case>{
             {u"plain text", ".........."},
             {u"ab/!cd!/ef", "..######.."},
             {u"x/!a!/y/!b", ".#####.###"}, // an unclosed "/!" runs to the end
             {u"ab!/cd", "####.."},         // a lone "!/" covers back to the start
             {u"a!/b/!c!/d", "###.#####."}, // ... or back to the previous region
             {u"/!a!/bc!/d", "#########."},
             {u"/!/x", "####"}, // "/!/" shares its "!": no closing marker here
             {u"/!/x!/", "######"},
             {u"!/!x", "##.."},
             {u"!/!x!/", "######"},
             {u"", ""},
         }) {
        EXPECT_EQ(Picture(ExcludedPositions(c.text, ProtectedPositions(c.text))), c.marks)
            << TextToUtf8(c.text);
    }
}

TEST(ExcludedPositions, MarkersInsideTagsAreNotMarkers) {
    struct Case {
        const char16_t* text;
        const char* marks;
    };
    for (const Case& c : std::vector<Case>{
             {u"<i u=\"#!/t\">a", "............."},
             {u"<i u=\"/!\">ab", "............"},
             {u"/!a<i u='!/'>b!/c", "################."},
         }) {
        EXPECT_EQ(Picture(ExcludedPositions(c.text, ProtectedPositions(c.text))), c.marks)
            << TextToUtf8(c.text);
    }
}

TEST(RemoveRegionMarkers, RemovesMarkersOutsideTags) {
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    for (const Case& c : std::vector<Case>{
             {u"a/!b!/c", u"abc"},
             {u"no markers at all", u"no markers at all"},
             {u"a!b/c", u"a!b/c"},
             {u"/!/", u"/"}, // "/!" goes first, leaving "/"
             {u"!/!", u"!"}, // likewise, leaving "!"
             {u"!/!/", u""}, // "/!" goes, then the "!/" it leaves behind
             {u"/!!/", u""},
             {u"<a href=\"http://shop.ru/#!/tea\">tea</a> /!x!/",
              u"<a href=\"http://shop.ru/#!/tea\">tea</a> x"},
             {u"<img src='/!x.png'>/!y", u"<img src='/!x.png'>y"},
             // Markers on both sides of the four-character blocks of the scan.
             {u"abc/!defgh", u"abcdefgh"},
             {u"abc!/efgh", u"abcefgh"},
             {u"abcdefg!/", u"abcdefg"},
             {u"abcdefgh/!", u"abcdefgh"},
             {u"ab!cd/ef!g/h", u"ab!cd/ef!g/h"},
         }) {
        Text text = c.text;
        RemoveRegionMarkers(text);
        EXPECT_EQ(TextToUtf8(text), TextToUtf8(c.expected)) << TextToUtf8(c.text);
    }
}

} // namespace
