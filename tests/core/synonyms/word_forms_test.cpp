// Synonyms with word forms: the affix rules read from a Hunspell dictionary
// (a small sample), then the finder on the Russian dictionary of the system:
// groups in the text's form and capitals, function words, kinds of words,
// ranking and the group size, and the fall-back when the dictionary is missing.

#include "synonyms/dictionary_loading.h"
#include "synonyms/morphology.h"
#include "synonyms/synonym_group_mode.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// A sample in the format of ru_RU: feminine nouns in "-а" (the genitive
// depends on the letter before the ending), adjectives, masculine nouns, and
// a word that never changes.
constexpr std::string_view kSampleAffix = "SET UTF-8\n"
                                          "SFX I Y 3\n"
                                          "SFX I   а    у     а\n"
                                          "SFX I   а    ы     [^кгх]а\n"
                                          "SFX I   а    и     [кгх]а\n"
                                          "\n"
                                          "SFX A Y 3\n"
                                          "SFX A   ый   ую    ый\n"
                                          "SFX A   ый   ого   ый\n"
                                          "SFX A   ый   ой    ый\n"
                                          "SFX N Y 1\n"
                                          "SFX N   0    а     [^а]\n";
constexpr std::string_view kSampleWords = "8\n"
                                          "машина/I\n"
                                          "тачка/I\n"
                                          "Красивый/A\n"
                                          "прекрасный/A\n"
                                          "дом/N\n"
                                          "домой\n"
                                          "мама/N\n"
                                          "злой/A\n";

std::unique_ptr<Morphology> Sample() {
    return Morphology::FromTexts(kSampleAffix, kSampleWords);
}

std::string U(std::string_view bytes) {
    return TextToUtf8(DecodeCp1251(bytes));
}

TEST(Morphology, AnalysesAndInflectsBySampleRules) {
    const auto forms = Sample();
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->WordCount(), 8u);
    struct Case {
        const char* word;
        const char* lemma; // "" when the word is not found
        const char* synonym;
        const char* synonymForm; // "" when the synonym cannot take the form
    } cases[] = {
        {"машину", "машина", "тачка", "тачку"},
        {"машины", "машина", "тачка", ""}, // "тачки": another rule of the flag
        {"тачки", "тачка", "машина", ""},
        {"красивую", "красивый", "прекрасный", "прекрасную"}, // listed with a capital
        {"красивого", "красивый", "машина", ""},              // another flag
        {"дома", "дом", "домой", ""},                         // not listed with the flag
        {"красивый", "красивый", "прекрасный", "прекрасный"}, // the dictionary form
        {"глокую", "", "", ""},
        {"а", "", "", ""}, // nothing is left of the word
    };
    for (const auto& c : cases) {
        const auto derivations = forms->Analyse(W(c.word));
        if (*c.lemma == '\0') {
            EXPECT_TRUE(derivations.empty()) << c.word;
            continue;
        }
        ASSERT_EQ(derivations.size(), 1u) << c.word;
        EXPECT_EQ(U(derivations[0].lemma), c.lemma) << c.word;
        EXPECT_EQ(U(forms->Inflect(W(c.synonym), derivations[0].rule)), c.synonymForm) << c.word;
    }
}

TEST(Morphology, KindsOfWords) {
    const auto forms = Sample();
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->ClassOf(W("красивый")), Morphology::kAdjective);
    EXPECT_EQ(forms->ClassOf(W("машина")), Morphology::kNoun);
    EXPECT_EQ(forms->ClassOf(W("домой")), Morphology::kFixed);
    EXPECT_EQ(forms->ClassOf(W("нечто")), Morphology::kUnknown);
    // A flag whose rule does not apply leaves the word unchanging.
    EXPECT_EQ(forms->ClassOf(W("мама")), Morphology::kFixed);
    // "злой" is also what "-ый" to "-ой" makes of an adjective.
    EXPECT_EQ(U(forms->FormLikeEnding(W("злой"))), "ой");
    EXPECT_EQ(U(forms->FormLikeEnding(W("красивый"))), "");
    EXPECT_EQ(U(forms->FormLikeEnding(W("дом"))), "");
    EXPECT_TRUE(forms->ShareFlag(W("машина"), W("тачка")));
    EXPECT_FALSE(forms->ShareFlag(W("машина"), W("дом")));
}

TEST(Morphology, MissingFilesAndEmptyWordList) {
    EXPECT_EQ(Morphology::Load("/nonexistent/ru_RU.aff", "/nonexistent/ru_RU.dic"), nullptr);
    EXPECT_EQ(Morphology::FromTexts(kSampleAffix, "0\n"), nullptr);
}

