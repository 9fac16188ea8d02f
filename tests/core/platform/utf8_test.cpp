// The UTF-16 -> UTF-8 conversion writes through a pointer and converts
// blocks of eight or sixteen units at a time where the processor allows;
// its bytes must stay those of the plain one-code-point-at-a-time
// conversion it replaced, which is kept here as the reference.

#include "platform/secure_random.h"
#include "platform/text.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string ReferenceUtf8(TextView text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = '?';
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// A text of fewer than `maxLength` units, each chosen by `unitFor` from a
// random number.
Text RandomText(uint32_t maxLength, const std::function<char16_t(uint32_t pick)>& unitFor) {
    Text text;
    const uint32_t length = SecureRandom32() % maxLength;
    for (uint32_t i = 0; i < length; ++i)
        text += unitFor(SecureRandom32());
    return text;
}

TEST(TextToUtf8, MatchesTheReferenceOnATableOfTexts) {
    const std::vector<Text> texts = {
        u"",
        u"a",
        u"plain ASCII text longer than one block of eight",
        u"Текст на русском, с «кавычками» — и тире",
        u"<p>Смесь <a href=\"http://x.ru/#!/y\">ссылки</a> и текста</p>\r\n",
        u"\u007F\u0080\u07FF\u0800\uFFFF\uD7FF\uE000",
        u"emoji \U0001F600 pair, and \U00010000 \U0010FFFF at the ends",
        Text(1, u'\0') + u"zero inside" + Text(1, u'\0'),
        Text{0xD800},                       // lone high surrogate alone
        Text{0xDC00},                       // lone low surrogate alone
        Text{u'a', 0xD800, u'b'},           // high followed by a non-surrogate
        Text{u'a', 0xDFFF, 0xD800},         // low, then high at the very end
        Text{0xDC00, 0xD800},               // reversed pair
        Text{0xD800, 0xD800, 0xDC00},       // high, then a valid pair
        u"12345678" + Text{0xD83D, 0xDE00}, // a pair right after an ASCII block
        u"1234567" + Text{0xD83D} + u"x1234567890",
    };
    for (const Text& text : texts) {
        EXPECT_EQ(TextToUtf8(text), ReferenceUtf8(text)) << ReferenceUtf8(text);
        std::string appended = "prefix";
        AppendUtf8(text, appended);
        EXPECT_EQ(appended, "prefix" + ReferenceUtf8(text));
    }
}

// Random mixtures of ASCII runs, Cyrillic, three-byte characters, pairs and
// lone surrogates, so that every branch meets every neighbour and block
// boundaries fall everywhere.
TEST(TextToUtf8, MatchesTheReferenceOnRandomTexts) {
    const std::vector<char16_t> alphabet = {u'a',   u' ',   u'<',   u'~',   0x7F,   0x80,   u'ж',
                                            0x7FF,  0x800,  0x20AC, 0xD7FF, 0xD800, 0xDBFF, 0xDC00,
                                            0xDFFF, 0xE000, 0xFFFF, 0xD83D, 0xDE00};
    for (int round = 0; round < 2000; ++round) {
        // Mostly ASCII runs, as in real texts.
        const Text text = RandomText(70, [&](uint32_t pick) {
            return pick % 3 == 0 ? alphabet[pick / 3 % alphabet.size()]
                                 : static_cast<char16_t>(u'a' + pick % 26);
        });
        ASSERT_EQ(TextToUtf8(text), ReferenceUtf8(text)) << round;
    }
}

// The block conversion takes sixteen ASCII units, or eight units of ASCII
// and Cyrillic, at a time, and hands any block holding a wider unit or a
// surrogate to the one-at-a-time way. Each special unit (or pair) is put at
// every offset of texts of every base mixture, so that it lands at each
// place of a block, straddles the boundary between two blocks (a pair at
// units 7 and 8, or 15 and 16) and falls into the short tail.
// Each test below runs for every way the processor allows: sixteen units
// at a time, eight, and one.
class Utf8Ways : public ::testing::Test {
protected:
    void TearDown() override { LimitUtf8VectorLevel(2); }
    template <typename Check> void ForEachWay(Check check) {
        LimitUtf8VectorLevel(2);
        for (int level = Utf8VectorLevel(); level >= 0; --level) {
            LimitUtf8VectorLevel(level);
            SCOPED_TRACE("vector level " + std::to_string(level));
            check();
        }
    }
};

TEST_F(Utf8Ways, MatchTheReferenceAtEveryBlockOffset) {
    const std::vector<Text> bases = {
        Text(40, u'a'),                                   // ASCII only: the 16-unit blocks
        Text(40, u'ж'),                                   // Cyrillic only
        u"Привет, мир! Это текст с пробелами и точками.", // the usual mixture
        u"a\u0430b\u0431c\u0432d\u0433e\u0434f\u0435g\u0436h\u0437i\u0438j\u0439k\u043Al\u043Bm",
        u"\u007F\u0080\u07FF\u007F\u0080\u07FF\u007F\u0080\u07FF\u007F\u0080\u07FF\u007F\u0080"
        u"\u07FF\u007F\u0080\u07FF\u007F\u0080\u07FF", // the limits of one and two bytes
    };
    const std::vector<Text> specials = {
        Text{},               // the base alone
        Text{0x20AC},         // three bytes
        Text{0x0800},         // the smallest three-byte unit
        Text{0xD83D, 0xDE00}, // a pair
        Text{0xD800},         // a lone high surrogate
        Text{0xDFFF},         // a lone low surrogate
        Text{0xDC00, 0xD800}, // two lone halves the wrong way round
        Text{u'\0', 0xFFFF},  // zero and the last unit
    };
    ForEachWay([&] {
        for (const Text& base : bases) {
            for (const Text& special : specials) {
                for (size_t at = 0; at <= base.size(); ++at) {
                    Text text = base;
                    text.insert(at, special);
                    ASSERT_EQ(TextToUtf8(text), ReferenceUtf8(text))
                        << "base " << TextToUtf8(base) << ", special of " << special.size()
                        << " units at " << at;
                    // Output already under way: the blocks are not aligned to it.
                    std::string appended = "xyz";
                    AppendUtf8(text, appended);
                    ASSERT_EQ(appended, "xyz" + ReferenceUtf8(text)) << at;
                }
            }
        }
    });
}

// Long random texts in the program's usual alphabet (ASCII and Cyrillic,
// now and then a wider unit or a pair), so that the block ways meet each
// other in every order.
TEST_F(Utf8Ways, MatchTheReferenceOnLongMixedTexts) {
    const std::vector<char16_t> rare = {0x20AC, 0x2014, 0xD83D, 0xDE00,
                                        0xDBFF, 0xDC00, 0x07FF, 0x80};
    ForEachWay([&] {
        for (int round = 0; round < 500; ++round) {
            const Text text = RandomText(400, [&](uint32_t pick) {
                if (pick % 64 == 0)
                    return rare[pick / 64 % rare.size()];
                if (pick % 3 == 0)
                    return u' ';
                return static_cast<char16_t>(pick % 3 == 1 ? u'а' + pick / 3 % 32
                                                           : u'a' + pick / 3 % 26);
            });
            ASSERT_EQ(TextToUtf8(text), ReferenceUtf8(text)) << round;
        }
    });
}

} // namespace
