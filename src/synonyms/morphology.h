#pragma once
// Russian word forms from a Hunspell dictionary (an affix file and a word
// list, such as ru_RU.aff and ru_RU.dic of the hunspell-ru package). The
// affix file of that dictionary carries no grammatical tags, so a form is
// described by the suffix rule that made it from its dictionary form: the
// same rule applied to another word of the same flag gives that word in the
// same form. Words are lower-case Windows-1251 byte strings.

#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Morphology {
public:
    // One way a text word was made: its dictionary form and the number of
    // the suffix rule applied to it (kBaseForm when the word is the
    // dictionary form itself).
    struct Derivation {
        std::string lemma;
        int rule = kBaseForm;
        bool operator==(const Derivation&) const = default;
    };
    static constexpr int kBaseForm = -1;

    // Kinds of words, as far as their suffix rules tell them apart.
    enum WordClass : unsigned {
        kUnknown = 0,   // not in the word list
        kFixed = 1,     // listed without any rule that applies: never changes
        kNoun = 2,      // changes, but neither as an adjective nor as a verb
        kAdjective = 4, // declines as an adjective ("-ый", "-ий", "-ой" to "-ого")
        kVerb = 8,      // conjugates ("-ть", "-ться", "-чь", "-ти")
    };

    // Reads the two files (UTF-8 or Windows-1251 as the affix file's SET
    // line says). Null when either cannot be read or holds no words.
    static std::unique_ptr<Morphology> Load(const std::string& affixPath,
                                            const std::string& wordsPath);
    // The same from the files' contents (tests).
    static std::unique_ptr<Morphology> FromTexts(std::string_view affix, std::string_view words);

    bool Knows(std::string_view word) const { return m_words.contains(std::string(word)); }

    // Every (dictionary form, rule) that gives `word`.
    std::vector<Derivation> Analyse(std::string_view word) const;

    // `lemma` put through rule `rule`; empty when the word is not listed,
    // lacks the rule's flag or does not meet its condition.
    std::string Inflect(std::string_view lemma, int rule) const;

    // Every form the word's own rules make of `lemma`, the lemma first, each
    // once; empty when the word is not listed. With `kind` (kVerb, say),
    // only the forms of its flags of that kind: a word listed as a noun and
    // a verb ("напасть", "знать") has the noun's forms apart.
    std::vector<std::string> Forms(std::string_view lemma, unsigned kind = kUnknown) const;

    // A bit set of WordClass values (kUnknown for a word not listed).
    unsigned ClassOf(std::string_view lemma) const;

    // The longest ending (two letters or more) that a rule of the word's
    // own flags puts in place of another ending and that the dictionary form
    // itself ends in, so that the rule could have made it: such a dictionary
    // form may stand for another form too (an adjective in "-ой" is also a
    // feminine genitive, "-ый" to "-ой"). Empty when there is none.
    std::string_view FormLikeEnding(std::string_view lemma) const;

    // True when both words are listed with a flag in common.
    bool ShareFlag(std::string_view a, std::string_view b) const;

    size_t WordCount() const { return m_words.size(); }

private:
    struct Rule {
        unsigned char flag = 0;
        std::string strip;
        std::string add;
        std::vector<std::bitset<256>> condition; // matched against the word's end
    };

    bool Meets(const Rule& rule, std::string_view word) const;
    // The kind (a WordClass bit) of the rules of `flag` that apply to
    // `lemma`; kUnknown when none does.
    unsigned KindOfFlag(unsigned char flag, std::string_view lemma) const;
    void Index();

    std::vector<Rule> m_rules;
    // Rule numbers by the text they add.
    std::unordered_map<std::string, std::vector<int>> m_byAdd;
    size_t m_longestAdd = 0;
    // Word -> its flags (homonyms merged).
    std::unordered_map<std::string, std::string> m_words;
    // Per flag byte: the rule numbers of that flag.
    std::vector<std::vector<int>> m_byFlag = std::vector<std::vector<int>>(256);
};

// Where the Russian Hunspell dictionary is looked for: $VERBOSA_HUNSPELL_DIR
// when set, else the system's folder (/usr/share/hunspell).
std::string HunspellDictionaryDir();
// The two files of the Russian dictionary in that folder.
std::string HunspellAffixPath();
std::string HunspellWordsPath();