// The finder on the system's Russian dictionary, with synonyms given here so
// that the expected groups do not depend on the thesaurus.
class WordFormsFinder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        forms = std::shared_ptr<const Morphology>(
            Morphology::Load(HunspellAffixPath(), HunspellWordsPath()));
    }
    void SetUp() override {
        if (!forms)
            GTEST_SKIP() << "no Russian Hunspell dictionary at " << HunspellDictionaryDir();
        store.SetFindSettings({true, kDefaultMaxAlternatives});
        store.SetMorphology(forms);
        store.SetFunctionWords(ReadFunctionWords(VERBOSA_SOURCE_DATA_DIR "/FunctionWords.txt"));
        const auto add = [&](const char* key, std::initializer_list<const char*> synonyms) {
            WordSet words;
            for (const char* s : synonyms)
                words.insert(W(s));
            store.AddDictionaryEntry(W(key), words);
        };
        add("машина", {"автомобиль", "автомашина", "тачка", "авто"});
        add("красивый", {"прекрасный", "чудный", "пригожий", "адонис", "хорош собой"});
        add("дом", {"здание", "терем", "домой", "изба"});
        add("хороший", {"добрый", "пригожий"});
        add("ехать", {"катить", "мчаться"});
        add("большой", {"огромный", "крупный", "лихой"});
        add("злой", {"сердитый", "лихой"});
        add("и", {"да", "также", "равным образом"});
        add("очень", {"весьма", "крайне"});
        add("спокойно", {"мирно", "тихо"});
    }

    // The template as "verbosa-cli synonyms" leaves it.
    std::string AllFound(std::string_view utf8) const {
        SynonymGroupMode mode;
        mode.Open(store, T(utf8));
        mode.AddAllFound();
        return TextToUtf8(SynonymGroupMode::IntoText(mode.WorkingText(), mode.List()));
    }

    static std::shared_ptr<const Morphology> forms;
    SynonymStore store;
};
std::shared_ptr<const Morphology> WordFormsFinder::forms;

TEST_F(WordFormsFinder, SentencesGiveGroupsInTheirForm) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        // Cases and numbers of nouns: only synonyms declined the same way.
        // "автомобиль" declines otherwise, "тачки" takes another ending,
        // "авто" never changes: left out rather than put in a wrong form.
        {"купил машину", "купил {машину|автомашину|тачку}"},
        {"нет машины", "нет {машины|автомашины}"},
        {"за машинами", "за {машинами|автомашинами|тачками}"},
        {"у дома", "у {дома|терема}"},
        {"к дому", "к {дому|терему}"},
        // A noun in its dictionary form: nouns declined the same way only.
        {"дом", "{дом|терем}"},
        // Adjectives in genders, numbers and cases; "пригожий" declines
        // with other endings than "красивый".
        {"красивую", "{красивую|прекрасную|чудную}"},
        {"красивого", "{красивого|прекрасного|чудного}"},
        {"красивыми", "{красивыми|прекрасными|чудными}"},
        {"красивое", "{красивое|прекрасное|чудное}"},
        {"красивый", "{красивый|прекрасный|пригожий|чудный|хорош собой}"},
        {"хорошему", "{хорошему|пригожему}"},
        // "-ой" is also a feminine form: only synonyms that end the same way.
        {"большой", "{большой|лихой}"},
        {"злую", "{злую|лихую}"},
        // Two dictionary forms ("большой", "больший"): nothing.
        {"большую", "большую"},
        // Verb forms.
        {"ехали", "{ехали|катили}"},
        {"ехал", "{ехал|катил}"},
        // Capitals are kept.
        {"Машину купили", "{Машину|Автомашину|Тачку} купили"},
        {"КРАСИВУЮ", "{КРАСИВУЮ|ПРЕКРАСНУЮ|ЧУДНУЮ}"},
        {"Спокойно", "{Спокойно|Мирно|Тихо}"},
        {"МаШину", "МаШину"},
        // Function words get nothing from the standard dictionary.
        {"и машину", "и {машину|автомашину|тачку}"},
        {"очень красивую", "очень {красивую|прекрасную|чудную}"},
        // Words the morphology does not know, and keys inside longer words.
        {"глокая куздра", "глокая куздра"},
        {"машинка", "машинка"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllFound(c.text), c.expected) << c.text;
}

TEST_F(WordFormsFinder, UserDictionariesStillGiveFunctionWordsAndWordsAsGiven) {
    store.AddUserDictionaryEntry(W("и"), {W("а также")});
    store.AddUserDictionaryEntry(W("айфон"), {W("смартфон эппл")});
    EXPECT_EQ(AllFound("и Айфон"), "{и|а также} {Айфон|Смартфон эппл}");
}

