/*
 * Checks the XML document that projects are read from and written to. Elements are reached by
 * paths of names joined with slashes, each with an optional index counted from 0 among the
 * children of that name under one parent. Reading takes the first element that fits the whole
 * path, counting takes every one, and appending needs an existing parent. The tests load small
 * documents from bytes, or build them from a root downwards, and then query them. Others cover
 * encodings, malformed input, outside entities and very deep nesting.
 */
#include "platform/cp1251.h"
#include "project/project_document.h"
#include "project_test_support.h"

#include <gtest/gtest.h>

namespace {

using project_test::FixturePath;

// Two groups under one page and a second page with one more group, so that
// "first match" and "every parent" can be told apart.
const char kGroups[] = "<R>"
                       "<Page><G><L>a0</L><L>a1</L></G><G><L>b0</L></G></Page>"
                       "<Page><G><L>c0</L><L>c1</L><L>c2</L></G></Page>"
                       "</R>";

TEST(ProjectDocument, PathsWithIndexesTakeTheFirstMatch) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.LoadFromBytes(kGroups));
    struct Case {
        const char* path;
        bool found;
        const char16_t* text;
    };
    // An index applies within each parent, not across the document: there are three groups in all,
    // but "R/Page/G[2]" finds nothing because no page has three. A parent that lacks the wanted
    // child is passed over and the search goes on, which is how "R/Page/G/L[2]" reaches c2 on the
    // second page. Empty names and indexes that are not plain numbers match nothing.
    const Case cases[] = {
        {"R/Page/G/L", true, u"a0"},
        {"R/Page/G/L[1]", true, u"a1"},
        {"R/Page/G/L[2]", true, u"c2"}, // only the third group has a third line
        {"R/Page/G[1]/L", true, u"b0"},
        {"R/Page/G[1]/L[1]", false, u""},
        {"R/Page[1]/G/L[1]", true, u"c1"},
        {"R/Page/G[2]", false, u""},
        {"R/Nothing", false, u""},
        {"X/Page", false, u""},
        {"R//G", false, u""},
        {"R/Page/G[x]", false, u""},
        {"R/Page/G[-1]", false, u""},
        {"R/Page/G[]", false, u""},
        {"", false, u""},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so a read that reports success without writing the text is caught.
        Text text = u"unchanged";
        EXPECT_EQ(doc.ReadElementText(c.path, text), c.found) << c.path;
        if (c.found) {
            EXPECT_EQ(text, c.text) << c.path;
        }
    }
}

TEST(ProjectDocument, CountsEveryElementThePathReaches) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.LoadFromBytes(kGroups));
    EXPECT_EQ(doc.CountElements("R/Page/G"), 3);
    EXPECT_EQ(doc.CountElements("R/Page/G/L"), 6);
    // G[0] takes the first group of each page: a0 and a1 from one, c0, c1 and c2 from the other, 5
    // lines. G[1] exists only on the first page and holds just b0.
    EXPECT_EQ(doc.CountElements("R/Page/G[0]/L"), 5);
    EXPECT_EQ(doc.CountElements("R/Page/G[1]/L"), 1);
    EXPECT_EQ(doc.CountElements("R/Page[1]"), 1);
    EXPECT_EQ(doc.CountElements("R/None"), 0);
    EXPECT_EQ(doc.CountElements("R/Page/G[9]/L"), 0);
}

TEST(ProjectDocument, IndexedReadsMatchOneLookupPerIndex) {
    const char* documents[] = {
        kGroups,
        "<R><Page><G><L>x</L><L/><L> y </L></G></Page></R>",
        "<R><Page><G><L>1</L></G><G><L>2</L><L>3</L><L>4</L></G><G/></Page></R>",
        "<R/>",
    };
    const char* paths[] = {"R/Page/G/L", "R/Page/G[0]/L", "R/Page/G[1]/L", "R/Page/G[2]/L"};
    for (const char* bytes : documents) {
        ProjectDocument doc;
        ASSERT_TRUE(doc.LoadFromBytes(bytes));
        for (const std::string path : paths) {
            // One more than the count, so the limit never cuts the list short and the end must
            // come from the first index that finds nothing.
            const int limit = doc.CountElements(path) + 1;
            std::vector<Text> expected;
            Text text;
            for (int k = 0; k < limit; ++k) {
                // Each index is a search of its own from the root, so the texts may come from
                // different parents. In kGroups "R/Page/G/L" gives a0, a1, c2 and then stops at
                // index 3, three texts although the path counts six elements. The indexed read has
                // to return the same list.
                if (!doc.ReadElementText(path + "[" + std::to_string(k) + "]", text))
                    break;
                expected.push_back(text);
            }
            EXPECT_EQ(doc.ReadIndexedElementTexts(path, limit), expected) << bytes << " " << path;
        }
    }
}

