/*
 * Turns Hunspell suffix rules and a word list into lookups that go both ways between a dictionary
 * form and its inflected forms. Loading brings both texts to single-byte Windows-1251, parses the
 * rules, merges the words with their flags and then indexes the rules by added text and by flag.
 * The queries after that only read these tables, and they name a rule by its position in the rule
 * list. One shared test decides whether a rule fits a dictionary form, so analysis, inflection and
 * the sorting of words into kinds agree on which rules apply.
 */
#include "synonyms/morphology.h"

#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The fields are views into `line`, so they last only as long as its text. Runs of blanks and tabs
// count as one separator, and no field is empty.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        const size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
            ++pos;
        if (pos > start)
            fields.push_back(line.substr(start, pos - start));
    }
    return fields;
}

// The condition of a suffix rule ("." any letter, "[abc]", "[^abc]", or a
// letter), one set of allowed bytes per position.
std::vector<std::bitset<256>> ParseCondition(std::string_view pattern) {
    std::vector<std::bitset<256>> condition;
    // An empty condition places no demand on the word's end, which is what "." means.
    if (pattern == ".")
        return condition;
    for (size_t i = 0; i < pattern.size(); ++i) {
        std::bitset<256> allowed;
        if (pattern[i] == '.') {
            allowed.set();
        } else if (pattern[i] == '[') {
            const size_t close = pattern.find(']', i);
            if (close == std::string_view::npos)
                return {};
            std::string_view inside = pattern.substr(i + 1, close - i - 1);
            const bool negated = inside.starts_with('^');
            // The caret is taken off before the letters are set, then the whole set is inverted:
            // "[^аи]й" gives two positions, the first allowing all bytes but "а" and "и", the
            // second only "й".
            if (negated)
                inside.remove_prefix(1);
            for (const char c : inside)
                allowed.set(static_cast<unsigned char>(c));
            if (negated)
                allowed.flip();
            // Leaves `i` on the closing bracket, so the loop's own step moves on to the next
            // position.
            i = close;
        } else {
            allowed.set(static_cast<unsigned char>(pattern[i]));
        }
        condition.push_back(allowed);
    }
    return condition;
}

// An affix file writes "0" where a rule strips or adds nothing.
std::string_view Empty0(std::string_view field) {
    return field == "0" ? std::string_view() : field;
}

// The contents as Windows-1251: converted when they are UTF-8.
std::string AsCp1251(std::string_view bytes, bool utf8) {
    // One letter must be one byte from here on: conditions, flags and ending lengths are all
    // handled byte by byte.
    return utf8 ? EncodeCp1251(Utf8ToText(bytes)) : std::string(bytes);
}

bool EndsWithAny(std::string_view word, const std::vector<std::string>& ends) {
    for (const auto& end : ends)
        if (word.ends_with(end))
            return true;
    return false;
}

// The endings that tell the kinds of words apart: what a verb's rules strip
// (its infinitive), what an adjective's rules strip and the genitive they
// make of it.
struct ClassEndings {
    std::vector<std::string> verb;
    std::vector<std::string> adjective;
    std::vector<std::string> adjectiveForms;
    // The endings are encoded once in the byte form of the rules, so that they can be compared
    // directly.
    ClassEndings() {
        for (const auto* end : {u"ть", u"ться", u"чь", u"чься", u"ти", u"тись"})
            verb.push_back(EncodeCp1251(end));
        for (const auto* end : {u"ый", u"ий", u"ой"})
            adjective.push_back(EncodeCp1251(end));
        for (const auto* end : {u"ого", u"его"})
            adjectiveForms.push_back(EncodeCp1251(end));
    }
};

const ClassEndings& Endings() {
    static const ClassEndings endings;
    return endings;
}

} // namespace

