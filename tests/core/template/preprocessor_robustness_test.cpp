// Large, deep and malformed templates: each ends in a result, quickly.

#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "template/check_template.h"
#include "template/preprocessor.h"

#include <gtest/gtest.h>
#include <string>

namespace {

Text Repeat(TextView piece, size_t times) {
    Text out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out.append(piece);
    return out;
}

Text Number(size_t n) {
    return AsciiToText(std::to_string(n));
}

TEST(PreprocessorRobustness, TwoMegabyteTemplateWithDirectives) {
    Text article;
    ASSERT_EQ(ReadTextFile(VERBOSA_BENCH_DIR "/huge.txt", article), kReadOk);
    // Both sets have two values and each use takes the second, so one copy gets b and the other d.
    Text text = u"#set %city% = {Москва|Казань}\r\n#const = {a|b}\r\n#const = {c|d}\r\n";
    while (text.size() < 2'000'000) {
        text += u"/# комментарий #/ %city% %const%[2]\r\n";
        text += article;
    }
    const TemplateCheck check = CheckTemplate(text, UndefinedVariableAnswer::Ask);
    ASSERT_EQ(check.status, TemplateCheckStatus::Passed) << check.result.code;
    // Two copies, one per constant set.
    EXPECT_GT(check.processedText.size(), 2 * (text.size() - 200'000));
}

TEST(PreprocessorRobustness, BinaryFileAsTemplate) {
    std::string bytes;
    // Unsigned multiplication wraps by definition, so the top byte gives the same mixed bytes on
    // each run.
    for (unsigned i = 0; i < 200'000; ++i)
        bytes += static_cast<char>((i * 2654435761u) >> 24);
    const Text text = DecodeCp1251(bytes);
    const TemplateCheck check = CheckTemplate(text, UndefinedVariableAnswer::No);
    EXPECT_NE(check.status, TemplateCheckStatus::Question);
    // Every byte value, including the comment placeholder and NUL.
    Text all;
    for (int c = 0; c < 0x10000; c += 7)
        all += static_cast<char16_t>(c);
    const PreprocessResult r = Preprocess(all + all);
    // An undefined variable (119) still yields the processed text; a result with another fault
    // must come without text.
    if (!r.ok() && r.result.code != 119) {
        EXPECT_TRUE(r.text.empty());
    }
}

TEST(PreprocessorRobustness, DeepNesting) {
    const size_t depth = 100'000;
    const Text nested = Repeat(u"{", depth) + u"a" + Repeat(u"}", depth);
    EXPECT_EQ(CheckTemplate(nested, UndefinedVariableAnswer::Ask).status,
              TemplateCheckStatus::Passed);
    EXPECT_EQ(Preprocess(u"#set %v% = " + nested + u"\r\n%v%%v%").result.code, 0);

    // An unclosed [ is code 4, in the template as in a variable's value.
    const Text open = Repeat(u"[", depth) + u"a";
    EXPECT_EQ(Preprocess(open).result.code, 4);
    EXPECT_EQ(Preprocess(u"#set %v% = " + open + u"\r\n").result.code, 4);
}

TEST(PreprocessorRobustness, LongVariableChainsAndManyVariables) {
    // %c0% -> %c1% -> ... -> "end", defined in reverse name order too.
    Text chain;
    const size_t length = 20'000;
    // Each value wraps the next name in < and >, so %c0% opens 20,000 levels before it reaches the
    // word end.
    for (size_t i = 0; i < length; ++i)
        chain += u"#set %c" + Number(i) + u"% = <%c" + Number(i + 1) + u"%>\r\n";
    chain += u"#set %c" + Number(length) + u"% = end\r\n%c0%";
    const PreprocessResult r = Preprocess(chain);
    ASSERT_TRUE(r.ok()) << r.result.code;
    EXPECT_EQ(r.text, Repeat(u"<", length) + u"end" + Repeat(u">", length));

    Text many;
    // Searching all definitions for each use would take up to 50,000 * 50,000 = 2.5 billion steps.
    for (size_t i = 0; i < 50'000; ++i)
        many += u"#set %v" + Number(i) + u"% = " + Number(i) + u"\r\n";
    for (size_t i = 0; i < 50'000; ++i)
        many += u"%v" + Number(i) + u"% ";
    const PreprocessResult manyResult = Preprocess(many);
    EXPECT_TRUE(manyResult.ok()) << manyResult.result.code << " at " << manyResult.result.position;
}

TEST(PreprocessorRobustness, ExponentialVariablesStopAtTheSizeLimit) {
    Text text;
    // Each name stands for the next one twice, so %v0% would grow to 2^40 characters, out of 41
    // short definitions with no recursion in them.
    for (int i = 0; i < 40; ++i)
        text +=
            u"#set %v" + Number(i) + u"% = %v" + Number(i + 1) + u"%%v" + Number(i + 1) + u"%\r\n";
    text += u"#set %v40% = x\r\n%v0%";
    EXPECT_EQ(Preprocess(text).result, (CheckResult{0, 117}));
}

TEST(PreprocessorRobustness, ManyDirectivesOnOneLine) {
    // Directives that are not at a line start, and markers, by the thousand.
    const Text line = Repeat(u"x #set #include #const ", 50'000);
    EXPECT_EQ(Preprocess(Repeat(u"x #set %%", 50'000) + u"\r\n").result.code, 119);
    // #set behind text is plain, so the first fault is the #include at 7, after x, a blank, #set
    // and another blank.
    EXPECT_EQ(Preprocess(line).result, (CheckResult{2 + 5, 113}));
    EXPECT_TRUE(Preprocess(Repeat(u"/# #include \"x\" #/", 50'000)).ok());
    // The first #/, at 5, closes the comment; the next, at 8, has none to close.
    EXPECT_EQ(Preprocess(Repeat(u"/# a #/ #/", 50'000)).result, (CheckResult{8, 120}));
}

} // namespace
