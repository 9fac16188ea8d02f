#pragma once
// The grammatical places of Russian word forms, told from their endings.
// The affix rules of the Hunspell dictionary carry no grammatical tags and
// words of different declension or conjugation classes take different rules,
// so a synonym of another class cannot be put into a text word's form by the
// rule that made the word. Here each form of a noun, an adjective or a verb
// is given the places (case and number, gender, person, tense) its ending
// stands for within its own word's forms; a synonym then takes the one form
// of its own that stands for every place the text word may stand for.
// Words are lower-case Windows-1251 byte strings, as in Morphology.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Morphology;

// A bit set of places; nouns, adjectives and verbs use separate bits, so a
// form of one kind never stands for a place of another.
using GrammarSlots = std::uint64_t;

struct SlottedForm {
    std::string form;
    GrammarSlots slots = 0; // 0: a form whose places are not told
    // Places the form may also stand for that the word's forms do not settle
    // ("волей": an instrumental, and a genitive plural unless the word has
    // another): a text word may stand for them, a synonym is never put in
    // such a form for them.
    GrammarSlots maybe = 0;
};

// The forms of the dictionary form `lemma` with their places, each form once
// (the places of a form made by several rules merged). `animate` says whether
// the noun names a living being, which decides its accusative. Empty when the
// word is not listed, is not of exactly one kind, or declines in a way not
// told here (plural-only nouns, nouns in "-мя").
std::vector<SlottedForm> SlottedParadigm(const Morphology& forms, std::string_view lemma,
                                         bool animate);

// The dictionary forms (the singular where there is one) whose forms
// include the plural noun form `word`, also one listed as a word of its own
// ("платежи", "платежей" for "платеж"; "владельцев" for "владелец";
// "людей" for "люди" and "люд").
std::vector<std::string> NounLemmasOf(const Morphology& forms, std::string_view word);

// The places `word` may stand for among the forms of its dictionary form.
GrammarSlots SlotsOfForm(const std::vector<SlottedForm>& paradigm, std::string_view word);

// The form of a synonym's paradigm that stands for every place in `slots`;
// of several such spellings ("машиной", "машиною") the one ending like
// `word`, else the shortest. Empty when no form stands for all of them.
std::string FormForSlots(const std::vector<SlottedForm>& paradigm, GrammarSlots slots,
                         std::string_view word);

// What an adjective form in the nominative says of the noun it goes with:
// its gender, or that it is plural. None for a form of no nominative, or of
// several.
enum class NounAgreement { None, Masculine, Feminine, Neuter, Plural };
NounAgreement NominativeAgreement(GrammarSlots adjectiveSlots);

// Whether the noun places `slots` include the nominative singular, or
// the nominative of either number.
bool HasNominativeSingular(GrammarSlots slots);
bool HasNominative(GrammarSlots slots);

// The places an adjective takes to agree with a singular noun of `gender`
// (Masculine, Feminine or Neuter) standing for the noun places `nounSlots`,
// singular or plural; an animate noun's accusative is agreed with as its
// genitive. 0 when `nounSlots` holds anything but noun places.
GrammarSlots AgreeingAdjectiveSlots(GrammarSlots nounSlots, NounAgreement gender, bool animate);

// Which kind of word the places belong to: kNoun, kAdjective or kVerb of
// Morphology::WordClass, or 0 when they are empty or of several kinds.
unsigned KindOfSlots(GrammarSlots slots);

// The places of an adjective in the instrumental after a linking verb
// ("быть довольным") that agrees with the subject of the verb form whose
// places are `verbSlots`: by the past's gender ("была довольной") or the
// plural ("были довольными"). 0 when the verb form does not tell the
// subject's gender (a present singular) or its places disagree.
GrammarSlots PredicativeInstrumentalSlots(GrammarSlots verbSlots);

// Whether adjective places include the masculine or neuter instrumental
// singular ("довольным"), the form a predicative adjective is listed in.
bool HasInstrumentalSingular(GrammarSlots adjectiveSlots);