TEST_F(WordFormsFinder, HighlightAndReplacementUseOneFinder) {
    // What the finder gives for a word alone is what the whole text gets.
    const auto occurrence = FindWordOccurrence(store, T("Машину"));
    ASSERT_TRUE(occurrence.has_value());
    EXPECT_EQ(U(occurrence->word), "Машину");
    EXPECT_EQ(U(occurrence->key), "машина");
    ASSERT_EQ(OccurrenceAlternatives(*occurrence).size(), 2u);
    EXPECT_EQ(U(OccurrenceAlternatives(*occurrence)[0]), "Автомашину");
    EXPECT_EQ(U(OccurrenceAlternatives(*occurrence)[1]), "Тачку");
    EXPECT_FALSE(FindWordOccurrence(store, T("и")).has_value());
}

TEST_F(WordFormsFinder, AppliedGroupsAreRememberedInLowerCase) {
    SynonymGroupMode mode;
    mode.Open(store, T("Машину"));
    mode.AddAllFound();
    EXPECT_EQ(TextToUtf8(mode.Apply(store, GroupOutput::InText)), "{Машину|Автомашину|Тачку}");
    WordSet recent;
    EXPECT_TRUE(store.CollectRecentSynonyms(W("машину"), recent));
    EXPECT_EQ(recent, (WordSet{W("автомашину"), W("машину"), W("тачку")}));
}

TEST_F(WordFormsFinder, WordsListedByHandKeepTheirCapitals) {
    // The editor gives the word under the caret in lower case.
    SynonymGroupMode mode;
    mode.Open(store, T("Машину Купил"));
    EXPECT_FALSE(mode.IsListed(T("машину"), 0));
    EXPECT_EQ(mode.ListOccurrence(T("машину"), 0, true), 0);
    EXPECT_TRUE(mode.IsListed(T("машину"), 0));
    EXPECT_EQ(mode.ListOccurrence(T("купил"), 7, true), 1);
    EXPECT_EQ(TextToUtf8(SynonymGroupMode::IntoText(mode.WorkingText(), mode.List())),
              "{Машину|Автомашину|Тачку} {Купил}");
    mode.ListOccurrence(T("машину"), 0, false);
    EXPECT_FALSE(mode.IsListed(T("машину"), 0));
}

TEST_F(WordFormsFinder, OffMeansExactMatching) {
    store.SetFindSettings({false, kDefaultMaxAlternatives});
    EXPECT_EQ(AllFound("Машину и машина"), "Машину {и|да|равным образом|также} "
                                           "{машина|авто|автомашина|автомобиль|тачка}");
}

TEST(WordFormsRanking, MutualEntriesThenSharedSynonymsThenSingleWords) {
    SynonymStore store;
    store.SetFindSettings({true, 0});
    store.AddDictionaryEntry(
        W("дом"), {W("балаган"), W("в доме"), W("жилище"), W("здание"), W("изба"), W("хата")});
    store.AddDictionaryEntry(W("изба"), {W("дом"), W("хата")});
    store.AddDictionaryEntry(W("здание"), {W("дом")});
    store.AddDictionaryEntry(W("жилище"), {W("хата"), W("изба")});
    store.AddDictionaryEntry(W("в доме"), {W("дом")});
    const auto ranked = [&] {
        const auto occurrence = FindWordOccurrence(store, T("дом"));
        std::vector<std::string> words;
        if (occurrence)
            for (const auto& w : OccurrenceAlternatives(*occurrence))
                words.push_back(U(w));
        return words;
    };
    EXPECT_EQ(ranked(),
              (std::vector<std::string>{"изба", "здание", "в доме", "жилище", "балаган", "хата"}));
    store.SetFindSettings({true, 2});
    EXPECT_EQ(ranked(), (std::vector<std::string>{"изба", "здание"}));
}

TEST(WordFormsLoading, MissingDictionaryFallsBackToExactMatching) {
    const char* before = std::getenv("VERBOSA_HUNSPELL_DIR");
    const std::string saved = before ? before : "";
    ::setenv("VERBOSA_HUNSPELL_DIR", "/nonexistent/hunspell", 1);
    SynonymStore store;
    store.SetFindSettings({true, kDefaultMaxAlternatives});
    store.AddDictionaryEntry(W("дом"), {W("здание")});
    EXPECT_FALSE(LoadWordForms(store));
    EXPECT_EQ(store.WordForms(), nullptr);
    EXPECT_NE(TextToUtf8(MissingWordFormsMessage()).find("/nonexistent/hunspell/ru_RU.dic"),
              std::string::npos);
    SynonymGroupMode mode;
    mode.Open(store, T("Дом и дома"));
    mode.AddAllFound();
    EXPECT_EQ(TextToUtf8(SynonymGroupMode::IntoText(mode.WorkingText(), mode.List())),
              "{Дом|Здание} и дома");
    if (before)
        ::setenv("VERBOSA_HUNSPELL_DIR", saved.c_str(), 1);
    else
        ::unsetenv("VERBOSA_HUNSPELL_DIR");
}

} // namespace
