// The standard dictionary: the thesaurus import rules on a small sample, and
// the base.dat made while building, decoded as the program reads it.

#include "synonyms/dictionary_loading.h"
#include "synonyms/encrypter.h"
#include "synonyms/synonym_paths.h"
#include "synonyms/thesaurus_import.h"
#include "synonyms_test_support.h"

namespace {

TEST(ThesaurusImport, KeepsSynonymsAndSimilarTermsOnlyWithoutRemarks) {
    // After the byte order mark and the encoding line, each head word gives the number of lines
    // that belong to it: "Ад|3" is followed by three, each starting with its kind in brackets.
    const std::string sample = "\xEF\xBB\xBFUTF-8\n"
                               "Ад|3\n"
                               "(синоним)|Преисподняя|пекло|ад\n"
                               "(антоним)|рай\n"
                               "(связанный термин)|грех\n"
                               "всегда|2\n"
                               "(синоним)гда|завсегда|постоянно\n"
                               "(сходный термин)|вечно|a,b|x=y\n"
                               "ад|1\n"
                               "(синоним)|тартар\n"
                               "пусто|1\n"
                               "(антоним)|полно\n"
                               "спать|1\n"
                               "(синоним)|дрыхнуть (прост.)|почивать\n";
    // "Ад" and "ад" become one lower-case key, and "ад" is not kept as its own synonym. "a,b" and
    // "x=y" are left out: they contain the characters that separate the words of the output. The
    // same goes for "гда", which is stuck to the bracketed kind.
    const ThesaurusImport imported = ImportThesaurus(sample);
    // A usage remark after a synonym is dropped, the word kept.
    EXPECT_EQ(imported.plainDictionary, W("ад=пекло,преисподняя,тартар\n"
                                          "всегда=вечно,завсегда,постоянно\n"
                                          "спать=дрыхнуть,почивать\n"));
    // "пусто" has nothing but an antonym, so it gives no key; the keys are "ад", "всегда" and
    // "спать".
    EXPECT_EQ(imported.keys, 3);
    EXPECT_EQ(imported.droppedSynonyms, 2);
}

TEST(StandardDictionary, BuiltFileDecodesWithKnownEntries) {
    const std::string path = StandardDictionaryPath();
    SynonymStore store;
    ASSERT_TRUE(LoadStandardDictionary(store, path, {})) << path;
    const auto& entries = store.DictionaryEntries();
    EXPECT_GT(entries.size(), 11000u);
    // The keys are Windows-1251 bytes, hence W(); at() throws for a missing key, which fails the
    // test.
    EXPECT_EQ(entries.at(W("а")), (WordSet{W("но"), W("однако же"), W("только")}));
    EXPECT_EQ(entries.at(W("абонировать")),
              (WordSet{W("брать в наем"), W("брать внаймы"), W("нанимать")}));
    const WordSet& hell = entries.at(W("ад"));
    EXPECT_TRUE(hell.contains(W("пекло")));
    EXPECT_FALSE(hell.contains(W("рай"))); // an antonym
    EXPECT_FALSE(hell.contains(W("ад")));
    EXPECT_TRUE(entries.at(W("большой")).contains(W("огромный")));

    // Every line is stored scrambled, none in plain text.
    std::string bytes;
    ASSERT_TRUE(ReadRawBytes(path, bytes));
    EXPECT_EQ(bytes.find(W("абзац=")), std::string::npos);
    // One piece for each entry means that no key is stored twice. A line of 4095 bytes or more, or
    // a line break produced by the scrambling, would add a piece and break the equality.
    EXPECT_EQ(CountLinePieces(bytes), static_cast<int>(entries.size()));
}

} // namespace
