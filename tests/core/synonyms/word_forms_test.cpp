// Synonyms with word forms: the affix rules read from a Hunspell dictionary
// (a small sample), then the finder on the Russian dictionary of the system:
// groups in the text's form and capitals, function words, kinds of words,
// ranking and the group size, and the fall-back when the dictionary is missing.

#include "synonyms/dictionary_loading.h"
#include "synonyms/grammar_slots.h"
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
        store.SetFunctionWords(ReadWordList(VERBOSA_SOURCE_DATA_DIR "/FunctionWords.txt"));
        store.SetAnimateNouns(ReadWordList(VERBOSA_SOURCE_DATA_DIR "/AnimateNouns.txt"));
        Add("машина", {"автомобиль", "автомашина", "тачка", "авто"});
        Add("красивый", {"прекрасный", "чудный", "пригожий", "адонис", "хорош собой"});
        Add("дом", {"здание", "терем", "домой", "изба"});
        Add("хороший", {"добрый", "пригожий"});
        Add("ехать", {"катить", "мчаться"});
        Add("кошка", {"кот", "зверь"});
        Add("радость", {"веселье", "мотор"});
        Add("автомобиль", {"машина", "драндулет", "мотор"});
        Add("большой", {"огромный", "крупный", "лихой"});
        Add("злой", {"сердитый", "лихой"});
        Add("и", {"да", "также", "равным образом"});
        Add("очень", {"весьма", "крайне"});
        Add("спокойно", {"мирно", "тихо"});
        Add("легко", {"воздушно", "нетрудно", "воздушный"});
    }

    void Add(const char* key, std::initializer_list<const char*> synonyms) {
        WordSet words;
        for (const char* s : synonyms)
            words.insert(W(s));
        store.AddDictionaryEntry(W(key), words);
    }

    // A text and the template "verbosa-cli synonyms" makes of it.
    struct Sentence {
        const char* text;
        const char* expected;
    };
    void ExpectGroups(std::initializer_list<Sentence> sentences) const {
        for (const Sentence& sentence : sentences)
            EXPECT_EQ(AllFound(sentence.text), sentence.expected) << sentence.text;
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
    ExpectGroups({
        // Cases and numbers of nouns, synonyms of any declension in the
        // same case and number: the accusative of a thing is its nominative
        // ("автомобиль"), of a living being its genitive ("кота"); "авто"
        // never changes and is left out rather than risk a wrong form.
        {"купил машину", "купил {машину|автомобиль|автомашину|тачку}"},
        {"за машинами", "за {машинами|автомобилями|автомашинами|тачками}"},
        {"вижу кошку", "вижу {кошку|зверя|кота}"},
        {"с радостью", "с {радостью|весельем|мотором}"},
        {"к дому", "к {дому|зданию|избе|терему}"},
        // A form that stands for several cases takes only synonyms with one
        // form for all of them: "машины" (genitive singular or nominative
        // plural) gets no "автомобиля" or "автомобили".
        {"нет машины", "нет {машины|автомашины|тачки}"},
        {"нет домов", "нет {домов|зданий|изб|теремов}"},
        // "дома" is also an adverb ("at home"): listed with the function
        // words, it gets nothing.
        {"у дома", "у дома"},
        // "кошки" of a living being is no accusative ("кошек"); "кота" and
        // "коты" differ, so nothing.
        {"кошки", "кошки"},
        // A noun in its dictionary form: "автомобиль" is also an accusative,
        // which "машина" is not; "здание" and "мотор" are both.
        {"дом", "{дом|здание|терем}"},
        {"автомобиль", "{автомобиль|драндулет|мотор}"},
        // Adjectives in genders, numbers and cases, whatever their
        // declension ("пригожий" takes other endings than "красивый").
        {"красивую", "{красивую|прекрасную|пригожую|чудную}"},
        {"красивого", "{красивого|прекрасного|пригожего|чудного}"},
        {"красивыми", "{красивыми|прекрасными|пригожими|чудными}"},
        {"красивое", "{красивое|прекрасное|пригожее|чудное}"},
        {"красивый", "{красивый|прекрасный|пригожий|чудный|хорош собой}"},
        {"хорошему", "{хорошему|доброму|пригожему}"},
        {"красивее", "{красивее|прекраснее}"},
        // "-ой" is also a feminine form: only synonyms that end the same way.
        {"большой", "{большой|лихой}"},
        {"злую", "{злую|лихую|сердитую}"},
        // Two dictionary forms ("большой", "больший"): nothing.
        {"большую", "большую"},
        // An adverb listed as a word of its own takes adverbs made of
        // adjectives, not the adjectives.
        {"легко", "{легко|воздушно|нетрудно}"},
        // Verb forms, reflexive synonyms too.
        {"ехали", "{ехали|катили|мчались}"},
        {"ехал", "{ехал|катил|мчался}"},
        {"едет", "{едет|катит|мчится}"},
        {"едут", "{едут|катят|мчатся}"},
        // Capitals are kept.
        {"Машину купили", "{Машину|Автомобиль|Автомашину|Тачку} купили"},
        {"КРАСИВУЮ", "{КРАСИВУЮ|ПРЕКРАСНУЮ|ПРИГОЖУЮ|ЧУДНУЮ}"},
        {"Спокойно", "{Спокойно|Мирно|Тихо}"},
        {"МаШину", "МаШину"},
        // Function words get nothing from the standard dictionary.
        {"и машину", "и {машину|автомобиль|автомашину|тачку}"},
        {"очень красивую", "очень {красивую|прекрасную|пригожую|чудную}"},
        // Words the morphology does not know, and keys inside longer words.
        {"глокая куздра", "глокая куздра"},
        {"машинка", "машинка"},
    });
}