TEST(ProjectDocument, TextContentGathersDescendantsAndTrimsEdges) {
    ProjectDocument doc;
    // The space before "<3>" comes from inside the CDATA section, whose content is kept as it
    // stands; only the ends of the gathered text are trimmed. Spaces within the text stay, as the
    // double one in S shows.
    ASSERT_TRUE(doc.LoadFromBytes("<R><A>\r\n  one <b>two</b><![CDATA[ <3> ]]>\n</A>"
                                  "<E></E><F/><S>  inner  space  </S></R>"));
    Text text;
    ASSERT_TRUE(doc.ReadElementText("R/A", text));
    EXPECT_EQ(text, u"one two <3>");
    ASSERT_TRUE(doc.ReadElementText("R/E", text));
    EXPECT_EQ(text, u"");
    ASSERT_TRUE(doc.ReadElementText("R/F", text));
    EXPECT_EQ(text, u"");
    ASSERT_TRUE(doc.ReadElementText("R/S", text));
    EXPECT_EQ(text, u"inner  space");
}

TEST(ProjectDocument, BuildsAndWritesElementOnlyUtf8WithoutDeclaration) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddRoot("ZORProject", {}));
    // A document has one root, so a second one is refused.
    EXPECT_FALSE(doc.AddRoot("Second", {}));
    ASSERT_TRUE(doc.AppendElement("ZORProject", "Page", {}));
    ASSERT_TRUE(doc.AppendElement("ZORProject/Page", "Link", u"/чай?a=1&b=<2> [чай]5"));
    ASSERT_TRUE(doc.AppendElement("ZORProject/Page", "Link", u""));
    ASSERT_TRUE(doc.AppendElement("ZORProject", "Page", {}));
    // Without an index the path would lead to the first page, so the page appended last is named
    // by its index.
    ASSERT_TRUE(doc.AppendElement("ZORProject/Page[1]", "Link", u"second"));
    EXPECT_FALSE(doc.AppendElement("ZORProject/Missing", "Link", u"x"));
    EXPECT_FALSE(doc.AppendElement("ZORProject/Page[2]", "Link", u"x"));

    const std::string bytes = doc.ToBytes();
    EXPECT_TRUE(bytes.starts_with("<ZORProject>")) << bytes;
    EXPECT_EQ(bytes.find("<?xml"), std::string::npos);
    EXPECT_EQ(bytes.find("=\""), std::string::npos) << "no attributes";
    EXPECT_NE(bytes.find("<Link>/\xD1\x87\xD0\xB0\xD0\xB9?a=1&amp;b=&lt;2&gt; [\xD1\x87"),
              std::string::npos)
        << bytes;
    // An empty text is written as an opening and a closing tag, not as a single self-closing one.
    EXPECT_NE(bytes.find("<Link></Link>"), std::string::npos) << bytes;

    // Reading the bytes back shows that escaping loses nothing. The empty link counts as an
    // element too: two links on the first page and one on the second make 3.
    ProjectDocument again;
    ASSERT_TRUE(again.LoadFromBytes(bytes));
    Text text;
    ASSERT_TRUE(again.ReadElementText("ZORProject/Page/Link", text));
    EXPECT_EQ(text, u"/чай?a=1&b=<2> [чай]5");
    ASSERT_TRUE(again.ReadElementText("ZORProject/Page[1]/Link", text));
    EXPECT_EQ(text, u"second");
    EXPECT_EQ(again.CountElements("ZORProject/Page/Link"), 3);
}

