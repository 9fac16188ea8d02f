// The synonym store: merging of keys, recent groups and their signatures,
// the recently used list, the lookups and the loading of every source.

#include "platform/md5.h"
#include "synonyms/dictionary_loading.h"
#include "synonyms/encrypter.h"
#include "synonyms/synonym_store.h"
#include "synonyms_test_support.h"

namespace {

TEST(SynonymStore, KeysMergeAndEmptyPartsAreIgnored) {
    SynonymStore store;
    store.AddDictionaryEntry("a", {"b"});
    store.AddDictionaryEntry("a", {"c", "b"});
    store.AddDictionaryEntry("", {"x"});
    store.AddDictionaryEntry("k", {});
    // Neither the empty key nor the key without synonyms makes an entry, so "a" alone is left.
    ASSERT_EQ(store.DictionaryEntries().size(), 1u);
    EXPECT_EQ(store.DictionaryEntries().at("a"), (WordSet{"b", "c"}));
}

TEST(SynonymStore, RecentGroupsAndSignatures) {
    // A signature is the total length of the words followed by the MD5 of the words joined in set
    // order without a separator.
    EXPECT_EQ(RecentGroupSignature({"ab", "c"}), "3" + Md5Hex("abc"));
    // As the words are joined without a separator, "ab" with "c" and "a" with "bc" both give "abc"
    // with length 3, and the second is refused. Key and synonyms are taken as one set, so swapping
    // them changes nothing. Unlike a dictionary entry, a group may consist of its key alone.
    struct Case {
        const char* key;
        WordSet synonyms;
        int added;
    } cases[] = {
        {"дом", {"здание"}, 1}, {"здание", {"дом"}, 0}, // the same words
        {"", {"x"}, 0},                                 // no key
        {"ab", {"c"}, 1},       {"a", {"bc"}, 0},       // "abc" again: counts as the same group
        {"x", {}, 1},
    };
    SynonymStore store;
    for (const auto& c : cases)
        EXPECT_EQ(store.AddRecentGroup(c.key, c.synonyms), c.added) << c.key;
    EXPECT_EQ(store.RecentGroups().size(), 3u);
    EXPECT_EQ(store.RecentWordIndex().at("дом"), std::vector<int>{0});
    // The index holds positions in RecentGroups. Refused groups take no position, so "x" is third,
    // at 2.
    EXPECT_EQ(store.RecentWordIndex().at("x"), std::vector<int>{2});
}

TEST(SynonymStore, RecentListLines) {
    // Each word is followed by "; ", and the last one is cut off when the line is longer than
    // three bytes: "ab; " has four and becomes "ab".
    EXPECT_EQ(RecentListLine({"b", "a"}), "a; b");
    EXPECT_EQ(RecentListLine({"a"}), "a; "); // three bytes keep their "; "
    EXPECT_EQ(RecentListLine({"ab"}), "ab");
}

TEST(SynonymStore, LookupsOfBothParts) {
    SynonymStore store;
    store.AddDictionaryEntry(W("дом"), {W("здание"), W("жилище")});
    store.AddRecentGroup(W("дом"), {W("хата")});
    EXPECT_EQ(store.GetSynonyms(T("дом")),
              (TextSet{T("дом"), T("жилище"), T("здание"), T("хата")}));
    EXPECT_TRUE(store.HasSynonyms(T("хата")));
    // The dictionary lookup does not return the key; the recent one does.
    WordSet words;
    EXPECT_TRUE(store.CollectDictionarySynonyms(W("дом"), words));
    EXPECT_FALSE(words.contains(W("дом")));
    EXPECT_TRUE(store.CollectRecentSynonyms(W("дом"), words));
    EXPECT_TRUE(words.contains(W("дом")));

    store.SetRecentDisabled(true);
    // With the recent groups off, the key "дом" disappears from its own result too, since it came
    // from there.
    EXPECT_EQ(store.GetSynonyms(T("дом")), (TextSet{T("жилище"), T("здание")}));
    EXPECT_FALSE(store.HasSynonyms(T("хата")));
    // The dictionary entry is enough to count as loaded, even with the recent groups disabled.
    EXPECT_FALSE(store.NeedsLoading());
    store.Clear();
    EXPECT_TRUE(store.NeedsLoading());
}

class SynonymLoadingTest : public SynonymFiles {
protected:
    // Points the two fixed sources into the test folder, with the standard dictionary off and the
    // recent list on. User sources are left for each test to fill in.
    DictionaryLoadJob Job() {
        DictionaryLoadJob job;
        SetFixedSourcePaths(job.sources, Path("base.dat"), Path("recent.txt"));
        job.sources[kStandardSource].enabled = 0;
        job.sources[kRecentSource].enabled = 1;
        return job;
    }
};

TEST_F(SynonymLoadingTest, UserDictionariesMergeAndRecentListRoundTrips) {
    DictionaryLoadJob job = Job();
    // The capital in "Дом" is lowered on loading, so this line merges with "дом" of the second
    // file, which differs in encoding and separators.
    job.sources[0].path = Write("one.txt", W("Дом=здание,жилище\nкот=кошка\n"));
    job.sources[1].path = Write("two.txt", "дом;хоромы\nпёс;собака\n"); // UTF-8
    job.sources[0].enabled = job.sources[1].enabled = 1;
    Write("recent.txt", W("а; \nзима; холод\n\n"));
    // Fills in the status, separators and line count of each source, so it has to come before the
    // checks below and before loading.
    CheckSources(job.sources);
    ASSERT_EQ(job.sources[0].status, 0);
    ASSERT_EQ(job.sources[1].status, 0);
    EXPECT_EQ(job.sources[1].keySeparator, ';');
    EXPECT_EQ(job.sources[kRecentSource].lineCount, 3);

    SynonymStore store;
    EXPECT_EQ(LoadDictionaries(store, job), 0);
    EXPECT_EQ(store.DictionaryEntries().at(W("дом")),
              (WordSet{W("жилище"), W("здание"), W("хоромы")}));
    // The blank line was counted among the three lines but gives no group.
    EXPECT_EQ(store.RecentGroups().size(), 2u);

    store.AddRecentGroup(W("дом"), {W("здание")});
    EXPECT_EQ(store.SaveRecentList(Path("recent.txt")), 0);
    std::string saved;
    ReadFileBytes(Path("recent.txt"), saved);
    // Groups are written in the order they were added, without the blank line. "а; " keeps its
    // ending because it is three bytes long in Windows-1251.
    EXPECT_EQ(saved, W("а; \nзима; холод\nдом; здание\n"));
    EXPECT_EQ(store.SaveRecentList(Path("no-such-folder/recent.txt")), -2);
}

TEST_F(SynonymLoadingTest, DisabledRecentListIsStillLoaded) {
    DictionaryLoadJob job = Job();
    // The switch does not skip the file: its groups are read and kept, and the lookups leave them
    // out.
    job.sources[kRecentSource].enabled = 0;
    Write("recent.txt", W("зима; холод\n"));
    SynonymStore store;
    EXPECT_EQ(LoadDictionaries(store, job), 0);
    EXPECT_TRUE(store.RecentDisabled());
    EXPECT_EQ(store.RecentGroups().size(), 1u);
    EXPECT_TRUE(store.GetSynonyms(T("зима")).empty());
    // Disabled groups do not count as loaded content, and there is no dictionary entry here.
    EXPECT_TRUE(store.NeedsLoading());
}

TEST_F(SynonymLoadingTest, BadUserSourceOrMissingStandardGiveMinusSix) {
    DictionaryLoadJob job = Job();
    job.sources[2].enabled = 1;
    // The status is set by hand, without CheckSources, as the loader goes by the status it is
    // given.
    job.sources[2].status = kSourceTooFewLines;
    Write("recent.txt", "");
    SynonymStore store;
    EXPECT_EQ(LoadDictionaries(store, job), kLoadHadErrors);

    // A fresh job removes the bad user source, so the second error can come from the standard
    // dictionary alone.
    job = Job();
    job.sources[kStandardSource].enabled = 1;
    CheckSources(job.sources); // a missing standard dictionary is usable with 0 lines
    EXPECT_EQ(job.sources[kStandardSource].status, 0);
    EXPECT_EQ(job.sources[kStandardSource].lineCount, 0);
    // A source that passes the check can still fail to load.
    EXPECT_EQ(LoadDictionaries(store, job), kLoadHadErrors);
}

TEST_F(SynonymLoadingTest, ScrambleRoundTripWithBothParities) {
    const CEasyEncrypter encrypter;
    const std::string line = W("дом=здание,жилище");
    std::string even, odd, back;
    // The last argument changes the stored bytes, so a line is read back with the same value it
    // was written with.
    encrypter.EncryptLine(line, even, 0);
    encrypter.EncryptLine(line, odd, 1);
    EXPECT_NE(even, line);
    EXPECT_NE(even, odd);
    encrypter.DecryptLine(even, back, 0);
    EXPECT_EQ(back, line);
    encrypter.DecryptLine(odd, back, 1);
    EXPECT_EQ(back, line);
    // Position parity: a doubled letter is stored as two different bytes.
    encrypter.EncryptLine("aa", even, 0);
    EXPECT_NE(even[0], even[1]);

    // The preparation writes base.dat, and loading restores every line with
    // its own index.
    Write("synonims.txt", W("  Дом=здание,жилище\n\nдом=хата\nкот=кошка\n"));
    CEasyEncrypter preparation;
    // The result is the number of lines written. The blank line is left out, while both "дом"
    // lines are kept and merge on loading.
    ASSERT_EQ(preparation.EncodeFile(dir.string()), 3);
    DictionaryLoadJob job = Job();
    job.sources[kStandardSource].enabled = 1;
    Write("recent.txt", "");
    CheckSources(job.sources);
    EXPECT_EQ(job.sources[kStandardSource].lineCount, 3);
    SynonymStore store;
    EXPECT_EQ(LoadDictionaries(store, job), 0);
    EXPECT_EQ(store.DictionaryEntries().at(W("дом")),
              (WordSet{W("жилище"), W("здание"), W("хата")}));
    EXPECT_EQ(store.DictionaryEntries().at(W("кот")), WordSet{W("кошка")});
    EXPECT_EQ(CEasyEncrypter().EncodeFile(Path("nowhere")), CEasyEncrypter::kCannotRead);
}

} // namespace