// The form a synonym of another class takes for a text word: the places
// the word stands for (case and number, gender, person, tense) and the one
// form of the synonym that stands for all of them.
TEST_F(WordFormsFinder, SynonymsOfOtherClassesTakeTheWordsPlaces) {
    struct Case {
        const char* word;
        const char* lemma;
        const char* synonym;
        bool animate;
        const char* expected; // "" when no form of the synonym fits
    } cases[] = {
        // Nouns: every declension into every other.
        {"машиной", "машина", "лошадь", false, "лошадью"},
        {"машиной", "машина", "автомобиль", false, "автомобилем"},
        {"радостью", "радость", "веселье", false, "весельем"},
        {"зданий", "здание", "дом", false, "домов"},
        {"домами", "дом", "изба", false, "избами"},
        {"крепости", "крепость", "город", false, ""}, // four cases, no form for all
        // "волей" is an instrumental; it may be a genitive plural for all
        // the forms tell ("долей" is), so it is never offered as one.
        {"раздолий", "раздолье", "воля", false, ""},
        {"раздольем", "раздолье", "воля", false, "волей"},
        // The accusative: of a thing the nominative, of a being the genitive.
        {"водителя", "водитель", "шофер", true, "шофера"},
        {"водителей", "водитель", "шофер", true, "шоферов"},
        {"машины", "машина", "автомобиль", false, ""},
        // A plural listed apart from its singular, and a singular listed
        // without plural forms: "платежа" is no plural.
        {"налоги", "налог", "платеж", false, "платежи"},
        {"налогов", "налог", "платеж", false, "платежей"},
        {"налога", "налог", "платеж", false, "платежа"},
        {"дома", "дом", "платеж", false, ""},
        // A noun listed without plural forms has no plural: "детворы" is
        // only a genitive, "молока" too.
        {"машины", "машина", "детвора", false, ""},
        {"машине", "машина", "детвора", false, "детворе"},
        {"молока", "молоко", "кефир", false, "кефира"},
        // ... but one whose plural is listed as bare words has one.
        {"селам", "село", "деревня", false, "деревням"},
        {"поля", "поле", "деревня", false, "деревни"}, // both a genitive and a plural
        {"болям", "боль", "горе", false, ""},          // "горам" is of "гора"
        {"здании", "здание", "поле", false, "поле"},   // its own prepositional
        // Forms listed as bare words of their own, not made by the rules.
        {"хозяином", "хозяин", "владелец", true, "владельцем"},
        {"собственников", "собственник", "владелец", true, "владельцев"},
        // Adjectives: "-ее" and "-ей" of a hard adjective are comparatives.
        {"хорошее", "хороший", "красивый", false, "красивое"},
        {"хорошей", "хороший", "красивый", false, "красивой"},
        {"красивее", "красивый", "хороший", false, ""},
        {"большой", "большой", "красивый", false, ""}, // also a feminine form
        // "-ски" of an adjective in "-ский" is an adverb, no short plural.
        {"велики", "великий", "мистический", false, ""},
        {"мистически", "мистический", "дружеский", false, "дружески"},
        // Verbs: person, tense and mood, reflexive or not.
        {"едем", "ехать", "мчаться", false, "мчимся"},
        {"мчались", "мчаться", "ехать", false, "ехали"},
        {"прочитайте", "прочитать", "изучить", false, "изучите"},
        {"прочитайте", "прочитать", "пробежать", false, ""}, // "бегите", not "бежите"
        {"дурачься", "дурачиться", "шутить", false, "шути"}, // no infinitive
        // "-ли" of a verb whose stem ends in "л" is no past plural without a
        // past feminine beside it: "пошевели" is an imperative.
        {"гуляли", "гулять", "пошевелить", false, "пошевелили"},
        {"гуляй", "гулять", "пошевелить", false, "пошевели"},
        // A word listed as a noun and a verb: its noun forms are no forms of
        // the verb ("напастью" is no first person).
        {"думаю", "думать", "напасть", false, "нападу"},
        {"думал", "думать", "напасть", false, "напал"},
    };
    for (const auto& c : cases) {
        const auto own = SlottedParadigm(*forms, W(c.lemma), c.animate);
        const GrammarSlots slots = SlotsOfForm(own, W(c.word));
        EXPECT_NE(slots, 0u) << c.word;
        const auto synonym = SlottedParadigm(*forms, W(c.synonym), c.animate);
        EXPECT_EQ(U(FormForSlots(synonym, slots, W(c.word))), c.expected)
            << c.word << " -> " << c.synonym;
    }
    // Plurals listed apart are found under their singular.
    const auto lemmas = [&](const char* word) {
        std::vector<std::string> found;
        for (const auto& lemma : NounLemmasOf(*forms, W(word)))
            found.push_back(U(lemma));
        return found;
    };
    EXPECT_EQ(lemmas("платежами"), (std::vector<std::string>{"платеж", "платежи"}));
    EXPECT_EQ(lemmas("владельцев"), std::vector<std::string>{"владелец"});
    EXPECT_EQ(lemmas("людей"), (std::vector<std::string>{"люд", "люди"}));
    EXPECT_EQ(lemmas("машинами"), std::vector<std::string>{"машина"});
    EXPECT_EQ(lemmas("быстрыми"), std::vector<std::string>{});
}

