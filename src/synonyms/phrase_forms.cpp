#include "synonyms/phrase_forms.h"

#include "platform/cp1251.h"
#include "synonyms/morphology.h"

#include <algorithm>

namespace {

// The words of a phrase, as spans of it, and their replacements.
struct PhraseWords {
    std::string_view phrase;
    std::vector<std::string_view> words;
    std::vector<std::string> replaced; // empty: the word as it stands

    explicit PhraseWords(std::string_view text) : phrase(text) {
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = std::min(text.find(' ', start), text.size());
            if (end > start)
                words.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        replaced.resize(words.size());
    }

    // The phrase with the replacements, its spaces as they were.
    std::string Joined() const {
        std::string out;
        size_t copied = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            const size_t at = static_cast<size_t>(words[i].data() - phrase.data());
            out.append(phrase.substr(copied, at - copied));
            out.append(replaced[i].empty() ? words[i] : std::string_view(replaced[i]));
            copied = at + words[i].size();
        }
        out.append(phrase.substr(copied));
        return out;
    }
};

struct AdjectiveReading {
    std::string lemma;
    GrammarSlots slots = 0;
};

// The word read as a form of an adjective, with its places; none when it is
// not one.
AdjectiveReading ReadAsAdjective(const PhraseWordSource& source, std::string_view word) {
    for (const auto& d : source.forms.Analyse(word)) {
        if ((source.forms.ClassOf(d.lemma) & Morphology::kAdjective) == 0)
            continue;
        const GrammarSlots slots = SlotsOfForm(source.paradigm(d.lemma, false), word);
        if (slots != 0)
            return {d.lemma, slots};
    }
    return {};
}

// A dictionary form of the kind `kind` with places of its own.
bool IsDictionaryFormOf(const PhraseWordSource& source, std::string_view word, unsigned kind,
                        bool animate = false) {
    if (!source.forms.Knows(word) || (source.forms.ClassOf(word) & kind) == 0)
        return false;
    return !source.paradigm(std::string(word), animate).empty();
}

bool IsNounInNominativeSingular(const PhraseWordSource& source, std::string_view word) {
    const std::string lemma(word);
    const bool animate = source.animate(lemma);
    return IsDictionaryFormOf(source, word, Morphology::kNoun, animate) &&
           HasNominativeSingular(SlotsOfForm(source.paradigm(lemma, animate), word));
}

// Adjectives in the nominative, then the head noun in the nominative
// singular, then words that do not agree with it ("средство передвижения").
std::string NounPhrase(const PhraseWordSource& source, PhraseWords& phrase, GrammarSlots slots,
                       std::string_view word) {
    struct Modifier {
        size_t index;
        std::string lemma;
    };
    std::vector<Modifier> modifiers;
    NounAgreement gender = NounAgreement::None;
    size_t head = phrase.words.size();
    for (size_t i = 0; i < phrase.words.size(); ++i) {
        const AdjectiveReading adjective = ReadAsAdjective(source, phrase.words[i]);
        const NounAgreement agreement = NominativeAgreement(adjective.slots);
        const bool last = i + 1 == phrase.words.size();
        const bool agrees = agreement != NounAgreement::None &&
                            agreement != NounAgreement::Plural &&
                            (gender == NounAgreement::None || gender == agreement);
        if (agrees && !last) {
            modifiers.push_back({i, adjective.lemma});
            gender = agreement;
            continue;
        }
        if (!IsNounInNominativeSingular(source, phrase.words[i]))
            return {};
        head = i;
        break;
    }
    if (head == phrase.words.size())
        return {};
    // An adjective after the head would have to agree with it too.
    for (size_t i = head + 1; i < phrase.words.size(); ++i)
        if (NominativeAgreement(ReadAsAdjective(source, phrase.words[i]).slots) !=
            NounAgreement::None)
            return {};
    const std::string headLemma(phrase.words[head]);
    const bool animate = source.animate(headLemma);
    phrase.replaced[head] = FormForSlots(source.paradigm(headLemma, animate), slots, word);
    if (phrase.replaced[head].empty())
        return {};
    if (!modifiers.empty()) {
        const GrammarSlots agreeing = AgreeingAdjectiveSlots(slots, gender, animate);
        for (const Modifier& modifier : modifiers) {
            phrase.replaced[modifier.index] =
                FormForSlots(source.paradigm(modifier.lemma, false), agreeing, word);
            if (phrase.replaced[modifier.index].empty())
                return {};
        }
    }
    return phrase.Joined();
}

