/*
 * Runs Preprocess on small templates and compares the fault's code and position, or the processed
 * text, with the expected ones. Two tables drive the cases that need only a text; the include
 * cases use a fixture that writes files to a fresh temporary folder and mostly names them by
 * absolute path. Positions refer to the template as written, even when the fault lies in an
 * included file, and a fault that shows only in the expanded text is reported at 0.
 */
#include "platform/text_file.h"
#include "template/check_template.h"
#include "template/preprocessor.h"
#include "template/preprocessor_includes.h"
#include "template/preprocessor_text.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Show(TextView text) {
    return TextToUtf8(text);
}

// ---------------------------------------------------------------------------
// Faults of a template on its own: code and position as the editor counts
// them (a CR LF line break is one character).

struct FaultCase {
    const char16_t* name;
    const char16_t* templateText;
    int code;
    // Index of the character the fault is reported at. It is -1 for a use whose bracket has only
    // blanks after it on the line, the value SkipBlanks gives when it finds nothing.
    int position;
};

// With too many values, the first line takes 14 characters and one for its CR LF, so the second
// starts at 15; its second bar, at 17 in that line, is reported as 32. With too few, the third
// line starts at 30 and its closing brace at 13 gives 43. A bracket fault is reported one past the
// bracket: in a, CR LF, } the brace stands at 2 and gives 3. A malformed definition is reported at
// the # of its #set.
const FaultCase kFaults[] = {
    // Comments.
    {u"stray closing marker", u"a #/", 120, 2},
    {u"closing before opening", u"#/ /# x #/", 120, 0},
    {u"closing marker after a comment", u"/# a #/ b #/", 120, 10},
    {u"unclosed comment", u"/# a", 121, 2},
    {u"unclosed second comment", u"/# a #/ /# b", 121, 10},
    {u"/#/ does not close itself", u"/#/ x", 121, 2},
    // Include lines.
    {u"include behind text", u"x #include \"a\"", 113, 2},
    {u"include behind a comment", u"/##/#include \"a\"", 113, 4},
    {u"include without a name", u"#include", 114, 0},
    {u"include without a name at line end", u"#include  \r\nx", 114, 0},
    {u"include name without quotes", u"#include a.txt", 114, 9},
    {u"include name without closing quote", u"#include \"a.txt\r\n\"", 114, 9},
    {u"text after the include name", u"#include \"a.txt\" x", 109, 17},
    {u"unreadable include", u"\r\n#include \"/nonexistent/verbosa/none.txt\"", 115, 10},
    {u"include of a directory", u"#include \"/\"", 115, 9},
    {u"include of a device", u"#include \"/dev/zero\"", 115, 9},
    // Variables.
    {u"definition without line break", u"#set %v% = x", 100, 0},
    {u"no space after #set", u"#set\t%v% = x\r\n", 100, 0},
    {u"#set glued to its name", u"x\r\n#set%v% = x\r\n", 100, 2},
    {u"name without percent signs", u"#set v = 1\r\n", 100, 0},
    {u"empty name", u"#set %% = 1\r\n", 100, 0},
    {u"name without closing percent", u"#set %v = 1\r\n", 100, 0},
    {u"too short", u"#set %v\r\n", 100, 0},
    {u"no equals sign", u"#set %v% 1\r\n", 100, 0},
    {u"bracket in the name", u"#set %a{% = 1\r\n", 101, 0},
    {u"unclosed brace in a value", u"x\r\n#set %v% = {a\r\n", 3, 14},
    {u"extra brace in a value", u"#set %v% = a}\r\n", 1, 13},
    {u"faulty separator in a value", u"#set %v% = [<a|b]\r\n", 7, 13},
    {u"mutual recursion", u"#set %a% = %b%\r\n#set %b% = %a%\r\n", 118, 0},
    {u"self reference", u"#set %a% = x%a%\r\n", 118, 0},
    {u"recursion through a longer chain",
     u"#set %a% = 1%b%\r\n#set %b% = 2%c%\r\n#set %c% = 3%a%\r\n", 118, 0},
    {u"undefined variable", u"ab %c% d", 119, 3},
    {u"undefined variable in a value", u"#set %a% = %b%\r\nx", 119, 11},
    // Constant sets.
    {u"const behind text", u"x #const = {a}", 110, 2},
    {u"const without equals", u"#const", 103, 0},
    {u"const with something else than equals", u"#const x", 103, 7},
    {u"const without brace", u"#const =", 102, 7},
    {u"const with something else than brace", u"#const = a", 102, 9},
    {u"const not finished on its line", u"#const = {a|b\r\n}", 105, 9},
    {u"const with an inner brace", u"#const = {a{b}", 105, 11},
    {u"square bracket in a value", u"#const = {a|b]c}", 104, 13},
    {u"text after the set", u"#const = {a|b} x", 109, 15},
    {u"too many values", u"#const = {a|b}\r\n#const = { e | f | g }", 111, 32},
    {u"too few values", u"#const = {a|b}\r\n#const = {a|b}\r\n#const = { e }", 112, 43},
    {u"use without brackets", u"#const = {a}\r\n%const%", 106, 13},
    {u"use with something else than a bracket", u"#const = {a}\r\n%const% x", 106, 21},
    {u"use without number at line end", u"#const = {a}\r\n%const%[ \r\n", 108, -1},
    {u"use with a letter", u"#const = {a}\r\n%const%[x]", 108, 21},
    {u"use without closing bracket", u"#const = {a}\r\n%const%[1\r\n]", 107, 20},
    {u"use with a second opening bracket", u"#const = {a}\r\n%const%[1[", 107, 22},
    {u"use of value 0", u"#const = {a|b}\r\n%const%[0]", 108, 23},
    {u"use past the set", u"#const = {a|b}\r\n%const%[3]", 108, 23},
    {u"huge use number", u"#const = {a|b}\r\n%const%[99999999999999999999999]", 108, 23},
    // The template's own brackets, counted in the editor's positions.
    {u"bracket fault after a CR LF", u"a\r\n}", 1, 3},
    {u"unclosed brace", u"{a", 3, 1},
    {u"bracket fault behind a comment", u"/# x #/{a", 3, 8},
};