std::unique_ptr<Morphology> Morphology::FromTexts(std::string_view affix, std::string_view words) {
    auto morphology = std::make_unique<Morphology>();
    // The affix text alone decides the encoding, for the word list as well.
    const bool utf8 = affix.find("SET UTF-8") != std::string_view::npos;
    // Must outlive the loop below, because `rest`, `line` and the fields are views into it.
    const std::string affixBytes = AsCp1251(affix, utf8);
    std::string_view rest = affixBytes;
    while (!rest.empty()) {
        const size_t cut = rest.find('\n');
        std::string_view line = rest.substr(0, cut);
        // A last line without a newline uses up the rest, which ends the loop.
        rest.remove_prefix(cut == std::string_view::npos ? rest.size() : cut + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const auto fields = Fields(line);
        // "SFX flag strip add condition"; the header "SFX flag Y count" has four.
        if (fields.size() < 5 || fields[0] != "SFX" || fields[1].size() != 1)
            continue;
        Rule rule;
        rule.flag = static_cast<unsigned char>(fields[1][0]);
        rule.strip = std::string(Empty0(fields[2]));
        std::string_view add = Empty0(fields[3]);
        // Flags written after a slash in the added text are cut off, so a rule's result is never
        // put through further rules.
        add = add.substr(0, add.find('/'));
        rule.add = std::string(add);
        rule.condition = ParseCondition(fields[4]);
        // Words are lower-cased below, so the rule texts must be too. The flag keeps its case,
        // since "A" and "a" are different flags.
        LowerCp1251InPlace(rule.strip);
        LowerCp1251InPlace(rule.add);
        morphology->m_rules.push_back(std::move(rule));
    }

    const std::string wordBytes = AsCp1251(words, utf8);
    rest = wordBytes;
    bool first = true;
    morphology->m_words.reserve(160000);
    while (!rest.empty()) {
        const size_t cut = rest.find('\n');
        std::string_view line = rest.substr(0, cut);
        rest.remove_prefix(cut == std::string_view::npos ? rest.size() : cut + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The first line counts the words.
        if (std::exchange(first, false) && !line.empty() &&
            line.find_first_not_of("0123456789") == std::string_view::npos)
            continue;
        const size_t slash = line.find('/');
        std::string word(line.substr(0, slash));
        // Blanks before the slash or at the line's end would otherwise become part of the key.
        while (!word.empty() && (word.back() == ' ' || word.back() == '\t'))
            word.pop_back();
        if (word.empty())
            continue;
        LowerCp1251InPlace(word);
        std::string flags;
        if (slash != std::string_view::npos) {
            const std::string_view tail = line.substr(slash + 1);
            flags = std::string(tail.substr(0, tail.find_first_of(" \t")));
        }
        // The entry is made even when there are no flags, so an unchanging word is still known.
        // Words that become equal in lower case share one entry: flags "AB" and then "BC" give
        // "ABC".
        std::string& known = morphology->m_words[word];
        for (const char f : flags)
            if (known.find(f) == std::string::npos)
                known += f;
    }
    if (morphology->m_words.empty())
        return nullptr;
    // Runs once all rules are read, because the index stores their positions in the list.
    morphology->Index();
    return morphology;
}

std::unique_ptr<Morphology> Morphology::Load(const std::string& affixPath,
                                             const std::string& wordsPath) {
    std::string affix;
    std::string words;
    if (ReadFileBytes(affixPath, affix) != kReadOk || ReadFileBytes(wordsPath, words) != kReadOk)
        return nullptr;
    return FromTexts(affix, words);
}

void Morphology::Index() {
    for (size_t i = 0; i < m_rules.size(); ++i) {
        const Rule& rule = m_rules[i];
        m_byAdd[rule.add].push_back(static_cast<int>(i));
        m_byFlag[rule.flag].push_back(static_cast<int>(i));
        m_longestAdd = std::max(m_longestAdd, rule.add.size());
    }
}

// `word` is the dictionary form, not the finished form. A true result promises that the word ends
// in the stripped text and keeps at least one letter without it, which callers rely on when they
// cut it off.
bool Morphology::Meets(const Rule& rule, std::string_view word) const {
    if (!word.ends_with(rule.strip) || word.size() < rule.condition.size() ||
        word.size() == rule.strip.size())
        return false;
    // The condition is lined up with the word's end: for six letters and two positions, the
    // letters at 4 and 5 are tested. The length check above keeps this subtraction from wrapping.
    const size_t offset = word.size() - rule.condition.size();
    for (size_t i = 0; i < rule.condition.size(); ++i)
        if (!rule.condition[i].test(static_cast<unsigned char>(word[offset + i])))
            return false;
    return true;
}

// Works backwards: each tail of the word is looked up as the text a rule adds, the rule's stripped
// text is put back, and the result counts only if it is listed with that rule's flag. For "рукой",
// a rule from "а" to "ой" leaves "рук" and restores "рука".
std::vector<Morphology::Derivation> Morphology::Analyse(std::string_view word) const {
    std::vector<Derivation> derivations;
    if (word.empty())
        return derivations;
    std::string key(word);
    if (m_words.contains(key))
        derivations.push_back({key, kBaseForm});
    // Length 0 finds rules that only strip, as "рук" from "рука". The upper bound leaves at least
    // one letter of stem, and the check for an empty word keeps `size() - 1` from wrapping.
    for (size_t length = 0; length <= std::min(m_longestAdd, word.size() - 1); ++length) {
        const auto found = m_byAdd.find(std::string(word.substr(word.size() - length)));
        if (found == m_byAdd.end())
            continue;
        for (const int number : found->second) {
            const Rule& rule = m_rules[static_cast<size_t>(number)];
            std::string lemma(word.substr(0, word.size() - length));
            lemma += rule.strip;
            if (!Meets(rule, lemma))
                continue;
            const auto entry = m_words.find(lemma);
            if (entry == m_words.end() ||
                entry->second.find(static_cast<char>(rule.flag)) == std::string::npos)
                continue;
            Derivation derivation{std::move(lemma), number};
            // The comparison includes the rule number, so two rules leading to the same dictionary
            // form both stay.
            bool seen = false;
            for (const auto& d : derivations)
                seen = seen || d == derivation;
            if (!seen)
                derivations.push_back(std::move(derivation));
        }
    }
    return derivations;
}

// The forward counterpart of Analyse: a rule number found there for one word can be tried here on
// another. Numbers hold only for the object that gave them.
std::string Morphology::Inflect(std::string_view lemma, int rule) const {
    const auto entry = m_words.find(std::string(lemma));
    if (entry == m_words.end())
        return {};
    if (rule == kBaseForm)
        return entry->first;
    if (rule < 0 || static_cast<size_t>(rule) >= m_rules.size())
        return {};
    const Rule& r = m_rules[static_cast<size_t>(rule)];
    if (entry->second.find(static_cast<char>(r.flag)) == std::string::npos || !Meets(r, lemma))
        return {};
    std::string form(lemma.substr(0, lemma.size() - r.strip.size()));
    return form + r.add;
}

// Forms come in the order of the word's flags, then of the rules in the affix file. The lemma is
// put first whatever `kind` asks for.
std::vector<std::string> Morphology::Forms(std::string_view lemma, unsigned kind) const {
    std::vector<std::string> forms;
    const auto entry = m_words.find(std::string(lemma));
    if (entry == m_words.end())
        return forms;
    forms.push_back(entry->first);
    for (const char flag : entry->second) {
        if (kind != kUnknown && (KindOfFlag(static_cast<unsigned char>(flag), lemma) & kind) == 0)
            continue;
        for (const int number : m_byFlag[static_cast<unsigned char>(flag)]) {
            const Rule& rule = m_rules[static_cast<size_t>(number)];
            if (!Meets(rule, lemma))
                continue;
            std::string form(lemma.substr(0, lemma.size() - rule.strip.size()));
            form += rule.add;
            if (std::find(forms.begin(), forms.end(), form) == forms.end())
                forms.push_back(std::move(form));
        }
    }
    return forms;
}

// Only rules that fit `lemma` count, so one flag may give different kinds for different words. A
// verb shows in the stripped text alone, while an adjective needs both sides in the same rule:
// "ий" to "его" counts, "ий" to "ия" does not. Both bits can be set together.
unsigned Morphology::KindOfFlag(unsigned char flag, std::string_view lemma) const {
    bool changes = false;
    bool adjective = false;
    bool verb = false;
    for (const int number : m_byFlag[flag]) {
        const Rule& rule = m_rules[static_cast<size_t>(number)];
        if (!Meets(rule, lemma))
            continue;
        changes = true;
        verb = verb || EndsWithAny(rule.strip, Endings().verb);
        adjective = adjective || (EndsWithAny(rule.strip, Endings().adjective) &&
                                  EndsWithAny(rule.add, Endings().adjectiveForms));
    }
    if (!changes)
        return kUnknown;
    if (adjective || verb)
        return (adjective ? kAdjective : 0u) | (verb ? kVerb : 0u);
    return kNoun;
}

unsigned Morphology::ClassOf(std::string_view lemma) const {
    const auto entry = m_words.find(std::string(lemma));
    if (entry == m_words.end())
        return kUnknown;
    unsigned kinds = kUnknown;
    for (const char flag : entry->second)
        kinds |= KindOfFlag(static_cast<unsigned char>(flag), lemma);
    // The word is listed, but none of its flags has a rule that fits it.
    if (kinds == kUnknown)
        return kFixed;
    // A word that declines or conjugates is of that kind, whatever else
    // its other flags make of it.
    if (kinds & (kAdjective | kVerb))
        return kinds & (kAdjective | kVerb);
    // The noun bit is reported only when it stands alone: noun and verb together (2 | 8) come out
    // as 8. Forms can still be asked for the noun's forms of such a word.
    return kNoun;
}

// The view returned points into a stored rule, so it must not outlive this object. Between endings
// of equal length the first one found is kept.
std::string_view Morphology::FormLikeEnding(std::string_view lemma) const {
    const auto entry = m_words.find(std::string(lemma));
    std::string_view longest;
    if (entry == m_words.end())
        return longest;
    for (const char flag : entry->second)
        for (const int number : m_byFlag[static_cast<unsigned char>(flag)]) {
            const Rule& rule = m_rules[static_cast<size_t>(number)];
            // A rule that replaces an ending by at least two letters, and
            // that could have made the lemma from a word of its condition.
            if (rule.strip.empty() || rule.add.size() < 2 || rule.add == rule.strip ||
                !lemma.ends_with(rule.add) || rule.add.size() >= lemma.size() ||
                rule.add.size() <= longest.size())
                continue;
            // The source word is only tested against the rule and need not be listed: "большой"
            // with a rule from "ый" to "ой" gives "большый", which is enough if the condition
            // holds.
            std::string source(lemma.substr(0, lemma.size() - rule.add.size()));
            source += rule.strip;
            if (Meets(rule, source))
                longest = rule.add;
        }
    return longest;
}

// A word without flags shares none, not even with itself. A common flag does not mean the same
// rule fits both words, since their endings may differ.
bool Morphology::ShareFlag(std::string_view a, std::string_view b) const {
    const auto first = m_words.find(std::string(a));
    const auto second = m_words.find(std::string(b));
    if (first == m_words.end() || second == m_words.end())
        return false;
    return first->second.find_first_of(second->second) != std::string::npos;
}

// A variable that is set but empty counts as not set, and the folder fixed at build time is used.
std::string HunspellDictionaryDir() {
    if (const char* dir = std::getenv("VERBOSA_HUNSPELL_DIR"); dir && *dir)
        return dir;
    return VERBOSA_HUNSPELL_DIR;
}

// Only joins the path; a missing file shows when Load returns null.
std::string HunspellAffixPath() {
    return HunspellDictionaryDir() + "/ru_RU.aff";
}

std::string HunspellWordsPath() {
    return HunspellDictionaryDir() + "/ru_RU.dic";
}