TEST(ProjectDocument, ReadsTheEncodingsFilesComeIn) {
    const Text expected = u"чай";
    // Little-endian UTF-16 after its byte order mark FF FE: the low byte of each unit comes first.
    const std::string utf16 = [] {
        std::string bytes = "\xFF\xFE";
        for (char16_t c : Text(u"<R><A>чай</A></R>")) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    }();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The undeclared Windows-1251 bytes F7 E0 E9 are not valid UTF-8, which lets a reader tell
    // them from the undeclared UTF-8 of the first case.
    const Case cases[] = {
        {"UTF-8", "<R><A>\xD1\x87\xD0\xB0\xD0\xB9</A></R>"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF<R><A>\xD1\x87\xD0\xB0\xD0\xB9</A></R>"},
        {"UTF-8 declared",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><A>\xD1\x87\xD0\xB0\xD0\xB9</A></R>"},
        {"Windows-1251 declared",
         "<?xml version='1.0' encoding='Windows-1251'?><R><A>\xF7\xE0\xE9</A></R>"},
        {"Windows-1251 undeclared", "<R><A>\xF7\xE0\xE9</A></R>"},
        {"UTF-16 with a mark", utf16},
    };
    for (const Case& c : cases) {
        ProjectDocument doc;
        ASSERT_TRUE(doc.LoadFromBytes(c.bytes)) << c.name;
        Text text;
        ASSERT_TRUE(doc.ReadElementText("R/A", text)) << c.name;
        EXPECT_EQ(text, expected) << c.name;
    }
}

TEST(ProjectDocument, RefusesWhatIsNotXml) {
    // The case that begins with a zero byte needs its length given, because a C string would end
    // there and leave the string empty.
    const std::string cases[] = {
        "",
        "   \r\n",
        "just text",
        "<R><A>unclosed</R>",
        "<R>\n<A>\n</B>\n</R>",
        std::string("\x00\x01\x02\xFF", 4),
        "<R attr=\"x></R>",
    };
    for (const std::string& bytes : cases) {
        ProjectDocument doc;
        EXPECT_FALSE(doc.LoadFromBytes(bytes)) << bytes;
        EXPECT_TRUE(doc.LastLoadWasMalformed());
        EXPECT_FALSE(doc.LastError().empty());
        // After a refused load the document answers like an empty one: no text is found and every
        // count is 0.
        Text text;
        EXPECT_FALSE(doc.ReadElementText("R", text));
        EXPECT_EQ(doc.CountElements("R"), 0);
    }
    ProjectDocument doc;
    EXPECT_FALSE(doc.LoadFromBytes("<R>\n<A>\n</B>\n</R>"));
    EXPECT_NE(doc.LastError().find(u"строка 3"), Text::npos);
}

// The malformed flag is set only when the bytes were read but are not XML. One document is used
// throughout, so each load must set the flag afresh and a good file must still load after the
// failures.
TEST(ProjectDocument, LoadReportsAnUnreadableFileApartFromAMalformedOne) {
    ProjectDocument doc;
    EXPECT_FALSE(doc.Load(FixturePath("no-such-file.zor")));
    EXPECT_FALSE(doc.LastLoadWasMalformed());
    EXPECT_FALSE(doc.Load(FixturePath("")));
    EXPECT_FALSE(doc.LastLoadWasMalformed());
    EXPECT_FALSE(doc.Load(FixturePath("malformed.zor")));
    EXPECT_TRUE(doc.LastLoadWasMalformed());
    EXPECT_TRUE(doc.Load(FixturePath("shop.zor")));
}

TEST(ProjectDocument, NeverResolvesEntitiesFromOutside) {
    ProjectDocument doc;
    const char* bytes = "<!DOCTYPE R [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                        "<R><A>&x;</A></R>";
    // Refusing the document and loading it without the entity's content are both accepted. On Unix
    // systems the named file normally has a line beginning with "root:", so that text would show
    // that the file had been read.
    if (doc.LoadFromBytes(bytes)) {
        Text text;
        ASSERT_TRUE(doc.ReadElementText("R/A", text));
        EXPECT_EQ(text.find(u"root:"), Text::npos);
    }
}

TEST(ProjectDocument, SurvivesDeepNesting) {
    // With 200000 levels, a function that called itself once per level could run out of stack.
    // Loading, gathering the text from the innermost element and destroying the document all have
    // to cope with this depth.
    constexpr int kDepth = 200000;
    std::string bytes;
    for (int i = 0; i < kDepth; ++i)
        bytes += "<a>";
    bytes += "deep";
    for (int i = 0; i < kDepth; ++i)
        bytes += "</a>";
    ProjectDocument doc;
    ASSERT_TRUE(doc.LoadFromBytes(bytes));
    Text text;
    ASSERT_TRUE(doc.ReadElementText("a", text));
    EXPECT_EQ(text, u"deep");
    EXPECT_EQ(doc.CountElements("a/a/a/b"), 0);
}

} // namespace
