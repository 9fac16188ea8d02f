// Finding occurrences (whole words, lower case only, phrases), the groups
// and variable names written for them, and the two outputs of the group mode.

#include "synonyms/synonym_group_mode.h"
#include "synonyms/synonym_groups.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms_test_support.h"

#include <vector>

namespace {

// "дом" is also the first word of "дом отдыха", so one position can give two matches, and "«ёж»"
// begins with a character that otherwise separates words.
SynonymStore MakeStore() {
    SynonymStore store;
    store.AddDictionaryEntry(W("дом"), {W("здание"), W("жилище")});
    store.AddDictionaryEntry(W("дом отдыха"), {W("санаторий")});
    store.AddDictionaryEntry(W("кот"), {W("котяра")});
    store.AddDictionaryEntry(W("«ёж»"), {W("колючка")});
    return store;
}

// "word@position" for every occurrence, in multimap order.
std::vector<std::string> Found(const SynonymStore& store, std::string_view utf8) {
    // The number after "x" is sourceCount, the number of store parts (dictionary and recent
    // groups) that know the word.
    std::vector<std::string> found;
    for (const auto& [word, o] : FindSynonymOccurrences(store, T(utf8)))
        found.push_back(TextToUtf8(DecodeCp1251(word)) + "@" + std::to_string(o.start) + "x" +
                        std::to_string(o.sourceCount));
    return found;
}

// The multimap is ordered by word, not by position, so "дом@4" comes before "кот@0". In "х«ёж»"
// the letter in front of the key prevents the match, although the key itself starts with a
// delimiter.
TEST(SynonymOccurrences, WholeWordTable) {
    const SynonymStore store = MakeStore();
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"Дом стоит, дом горит", {"дом@11x1"}},            // capitalised: not found
        {"домик домовой", {}},                             // not inside longer words
        {"мой дом отдыха", {"дом@4x1", "дом отдыха@4x1"}}, // phrases and their first word
        {"дом  отдыха", {"дом@0x1"}},                      // two spaces: not the phrase
        {"{дом|кот}", {"дом@1x1", "кот@5x1"}},
        {"кот\r\nдом", {"дом@4x1", "кот@0x1"}}, // positions without CR
        {"«ёж»", {"«ёж»@0x1"}},                 // a key that starts with a delimiter
        {"х«ёж»", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(store, c.text), c.expected) << c.text;
}

TEST(SynonymOccurrences, BothPartsMergeAtOnePlace) {
    SynonymStore store = MakeStore();
    store.AddRecentGroup(W("дом"), {W("хата")});
    const auto occurrences = FindSynonymOccurrences(store, T("дом"));
    ASSERT_EQ(occurrences.size(), 1u);
    const auto& o = occurrences.begin()->second;
    EXPECT_EQ(o.sourceCount, 2);
    // "дом" is among its own synonyms because the recent lookup returns the whole group, key
    // included.
    EXPECT_EQ(o.synonyms, (WordSet{W("дом"), W("жилище"), W("здание"), W("хата")}));
    store.SetRecentDisabled(true);
    EXPECT_EQ(FindSynonymOccurrences(store, T("хата")).size(), 0u);
}

TEST(SynonymGroups, GroupsAndNames) {
    // The word comes first and is not repeated when the list contains it too.
    EXPECT_EQ(MakeDialogGroup(T("дом"), {T("здание"), T("дом")}), T("{дом|здание}"));
    EXPECT_EQ(MakeDialogGroup(u"", {u"x"}), u"");
    SynonymOccurrence o;
    o.word = W("дом");
    // A word without synonyms still gets its braces.
    EXPECT_EQ(MakeOccurrenceGroup(o), T("{дом}"));
    o.synonyms = {W("здание"), W("жилище")};
    EXPECT_EQ(MakeOccurrenceGroup(o), T("{дом|жилище|здание}"));
    o.synonyms.insert(W("дом"));
    EXPECT_EQ(MakeOccurrenceGroup(o), T("{дом|жилище|здание}"));
    // The word has no fixed first place here: it is sorted in with its synonyms, so "аист" goes
    // before "дом".
    o.synonyms.insert(W("аист"));
    EXPECT_EQ(MakeOccurrenceGroup(o), T("{аист|дом|жилище|здание}"));

    EXPECT_EQ(MakeVariableName(u"w", {}), u"%w%");
    // Suffixes start at 1 and go up until the name is free: "%w%" and "%w-1%" are taken, so 2 is
    // used.
    EXPECT_EQ(MakeVariableName(u"w", {u"%w%", u"%w-1%"}), u"%w-2%");
    // A declaration counts when nothing but blanks stand before "#set" on its line, which leaves
    // out "%c%" after the "z".
    EXPECT_EQ(DeclaredVariableNames(u"#set %a% = x\n #set %b% = y\r\nz #set %c% = 1"),
              (std::set<Text, std::less<>>{u"%a%", u"%b%"}));
}

