/*
 * Checks the reduction of a text to its canonical form, first on fixed examples, then against
 * slow, literal models of tag deletion and stop word removal. Expected values are written as
 * Unicode and encoded to code page 1251, because canonical forms are compared as bytes. The random
 * tests draw short strings from tiny alphabets, so awkward arrangements come up often, and print
 * the input that fails, as no seed is set here to replay it.
 */
#include "platform/cp1251.h"
#include "platform/secure_random.h"
#include "postprocess/canonical_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Canonical(const Text& text) {
    return MakeCanonicalText(FilterBytes(text));
}

std::string Bytes(const Text& text) {
    return EncodeCp1251(text);
}

// Scales a 32-bit draw to 0..count-1 by keeping the upper half of the 64-bit product: for count
// 14, a draw of 0x80000000 gives 7. A count of 0 gives 0.
size_t Pick(size_t count) {
    return static_cast<size_t>(static_cast<uint64_t>(SecureRandom32()) * count >> 32);
}

TEST(CanonicalText, Examples) {
    struct Case {
        Text text;
        Text canonical;
    };
    // A stop word goes only with a space on both sides, and neighbours of the same word cannot
    // share one space: in "x и и и y" the first and third go and the middle one stays, while the
    // doubled spaces of "x  в  в  y" let both go.
    const Case cases[] = {
        {u"<p>Это и и тест, (да)!</p>\r\nВ доме", u"это и тест доме"},
        {u"Мы любим вкусный кофе с молоком!", u"мы любим вкусный кофе молоком"},
        // Stop words at the ends of the text stay: no space before or after.
        {u"И вот мы здесь и", u"и вот мы здесь и"},
        {u"  и вот мы здесь и  ", u"вот мы здесь"},
        {u"и и и", u"и и"},
        {u"x и и и y", u"x и y"},
        {u"x в и y", u"x y"},
        {u"x в в и y", u"x в y"},
        {u"x  в  в  y", u"x y"},
        {u"слово<br>слово", u"словослово"},
        {u"кто-то: (нет)", u"ктото нет"},
        {u"ЁЛКА\tи\r\nЕЛЬ", u"ёлка ель"},
        {u"<b>!</b>", u""},
        {u"   ", u""},
        {u"", u""},
        {u"a > b", u"a > b"},
        {u"a < b", u"a < b"},
        {u"<<a>", u"<"},
        {u"a<b<c>d>e", u"ae"},
        {u"x<y>z>", u"xz>"},
        // Characters outside the code page become "?", which is punctuation.
        {u"日本 текст", u"текст"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Canonical(c.text), Bytes(c.canonical)) << TextToUtf8(c.text);
}

TEST(CanonicalText, StopWordListIsComplete) {
    // Pins the size because the loop below cannot notice a word missing from the list.
    EXPECT_EQ(kStopWords.size(), 46u);
    // Each stop word alone between two other words disappears.
    for (const auto word : kStopWords) {
        const Text text = u"начало " + Text(word) + u" конец";
        EXPECT_EQ(Canonical(text), Bytes(u"начало конец")) << TextToUtf8(word);
    }
}

// The tag rule, done literally with erase and search on the whole text.
std::string DeleteTagsLiterally(std::string text) {
    size_t close = text.find('>');
    while (close != std::string::npos) {
        // The nearest "<" before the ">" pairs with it, so inner tags go first: "a<b<c>d>e"
        // becomes "a<bd>e", then "ae".
        const size_t open = text.rfind('<', close);
        if (open != std::string::npos) {
            text.erase(open, close - open + 1);
            if (text.empty() || open >= text.size())
                break;
            close = text.find('>', open);
        } else {
            if (close + 1 == text.size())
                break;
            // An unpaired ">" stays in the text, so the search must step past it or it would find
            // the same one forever.
            close = text.find('>', close + 1);
        }
    }
    return text;
}

TEST(CanonicalText, TagDeletionMatchesTheLiteralRule) {
    const std::string alphabet = "<>ab";
    for (int round = 0; round < 20000; ++round) {
        std::string text(Pick(14), ' ');
        for (char& ch : text)
            ch = alphabet[Pick(alphabet.size())];
        ASSERT_EQ(DeleteHtmlTags(text), DeleteTagsLiterally(text)) << text;
    }
}

// Must run after RemoveStopWords, not before: spaces at the ends and doubled spaces decide which
// stop words go.
std::string CollapseSpaces(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        if (ch == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(ch);
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// MakeCanonicalText removes stop words on a word list; it must give what
// the literal byte passes give, however the words and spaces are arranged.
TEST(CanonicalText, WordLevelStopWordsMatchTheBytePasses) {
    // Some words begin with others, such as "чтобы" with "что" and "вв" with "в", so a match on
    // part of a word would show up as a difference.
    const std::vector<Text> words = {u"и",     u"в",   u"на", u"не", u"что", u"чтобы", u"а",
                                     u"слово", u"дом", u"ия", u"вв", u"о",   u"об"};
    for (int round = 0; round < 20000; ++round) {
        std::string text(Pick(3), ' ');
        const size_t count = Pick(9);
        for (size_t i = 0; i < count; ++i) {
            if (i > 0)
                text.append(1 + Pick(3), ' ');
            text += Bytes(words[Pick(words.size())]);
        }
        text.append(Pick(3), ' ');
        ASSERT_EQ(MakeCanonicalText(text), CollapseSpaces(RemoveStopWords(text)))
            << TextToUtf8(DecodeCp1251(text));
    }
}

} // namespace