// GoogleTest finds this overload through the namespace of FaultCase, so both must stay in the same
// one; without it a row's raw bytes would be printed.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << Show(c.name);
}

class PreprocessorFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PreprocessorFaults, ReportsCodeAndPosition) {
    const FaultCase& c = GetParam();
    const PreprocessResult r = Preprocess(c.templateText);
    EXPECT_EQ(r.result.code, c.code) << Show(c.name);
    EXPECT_EQ(r.result.position, c.position) << Show(c.name);
    // For an undefined variable the text is still delivered, with the name left in place; each
    // other code in the table must come with an empty text.
    if (c.code != 119) {
        EXPECT_TRUE(r.text.empty()) << Show(c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PreprocessorFaults, ::testing::ValuesIn(kFaults));

// ---------------------------------------------------------------------------
// Templates that pass, with their processed text.

struct OutputCase {
    const char16_t* name;
    const char16_t* templateText;
    const char16_t* processed;
};

// The whole text is repeated once per constant set, and %const%[n] takes the n-th value, counted
// from 1, of that copy's set. With {a|b} and {c|d}, %const%[ 2 ]! gives b! in the first copy and
// d! in the second, hence {b!|d!}. Blanks around the number do not count, but blanks inside a set
// belong to its values: { a | b } turns x%const%[1]y into x a y. One set alone still puts braces
// round the text.
const OutputCase kOutputs[] = {
    {u"plain text", u"{a|b} [c|d]", u"{a|b} [c|d]"},
    {u"line breaks come back as CR LF", u"a\r\nb\rc", u"a\r\nb\r\nc"},
    {u"comment vanishes, the blank after it stays", u"/# a #/ b", u" b"},
    {u"/#/ opens a comment", u"/#/ x #/y", u"y"},
    {u"later comment closes on /#/", u"/#a#/ /#/z", u" z"},
    {u"comments across lines", u"a/# x\r\ny #/b\r\nc", u"ab\r\nc"},
    {u"markers are plain text", u"/!a!/", u"/!a!/"},
    {u"#set behind text is plain text", u"x #set a", u"x #set a"},
    {u"percent signs that are no variables", u"50% of 100%", u"50% of 100%"},
    {u"variable line disappears", u"#set %a% = {x|y}\r\n%a% and %a%", u"{x|y} and {x|y}"},
    {u"empty value", u"#set %a% =\r\n[%a%]", u"[]"},
    {u"first definition wins, both lines go", u"#set %a% = 1\r\n#set %a% = 2\r\n%a%", u"1"},
    {u"values use other variables", u"#set %a% = %b%!\r\n#set %b% = B\r\n%a%", u"B!"},
    {u"a variable reaching the same one twice is no recursion",
     u"#set %a% = %b% %c%\r\n#set %b% = y\r\n#set %c% = %b%\r\n%a%", u"y y"},
    {u"names are found left to right", u"#set %a% = A\r\n#set %b% = B\r\n%a%b% %b%", u"Ab% B"},
    {u"definition keeps leading blanks of its line", u"  #set %a% = 1\r\n%a%", u"  1"},
    {u"constant sets become a choice", u"#const = { a | b }\r\n#const = { c | d }\r\nx%const%[1]y",
     u"{x a y|x c y}"},
    {u"constant use with blanks", u"#const = {a|b}\r\n#const = {c|d}\r\n%const%[ 2 ]!", u"{b!|d!}"},
    {u"constant set as last line", u"x %const%[1]\r\n#const = {a}", u"{x a\r\n}"},
    {u"constant with variables", u"#set %v% = %const%[2]\r\n#const = {a|b}\r\n%v%", u"{b}"},
    {u"constants unused", u"#const = {a|b}\r\ntext", u"{text}"},
};

void PrintTo(const OutputCase& c, std::ostream* out) {
    *out << Show(c.name);
}

class PreprocessorOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(PreprocessorOutput, ProducesText) {
    const OutputCase& c = GetParam();
    const PreprocessResult r = Preprocess(c.templateText);
    EXPECT_TRUE(r.ok()) << Show(c.name) << ": code " << r.result.code << " at "
                        << r.result.position;
    EXPECT_EQ(Show(r.text), Show(c.processed)) << Show(c.name);
}

INSTANTIATE_TEST_SUITE_P(Table, PreprocessorOutput, ::testing::ValuesIn(kOutputs));

TEST(Preprocessor, UndefinedVariableStillYieldsTheWholeText) {
    const PreprocessResult r = Preprocess(u"#set %a% = 1\r\n%a% %b%\r\nline");
    // The first line has 12 characters and its CR LF counts as one, so the second starts at 13 and
    // %b% stands at 17.
    EXPECT_EQ(r.result, (CheckResult{17, 119})); // found in the template as written
    EXPECT_EQ(r.text, u"1 %b%\r\nline");
}

TEST(Preprocessor, ConstantUseMadeByVariablesMustExist) {
    // "%const%[3]" only forms once %v% is replaced; the sets have two values.
    const PreprocessResult r =
        Preprocess(u"#const = {a|b}\r\n#set %v% = %const\r\n%v% %[3]\r\n%v%%[3]");
    // %v%%[3] becomes %const%[3], a use that no place in the written template holds, so the fault
    // gets position 0 and code 117 instead of the 108 that a written use past the set gets.
    EXPECT_EQ(r.result, (CheckResult{0, 117}));
}

TEST(Preprocessor, LineStartRules) {
    // Only blanks may stand between the line break, or the text's start, and the position. In the
    // third text the CR is at 2, and a blank and a tab lead to the x at 5.
    EXPECT_TRUE(IsAtLineStart(u"", 0));
    EXPECT_TRUE(IsAtLineStart(u" \t x", 3));
    EXPECT_TRUE(IsAtLineStart(u"ab\r \tx", 5));
    EXPECT_FALSE(IsAtLineStart(u"ab x", 3));
    EXPECT_FALSE(IsAtLineStart(u"\x01x", 1)); // a comment counts as a character
    EXPECT_EQ(SkipBlanks(u"  x", 0), 2);
    EXPECT_EQ(SkipBlanks(u" \t", 0), -1);
    EXPECT_EQ(SkipBlanks(u" \rx", 0), -1);
}

// ---------------------------------------------------------------------------
// Included files, in a temporary directory.

class PreprocessorIncludes : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six X at the end and writes the real name over them, in the string's
        // own buffer.
        std::string pattern = (fs::temp_directory_path() / "verbosa-pp-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes a file and returns its absolute name as an include line names it.
    Text Write(const std::string& name, TextView contents) {
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(WriteTextFile(path, contents, true));
        return Utf8ToText(path);
    }
    Text Include(const std::string& name) const {
        // Only builds the line and touches no file, so a file can name itself or one that is
        // written later.
        return u"#include \"" + Utf8ToText((m_dir / name).string()) + u"\"";
    }
    // Writes a file's bytes as they are (line breaks untranslated), making
    // its folder first.
    void WriteBytes(const std::string& name, const std::string& bytes) {
        fs::create_directories((m_dir / name).parent_path());
        EXPECT_TRUE(WriteFileAtomically((m_dir / name).string(), bytes));
    }

    fs::path m_dir;
};

TEST_F(PreprocessorIncludes, ReplacesTheLineByTheFile) {
    Write("part.txt", u"{один|два}\r\nтри");
    const PreprocessResult r = Preprocess(u"a\r\n" + Include("part.txt") + u"\r\nb");
    ASSERT_TRUE(r.ok()) << r.result.code;
    // The directive's own line break goes with its line and the one appended to the file takes its
    // place, so no blank line appears before b.
    EXPECT_EQ(r.text, u"a\r\n{один|два}\r\nтри\r\nb");
}

TEST_F(PreprocessorIncludes, IncludedFilesBringDefinitionsAndIncludes) {
    Write("inner.txt", u"#set %x% = X\r\n");
    Write("outer.txt", Include("inner.txt") + u"\r\n#const = {1|2}\r\n#const = {3|4}");
    const PreprocessResult r = Preprocess(Include("outer.txt") + u"\r\n%x%%const%[2]");
    ASSERT_TRUE(r.ok()) << r.result.code << " at " << r.result.position;
    // The included file's line break (appended to every included file) stays.
    EXPECT_EQ(r.text, u"{\r\nX2|\r\nX4}");
}

TEST_F(PreprocessorIncludes, FaultyFileIsReportedAtTheDirective) {
    Write("bad.txt", u"{a");
    const PreprocessResult r = Preprocess(u"x\r\n" + Include("bad.txt"));
    // The position is that of #include in the template, 2 after x and the line break, and says
    // nothing of where in bad.txt the brace is.
    EXPECT_EQ(r.result, (CheckResult{2, 116}));
}

TEST_F(PreprocessorIncludes, FileIncludingItselfIsFaulty) {
    Write("self.txt", u"a\r\n" + Include("self.txt"));
    EXPECT_EQ(Preprocess(u"x\r\n" + Include("self.txt")).result, (CheckResult{2, 116}));

    Write("a.txt", Include("b.txt"));
    Write("b.txt", u"x\r\n" + Include("c.txt"));
    Write("c.txt", Include("a.txt"));
    EXPECT_EQ(Preprocess(Include("a.txt")).result, (CheckResult{0, 116}));
    // The same file twice, not nested, is fine.
    Write("leaf.txt", u"L");
    const PreprocessResult twice = Preprocess(Include("leaf.txt") + u"\r\n" + Include("leaf.txt"));
    ASSERT_TRUE(twice.ok());
    EXPECT_EQ(twice.text, u"L\r\nL\r\n");
}

TEST_F(PreprocessorIncludes, IncludeInsideAnIncludedCommentEndsTheExpansion) {
    // The checks skip comments, but the expansion does not: a file that
    // includes itself there must not expand for ever.
    Write("loop.txt", u"text\r\n/# " + Include("loop.txt") + u" #/");
    const PreprocessResult r = Preprocess(u"ab\r\n" + Include("loop.txt"));
    // Position 12 is the name's opening quote: ab and its line break put #include at 3, and the
    // quote is 9 further. The code is 115, that of a file that cannot be read, not the 116 of a
    // file found faulty when checked.
    EXPECT_EQ(r.result, (CheckResult{12, 115}));

    // A readable file there is expanded, comment markers and all.
    Write("note.txt", u"N");
    Write("commented.txt", u"/#\r\n" + Include("note.txt") + u"\r\n#/");
    const PreprocessResult kept = Preprocess(Include("commented.txt"));
    ASSERT_TRUE(kept.ok()) << kept.result.code;
    EXPECT_EQ(kept.text, u"/#\r\nN\r\n#/\r\n");
}

TEST_F(PreprocessorIncludes, NameWithNulIsNoFileName) {
    Write("real.txt", u"R");
    const Text name = Include("real.txt");
    // The closing quote is taken off, and NUL, x and a new quote are added. A C file call would
    // stop at the NUL and open real.txt, which exists, so the name has to be refused as a whole.
    const Text withNul = name.substr(0, name.size() - 1) + Text(1, u'\0') + u"x\"";
    EXPECT_EQ(Preprocess(withNul).result, (CheckResult{9, 115}));
}

TEST_F(PreprocessorIncludes, FaultsOnlyVisibleAfterExpansionUsePositionZero) {
    // Each file is fine alone; together the sets have different sizes.
    Write("sets.txt", u"#const = {c}");
    const PreprocessResult r = Preprocess(u"#const = {a|b}\r\n" + Include("sets.txt"));
    EXPECT_EQ(r.result, (CheckResult{0, 117}));
}

TEST_F(PreprocessorIncludes, RelativeNamesResolveAgainstTheCurrentDirectory) {
    Write("rel.txt", u"R");
    // The current folder belongs to the whole process. It is put back before the checks, and
    // before TearDown removes the folder the process would otherwise be standing in.
    const fs::path before = fs::current_path();
    fs::current_path(m_dir);
    const PreprocessResult r = Preprocess(u"#include \"rel.txt\"");
    const PreprocessResult dotted = Preprocess(u"#include \"./rel.txt\"");
    fs::current_path(before);
    EXPECT_EQ(r.text, u"R\r\n");
    EXPECT_EQ(dotted.text, u"R\r\n");
}

TEST_F(PreprocessorIncludes, ExponentialIncludesStopAtTheSizeLimit) {
    // Each file includes the next one twice: 2^40 copies of the last.
    Write("f40.txt", u"0123456789");
    for (int i = 39; i >= 0; --i) {
        const std::string next = "f" + std::to_string(i + 1) + ".txt";
        Write("f" + std::to_string(i) + ".txt", Include(next) + u"\r\n" + Include(next));
    }
    // Reading is cheap, as there are 41 small files; the limit has to act on the expanded text,
    // which would hold 2^40 * 10 characters.
    const PreprocessResult r = Preprocess(Include("f0.txt"));
    EXPECT_EQ(r.result, (CheckResult{9, kIncludeLimitCode}));
}

TEST_F(PreprocessorIncludes, EverySpellingOfAFileIsReadOnce) {
    Write("one.txt", u"1");
    fs::create_symlink(m_dir / "one.txt", m_dir / "alias.txt");
    const std::string dir = m_dir.string();
    IncludeFiles files;
    // Keeping this reference across later calls of Get requires that new entries do not move old
    // ones; equal addresses then mean one shared entry.
    const IncludeFiles::File& first = files.Get(Utf8ToText(dir + "/one.txt"));
    for (const std::string& name : {dir + "/./one.txt", dir + "//one.txt", dir + "/alias.txt",
                                    dir + "/../" + m_dir.filename().string() + "/one.txt"})
        EXPECT_EQ(&files.Get(Utf8ToText(name)), &first) << name;
    EXPECT_NE(&files.Get(Utf8ToText(dir + "/missing.txt")), &first);
}

// Included files are read with any of the three line breaks, as the main
// template is: directives inside them end at LF, CR LF or a lone CR alike.
TEST_F(PreprocessorIncludes, IncludedFilesWithAnyLineBreakNestThreeDeep) {
    for (const std::string lineBreak : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(lineBreak));
        const std::string dir = m_dir.string() + "/";
        WriteBytes("one.txt",
                   "#set %a% = A" + lineBreak + "#include \"" + dir + "two.txt\"" + lineBreak);
        WriteBytes("two.txt",
                   "#set %b% = B" + lineBreak + "#include \"" + dir + "three.txt\"" + lineBreak);
        WriteBytes("three.txt", "#set %c% = C" + lineBreak + "#const = {x}" + lineBreak +
                                    "#const = {y}" + lineBreak);
        const PreprocessResult r = Preprocess(Include("one.txt") + u"\r\n%a%%b%%c%%const%[1]");
        ASSERT_TRUE(r.ok()) << r.result.code << " at " << r.result.position;
        // Definition and set lines vanish; each file leaves its appended
        // line break behind.
        EXPECT_EQ(r.text, u"{\r\n\r\n\r\nABCx|\r\n\r\n\r\nABCy}");
    }
}

// A relative include name is looked for beside the file that names it, then
// in the current folder (where older projects keep their parts).
TEST_F(PreprocessorIncludes, RelativeNamesAreLookedForBesideTheIncludingFileFirst) {
    WriteBytes("project/parts/one.txt", "#include \"two.txt\"\n1");
    WriteBytes("project/parts/two.txt", "2");
    WriteBytes("two.txt", "shadowed: the one beside one.txt wins");
    WriteBytes("old.txt", "old");
    const fs::path before = fs::current_path();
    fs::current_path(m_dir);
    // main.txt itself is not written: only its folder is taken from the name and serves as the
    // place of the main template.
    const std::string mainFolder = IncludeFolderOf((m_dir / "project/main.txt").string());
    // With the current folder at m_dir, parts/one.txt is found beside main.txt, two.txt beside
    // one.txt although m_dir has one too, and old.txt only in the current folder.
    const PreprocessResult r =
        Preprocess(u"#include \"parts/one.txt\"\r\n#include \"old.txt\"", mainFolder);
    const PreprocessResult nowhere = Preprocess(u"#include \"none.txt\"", mainFolder);
    // Without a template folder only the current folder is searched.
    const PreprocessResult noFile = Preprocess(u"#include \"parts/one.txt\"");
    fs::current_path("/");
    // The folder may come without its final "/".
    const PreprocessResult elsewhere =
        Preprocess(u"#include \"parts/one.txt\"", (m_dir / "project").string());
    // Must come before the ASSERT lines, since a failed one leaves the test at once and would
    // leave the process in another folder.
    fs::current_path(before);
    ASSERT_TRUE(r.ok()) << r.result.code << " at " << r.result.position;
    EXPECT_EQ(r.text, u"2\r\n1\r\nold\r\n");
    EXPECT_EQ(nowhere.result, (CheckResult{9, 115}));
    EXPECT_EQ(noFile.result, (CheckResult{9, 115}));
    ASSERT_TRUE(elsewhere.ok()) << elsewhere.result.code;
    EXPECT_EQ(elsewhere.text, u"2\r\n1\r\n");
}

// Included files are decoded as any text file (UTF-16 too); those read with
// damaged bytes are named once each, whatever the outcome of the check.
TEST_F(PreprocessorIncludes, DamagedIncludedFilesAreNamed) {
    WriteBytes("bad.txt", "привет\xFF");
    // The length is given because the text holds NUL bytes and a plain literal would end at the
    // first: two bytes of byte order mark and five characters of two bytes each make 12.
    WriteBytes("le.txt", std::string("\xFF\xFE{\0a\0|\0b\0}\0", 12));
    const PreprocessResult r =
        Preprocess(Include("bad.txt") + u"\r\n" + Include("bad.txt") + u"\r\n" + Include("le.txt"));
    ASSERT_TRUE(r.ok()) << r.result.code;
    EXPECT_EQ(r.text, u"привет\uFFFD\r\nпривет\uFFFD\r\n{a|b}\r\n");
    ASSERT_EQ(r.damagedFiles.size(), 1u);
    EXPECT_EQ(r.damagedFiles[0].path, (m_dir / "bad.txt").string());
    // Six Cyrillic letters of two bytes each come first, so the bad byte has index 12.
    EXPECT_EQ(r.damagedFiles[0].damage.firstBadByte, 12);

    const TemplateCheck check =
        CheckTemplate(Include("bad.txt") + u"\r\n{", UndefinedVariableAnswer::Yes);
    EXPECT_EQ(check.status, TemplateCheckStatus::Fault);
    EXPECT_EQ(check.damagedFiles.size(), 1u);
}

// Distinct files together may not pass the limit; the fault names it.
TEST_F(PreprocessorIncludes, IncludedTextIsCappedInTotal) {
    // Each half has 8,388,609 characters, so one file fits and two make 16,777,218, two over the
    // limit.
    const Text half(kMaxIncludedLength / 2 + 1, u'a');
    Write("h1.txt", half);
    Write("h2.txt", half);
    const Text first = Include("h1.txt") + u"\r\n";
    const PreprocessResult r = Preprocess(first + Include("h2.txt"));
    // The - 1 counts the first line's CR LF as one character; 9 more lead from #include to the
    // opening quote of its name, so the second directive is the one reported.
    EXPECT_EQ(r.result, (CheckResult{static_cast<int>(first.size()) - 1 + 9, kIncludeLimitCode}));
    // One file included twice is read once, but its expansion is capped too.
    const PreprocessResult twice = Preprocess(first + Include("h1.txt"));
    EXPECT_EQ(twice.result,
              (CheckResult{static_cast<int>(first.size()) - 1 + 9, kIncludeLimitCode}));
    const Text message = CheckMessage(r.result);
    EXPECT_NE(message.find(u"16 777 216"), Text::npos);
    EXPECT_EQ(kMaxIncludedLength, 16777216u);
}

} // namespace