TEST(SynonymGroupMode, OutputsOfAllFound) {
    const SynonymStore store = MakeStore();
    SynonymGroupMode mode;
    mode.Open(store, T("Дом: дом отдыха и кот.\r\nкот"));
    mode.AddAllFound();
    // "дом" and "дом отдыха" share a position: the first in word order wins.
    ASSERT_EQ(mode.List().size(), 3u);
    SynonymStore recent;
    // The line break comes out as a plain "\n". Apply also records the groups it writes in the
    // store it is given.
    EXPECT_EQ(mode.Apply(recent, GroupOutput::InText),
              T("Дом: {дом|жилище|здание} отдыха и {кот|котяра}.\n{кот|котяра}"));
    // Three occurrences leave two groups, since both "кот" have the same words.
    EXPECT_EQ(recent.RecentGroups().size(), 2u);
    // Apply leaves the list as it was, so it can run again with another output. The later "кот"
    // gets the plain name and the earlier one the suffix, while the "#set" lines follow the text
    // order.
    EXPECT_EQ(mode.Apply(recent, GroupOutput::Variables),
              T("#set %дом% = {дом|жилище|здание}\r\n#set %кот-1% = {кот|котяра}\r\n"
                "#set %кот% = {кот|котяра}\r\nДом: %дом% отдыха и %кот-1%.\n%кот%"));
}

TEST(SynonymGroupMode, RepeatedWordWithDeclaredVariable) {
    SynonymGroupMode mode;
    SynonymStore store;
    store.AddDictionaryEntry("w", {"v"});
    mode.Open(store, u"#set %w% = 1\r\nw w");
    mode.AddAllFound();
    // "%w%" is declared already, so the last "w" gets 1 and the one before it 2. The "w" inside
    // the declaration is not replaced.
    EXPECT_EQ(mode.Apply(store, GroupOutput::Variables),
              u"#set %w-2% = {w|v}\r\n#set %w-1% = {w|v}\r\n#set %w% = 1\n%w-2% %w-1%");
}

TEST(SynonymGroupMode, ListingRules) {
    const SynonymStore store = MakeStore();
    SynonymGroupMode mode;
    mode.Open(store, T("кот и дом отдыха, {a|b}"));
    EXPECT_FALSE(mode.CanList(u"", 0));
    // The brace does stand at position 18, so the refusal is not due to a wrong position.
    EXPECT_FALSE(mode.CanList(u"{a|b}", 18));
    EXPECT_TRUE(mode.CanList(T("дом отдыха"), 6));
    // The result is the index in the list, which is kept in text order; passing false takes the
    // word off the list and gives -1.
    EXPECT_EQ(mode.ListOccurrence(T("дом отдыха"), 6, true), 0);
    // The listed phrase covers positions 6 to 15, and 10 lies inside it.
    EXPECT_FALSE(mode.CanList(T("отдыха"), 10));          // overlaps a listed one
    EXPECT_EQ(mode.ListOccurrence(T("кот"), 0, true), 0); // text order
    EXPECT_EQ(mode.List()[1]->listIndex, 1);
    EXPECT_TRUE(mode.IsListed(T("дом отдыха"), 6));
    // A word listed by hand has no synonyms.
    EXPECT_EQ(mode.ListOccurrence(T("и"), 4, true), 1);
    EXPECT_EQ(mode.List()[1]->sourceCount, 0);
    // An emptied synonyms edit keeps the previous synonyms.
    mode.SetSynonyms(0, {u"  ", u""});
    EXPECT_EQ(mode.List()[0]->synonyms, WordSet{W("котяра")});
    // Blanks around a word are trimmed and empty items dropped; what is left replaces the old set,
    // so "котяра" is gone.
    mode.SetSynonyms(0, {T(" мурлыка "), u""});
    EXPECT_EQ(mode.List()[0]->synonyms, WordSet{W("мурлыка")});
    EXPECT_EQ(mode.ListOccurrence(T("кот"), 0, false), -1);
    EXPECT_EQ(mode.List().size(), 2u);
    // Indexes are given anew after a removal: "и" moves from 1 to 0.
    EXPECT_EQ(mode.List()[0]->listIndex, 0);
    SynonymStore recent;
    EXPECT_EQ(mode.Apply(recent, GroupOutput::InText), T("кот {и} {дом отдыха|санаторий}, {a|b}"));
    mode.RemoveAll();
    EXPECT_TRUE(mode.List().empty());
}

} // namespace
