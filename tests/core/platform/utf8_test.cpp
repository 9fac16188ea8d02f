// The UTF-16 -> UTF-8 conversion writes through a pointer and copies ASCII
// runs in blocks; its bytes must stay those of the plain one-code-point-at-
// a-time conversion it replaced, which is kept here as the reference.

#include "platform/secure_random.h"
#include "platform/text.h"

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
        Text text;
        const uint32_t length = SecureRandom32() % 70;
        for (uint32_t i = 0; i < length; ++i) {
            const uint32_t pick = SecureRandom32();
            // Mostly ASCII runs, as in real texts.
            if (pick % 3 == 0)
                text += alphabet[pick / 3 % alphabet.size()];
            else
                text += static_cast<char16_t>(u'a' + pick % 26);
        }
        ASSERT_EQ(TextToUtf8(text), ReferenceUtf8(text)) << round;
    }
}

} // namespace