// Lists of words, written once in Windows-1251.
using WordList = std::vector<std::string>;
WordList Cp1251Words(std::initializer_list<std::u16string_view> words) {
    WordList list;
    for (const auto word : words)
        list.push_back(EncodeCp1251(Text(word)));
    return list;
}
bool IsIn(const WordList& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Prepositions: what follows one is no verb ("под стать" is a noun after
// it, whatever "стать" may be besides).
bool IsPreposition(std::string_view word) {
    static const WordList prepositions =
        Cp1251Words({u"без", u"в",   u"во",   u"для", u"до",  u"за",  u"из", u"изо", u"к",
                     u"ко",  u"на",  u"над",  u"о",   u"об",  u"обо", u"от", u"ото", u"перед",
                     u"по",  u"под", u"подо", u"при", u"про", u"с",   u"со", u"у",   u"через"});
    return IsIn(prepositions, word);
}

// Verbs after which an adjective in the instrumental describes the subject
// ("быть довольным", "стать известным") and agrees with it.
bool IsLinkingVerb(std::string_view verb) {
    static const WordList verbs =
        Cp1251Words({u"быть", u"бывать", u"стать", u"становиться", u"сделаться", u"делаться",
                     u"оказаться", u"оказываться", u"остаться", u"оставаться", u"казаться",
                     u"показаться", u"явиться", u"являться", u"считаться", u"притвориться",
                     u"притворяться", u"прикинуться", u"прикидываться"});
    return IsIn(verbs, verb);
}

// The first infinitive takes the places; the words around it stay, but for
// an adjective in the instrumental after a linking verb, which takes the
// subject's gender and number ("была довольной", "будем подвластными"), or
// leaves the phrase out where the verb form does not tell them.
std::string VerbPhrase(const PhraseWordSource& source, PhraseWords& phrase, GrammarSlots slots,
                       std::string_view word) {
    for (size_t i = 0; i < phrase.words.size(); ++i) {
        const std::string verb(phrase.words[i]);
        if (!IsDictionaryFormOf(source, verb, Morphology::kVerb) ||
            (i > 0 && IsPreposition(phrase.words[i - 1])))
            continue;
        phrase.replaced[i] = FormForSlots(source.paradigm(verb, false), slots, word);
        if (phrase.replaced[i].empty())
            return {};
        if (!IsLinkingVerb(verb))
            return phrase.Joined();
        const GrammarSlots agreeing = PredicativeInstrumentalSlots(slots);
        for (size_t j = i + 1; j < phrase.words.size(); ++j) {
            const AdjectiveReading adjective = ReadAsAdjective(source, phrase.words[j]);
            if (!HasInstrumentalSingular(adjective.slots))
                continue;
            phrase.replaced[j] =
                FormForSlots(source.paradigm(adjective.lemma, false), agreeing, word);
            if (phrase.replaced[j].empty())
                return {};
        }
        return phrase.Joined();
    }
    return {};
}

// A form of a noun that stands for no nominative ("сил", "собой"): it
// stays as it is beside an adjective that changes.
bool IsObliqueNounForm(const PhraseWordSource& source, std::string_view word) {
    const auto derivations = source.forms.Analyse(word);
    if (derivations.empty())
        return false;
    for (const auto& d : derivations) {
        if (d.rule == Morphology::kBaseForm ||
            (source.forms.ClassOf(d.lemma) & Morphology::kNoun) == 0)
            return false;
        const GrammarSlots slots =
            SlotsOfForm(source.paradigm(d.lemma, source.animate(d.lemma)), word);
        if (slots == 0 || HasNominative(slots))
            return false;
    }
    return true;
}

// Every adjective in its dictionary form takes the places ("очень
// быстрый"); the other words must be function words or nouns in an oblique
// case, since an adjective in another form ("хорош собой") or a noun in
// its dictionary form ("старый воробей") would have to agree as well.
std::string AdjectivePhrase(const PhraseWordSource& source, PhraseWords& phrase, GrammarSlots slots,
                            std::string_view word) {
    bool changed = false;
    for (size_t i = 0; i < phrase.words.size(); ++i) {
        const std::string_view each = phrase.words[i];
        if (IsDictionaryFormOf(source, each, Morphology::kAdjective)) {
            phrase.replaced[i] =
                FormForSlots(source.paradigm(std::string(each), false), slots, word);
            if (phrase.replaced[i].empty())
                return {};
            changed = true;
        } else if (!source.functionWord(std::string(each)) && !IsObliqueNounForm(source, each)) {
            return {};
        }
    }
    return changed ? phrase.Joined() : std::string();
}

// Letters and hyphens only: a phrase of a user dictionary with figures or
// signs in it ("iphone 15", "c++ и java") is no phrase to inflect.
bool IsWord(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xC0 || byte == 0xB8 || c == '-' || (c >= 'a' && c <= 'z');
    });
}

} // namespace

std::string PhraseForSlots(const PhraseWordSource& source, std::string_view phrase,
                           GrammarSlots slots, std::string_view word) {
    PhraseWords words(phrase);
    if (words.words.size() < 2 || word.empty() ||
        !std::all_of(words.words.begin(), words.words.end(), IsWord))
        return {};
    switch (KindOfSlots(slots)) {
    case Morphology::kNoun:
        return NounPhrase(source, words, slots, word);
    case Morphology::kVerb:
        return VerbPhrase(source, words, slots, word);
    case Morphology::kAdjective:
        return AdjectivePhrase(source, words, slots, word);
    default:
        return {};
    }
}
