// Every alternative the standard dictionary gives varied Russian texts with
// word forms on is a correctly spelled word, as Hunspell itself judges it.

#include "platform/text_file.h"
#include "synonyms/dictionary_loading.h"
#include "synonyms/morphology.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms/synonym_paths.h"
#include "synonyms_test_support.h"

#ifdef VERBOSA_TEST_HUNSPELL
#include <hunspell.hxx>

namespace {

// An alternative may be a phrase; it counts as spelled when Hunspell accepts each of its words.
// Without base.dat or the Hunspell dictionary the test is skipped, not failed.
TEST(AlternativesSpelling, AtLeast99PercentOfStandardAlternativesAreWords) {
    SynonymStore store;
    if (!LoadStandardDictionary(store, StandardDictionaryPath(), {}))
        GTEST_SKIP() << "base.dat not built";
    store.SetFindSettings({true, kDefaultMaxAlternatives});
    if (!LoadWordForms(store))
        GTEST_SKIP() << "no Russian Hunspell dictionary";
    Hunspell speller(HunspellAffixPath().c_str(), HunspellWordsPath().c_str());

    int alternatives = 0;
    int spelled = 0;
    std::vector<std::string> wrong;
    for (const char* path :
         {VERBOSA_TEST_DATA_DIR "/russian_article.txt", VERBOSA_TEST_DATA_DIR "/russian_varied.txt",
          VERBOSA_BENCH_DIR "/article.txt"}) {
        Text text;
        ASSERT_EQ(ReadTextFile(path, text), kReadOk) << path;
        for (const auto& [word, occurrence] : FindSynonymOccurrences(store, text)) {
            for (const auto& alternative : OccurrenceAlternatives(occurrence)) {
                const std::string utf8 = TextToUtf8(DecodeCp1251(alternative));
                bool ok = true;
                size_t from = 0;
                // With "ab cd" the first round checks "ab" and sets from to 3, the second checks
                // "cd" and sets from to 6, which is past the size of 5 and ends the loop.
                while (from <= utf8.size()) {
                    // After the last space find gives npos. Without the min, from = space + 1
                    // would wrap round to 0 and the loop would never end.
                    const size_t space = std::min(utf8.find(' ', from), utf8.size());
                    // Two spaces in a row give an empty piece, which is not a word to check.
                    if (space > from)
                        ok = ok && speller.spell(utf8.substr(from, space - from));
                    from = space + 1;
                }
                ++alternatives;
                spelled += ok ? 1 : 0;
                if (!ok)
                    wrong.push_back(utf8);
            }
        }
    }
    // Without a minimum, a run that found nothing would pass the check below as 0 >= 0.
    ASSERT_GT(alternatives, 500);
    std::string shown;
    for (const auto& w : wrong)
        shown += w + " ";
    // Multiplying both sides keeps the 99 percent limit in whole numbers: of 1000 alternatives 990
    // must be spelled, as 989 * 100 is below 99000.
    EXPECT_GE(spelled * 100, alternatives * 99)
        << spelled << " of " << alternatives << " spelled; wrong: " << shown;
}

} // namespace
#endif