// Phrase synonyms in the text word's form: the head noun and the adjectives
// agreeing with it, a verb's infinitive, an adjective in its dictionary form;
// a phrase whose words would not all agree gets nothing.
TEST_F(WordFormsFinder, PhrasesTakeTheWordsForm) {
    Add("автобус", {"общественный транспорт", "средство передвижения"});
    Add("лодка", {"спасательная шлюпка", "утлое судно"});
    Add("учитель", {"классный руководитель"});
    Add("участвовать", {"принимать участие"});
    Add("подходить", {"годиться", "под стать"});
    Add("радоваться", {"быть довольным", "помогать бедным"});
    Add("сильный", {"полный сил", "очень крепкий", "старый воробей", "хорош собой"});
    Add("дождь", {"ливень", "ситничек (прост.)"});
    ExpectGroups({
        // Nouns: the head and its adjectives in every case and number.
        {"на автобусе", "на {автобусе|общественном транспорте|средстве передвижения}"},
        {"лодкой", "{лодкой|спасательной шлюпкой|утлым судном}"},
        // A noun in its dictionary form is also its accusative.
        {"автобус", "{автобус|общественный транспорт|средство передвижения}"},
        // "транспорт" has no plural; "лодке" is a dative and a
        // prepositional, "судну" and "судне" differ.
        {"автобусами", "{автобусами|средствами передвижения}"},
        {"в лодке", "в {лодке|спасательной шлюпке}"},
        // The accusative of a living being, its adjective too.
        {"вижу учителя", "вижу {учителя|классного руководителя}"},
        // "лодки" is a genitive singular or a nominative plural: the
        // adjective has no one form for both, "судна" is no plural.
        {"нет лодки", "нет лодки"},
        // Verbs: the infinitive takes the form, the rest stays.
        {"участвовали", "{участвовали|принимали участие}"},
        {"участвую", "{участвую|принимаю участие}"},
        // After a preposition, "стать" is a noun.
        {"подходило", "{подходило|годилось}"},
        // An adjective in the instrumental after a linking verb takes the
        // subject's gender and number, unknown for a present singular; after
        // another verb "-ым" is a dative plural and stays.
        {"радовалась", "{радовалась|была довольной|помогала бедным}"},
        {"радовались", "{радовались|были довольными|помогали бедным}"},
        {"радовался", "{радовался|был довольным|помогал бедным}"},
        {"радуется", "{радуется|помогает бедным}"},
        // Adjectives in their dictionary form change, function words and
        // nouns in an oblique case stay; "хорош" and "воробей" would have to
        // agree as well.
        {"сильную", "{сильную|очень крепкую|полную сил}"},
        // A synonym with signs other than letters in it is no phrase to inflect.
        {"дождя", "{дождя|ливня}"},
    });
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
    ASSERT_EQ(OccurrenceAlternatives(*occurrence).size(), 3u);
    EXPECT_EQ(U(OccurrenceAlternatives(*occurrence)[0]), "Автомобиль");
    EXPECT_EQ(U(OccurrenceAlternatives(*occurrence)[1]), "Автомашину");
    EXPECT_EQ(U(OccurrenceAlternatives(*occurrence)[2]), "Тачку");
    EXPECT_FALSE(FindWordOccurrence(store, T("и")).has_value());
}

TEST_F(WordFormsFinder, AppliedGroupsAreRememberedInLowerCase) {
    SynonymGroupMode mode;
    mode.Open(store, T("Машину"));
    mode.AddAllFound();
    EXPECT_EQ(TextToUtf8(mode.Apply(store, GroupOutput::InText)),
              "{Машину|Автомобиль|Автомашину|Тачку}");
    WordSet recent;
    EXPECT_TRUE(store.CollectRecentSynonyms(W("машину"), recent));
    EXPECT_EQ(recent, (WordSet{W("автомашину"), W("автомобиль"), W("машину"), W("тачку")}));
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
              "{Машину|Автомобиль|Автомашину|Тачку} {Купил}");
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
