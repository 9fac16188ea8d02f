#pragma once
// A phrase synonym ("транспортное средство", "принимать участие") put into
// the form of a text word, as single-word synonyms are: the phrase's own
// words say which of them change. For a noun, the head noun (in the
// nominative singular) takes the word's places and the adjectives before it
// agree with it in gender ("транспортным средством" for «машиной»); for a
// verb, its infinitive takes them ("принимали участие" for «участвовали»);
// for an adjective, every adjective in its dictionary form does ("очень
// быструю") when the other words are function words or nouns in a case
// other than the nominative ("полную сил"). The other words stay as they are. A phrase whose words
// cannot be told apart this way, or has no form for every place, gets nothing: a wrong form is
// worse than a missing one. Words are lower-case Windows-1251.

#include "synonyms/grammar_slots.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Morphology;

struct PhraseWordSource {
    const Morphology& forms;
    // The slotted forms of a dictionary form, for a living being or not
    // (the finder keeps them cached).
    std::function<const std::vector<SlottedForm>&(const std::string& lemma, bool animate)> paradigm;
    // Whether a noun names a living being.
    std::function<bool(const std::string& lemma)> animate;
    // Whether a word is a function word ("очень", "не", "собой").
    std::function<bool(const std::string& word)> functionWord;
};

// The phrase in the form that stands for every place in `slots` (a text
// word's places, all of one kind); `word` is the text word, whose last
// letter picks between spellings of one form. Empty when there is none.
std::string PhraseForSlots(const PhraseWordSource& source, std::string_view phrase,
                           GrammarSlots slots, std::string_view word);
