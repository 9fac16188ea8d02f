#include "synonyms/grammar_slots.h"

#include "platform/cp1251.h"
#include "synonyms/morphology.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Nouns: one bit per case and number.
enum Case { kNominative, kGenitive, kDative, kAccusative, kInstrumental, kPrepositional };

constexpr GrammarSlots NounSlot(Case c, bool plural) {
    return GrammarSlots{1} << (static_cast<int>(c) * 2 + (plural ? 1 : 0));
}
constexpr GrammarSlots Sg(Case c) {
    return NounSlot(c, false);
}
constexpr GrammarSlots Pl(Case c) {
    return NounSlot(c, true);
}

// Adjectives: one bit per set of forms that share an ending in every
// declension class (the masculine instrumental is also the dative plural,
// and so on, so these sets never split).
enum AdjectiveSlot {
    kNomM = 16,
    kGenM,
    kDatM,
    kInsM,
    kPrepM,
    kNomF,
    kAccF,
    kOblF, // the feminine genitive, dative, instrumental and prepositional
    kInsF, // the longer feminine instrumental ("-ою")
    kNomN,
    kNomPl,
    kGenPl,
    kInsPl,
    kShortM,
    kShortF,
    kShortN,
    kShortPl,
    kComparative,
    kAdverbInSki, // "дружески", "мистически": an adverb, not a short plural
};

// Verbs: person and number, tense, mood.
enum VerbSlot {
    kInfinitive = 40,
    kFirstSg,
    kSecondSg,
    kThirdSg,
    kFirstPl,
    kSecondPl,
    kThirdPl,
    kPastM,
    kPastF,
    kPastN,
    kPastPl,
    kImperativeSg,
    kImperativePl,
    kGerund,
};

constexpr GrammarSlots Bit(int slot) {
    return GrammarSlots{1} << slot;
}

std::string E(std::u16string_view text) {
    return EncodeCp1251(Text(text));
}

bool EndsWithAnyOf(std::string_view word, std::initializer_list<std::u16string_view> ends) {
    for (const auto end : ends)
        if (word.ends_with(E(end)))
            return true;
    return false;
}

// Endings and what they stand for in one kind of word.
struct EndingTable {
    std::vector<std::pair<std::string, GrammarSlots>> entries;
    size_t longest = 0;

    void Add(std::initializer_list<std::u16string_view> endings, GrammarSlots slots) {
        for (const auto ending : endings) {
            entries.emplace_back(E(ending), slots);
            longest = std::max(longest, entries.back().first.size());
        }
    }
    // The places of exactly this ending; 0 when it is not listed.
    GrammarSlots Of(std::string_view ending) const {
        for (const auto& [text, slots] : entries)
            if (text == ending)
                return slots;
        return 0;
    }
    // The longest listed ending of `form` (for forms whose stem changed).
    std::string_view LongestIn(std::string_view form) const {
        for (size_t length = std::min(longest, form.size()); length > 0; --length) {
            const std::string_view end = form.substr(form.size() - length);
            for (const auto& entry : entries)
                if (entry.first == end)
                    return end;
        }
        return {};
    }
};

// A form's ending after the stem, or nullopt-like `changed` when the form
// does not start with the stem (a vowel dropped or added inside).
struct Split {
    std::string_view ending;
    bool changed = false;
};

Split SplitForm(std::string_view form, std::string_view stem) {
    if (form.starts_with(stem))
        return {form.substr(stem.size()), false};
    return {{}, true};
}

void AddOnce(std::vector<SlottedForm>& paradigm, std::string form, GrammarSlots slots,
             GrammarSlots maybe = 0) {
    for (auto& known : paradigm)
        if (known.form == form) {
            known.slots |= slots;
            known.maybe |= maybe;
            return;
        }
    paradigm.push_back({std::move(form), slots, maybe});
}

// ---- Nouns -------------------------------------------------------------

enum class Declension { Feminine, Masculine, Neuter, SoftFeminine, PluralOnly };

struct NounTables {
    EndingTable feminine;     // "машина", "неделя", "линия"
    EndingTable masculine;    // "дом", "автомобиль", "край"
    EndingTable neuter;       // "место", "здание"
    EndingTable softFeminine; // "радость", "площадь"
    EndingTable pluralOnly; // "платежи", "деньги" (the singular listed apart, or none)
    NounTables() {
        const auto plurals = [](EndingTable& table) {
            table.Add({u"ам", u"ям"}, Pl(kDative));
            table.Add({u"ами", u"ями"}, Pl(kInstrumental));
            table.Add({u"ах", u"ях"}, Pl(kPrepositional));
        };
        feminine.Add({u"ы", u"и"}, Sg(kGenitive) | Pl(kNominative));
        feminine.Add({u"е"}, Sg(kDative) | Sg(kPrepositional));
        feminine.Add({u"у", u"ю"}, Sg(kAccusative));
        feminine.Add({u"ой", u"ою", u"ею"}, Sg(kInstrumental));
        feminine.Add({u"", u"ь", u"й"}, Pl(kGenitive));
        plurals(feminine);
        masculine.Add({u"а", u"я"}, Sg(kGenitive));
        masculine.Add({u"у", u"ю"}, Sg(kDative));
        masculine.Add({u"ом", u"ем", u"ём"}, Sg(kInstrumental));
        masculine.Add({u"е"}, Sg(kPrepositional));
        masculine.Add({u"ы", u"и"}, Pl(kNominative));
        masculine.Add({u"ов", u"ев", u"ёв", u"ей"}, Pl(kGenitive));
        plurals(masculine);
        neuter.Add({u"а", u"я"}, Sg(kGenitive) | Pl(kNominative));
        neuter.Add({u"у", u"ю"}, Sg(kDative));
        neuter.Add({u"ом", u"ем", u"ём"}, Sg(kInstrumental));
        neuter.Add({u"е"}, Sg(kPrepositional));
        neuter.Add({u"", u"й", u"ей"}, Pl(kGenitive));
        plurals(neuter);
        softFeminine.Add({u"и"},
                         Sg(kGenitive) | Sg(kDative) | Sg(kPrepositional) | Pl(kNominative));
        softFeminine.Add({u"ью"}, Sg(kInstrumental));
        softFeminine.Add({u"ей"}, Pl(kGenitive));
        plurals(softFeminine);
        pluralOnly.Add({u"ов", u"ев", u"ей"}, Pl(kGenitive));
        plurals(pluralOnly);
    }
};

const NounTables& Nouns() {
    static const NounTables tables;
    return tables;
}

bool IsPluralEnding(std::string_view ending) {
    for (const auto* end : {u"ам", u"ям", u"ами", u"ями", u"ах", u"ях"})
        if (ending == E(end))
            return true;
    return false;
}

Declension DeclensionOf(const std::vector<std::string>& forms, std::string_view lemma) {
    if (EndsWithAnyOf(lemma, {u"ы", u"и"}))
        return Declension::PluralOnly;
    if (EndsWithAnyOf(lemma, {u"а", u"я"}))
        return Declension::Feminine;
    if (EndsWithAnyOf(lemma, {u"о", u"е", u"ё"}))
        return Declension::Neuter;
    if (EndsWithAnyOf(lemma, {u"ь"})) {
        const std::string instrumental = std::string(lemma) + E(u"ю");
        if (std::find(forms.begin(), forms.end(), instrumental) != forms.end())
            return Declension::SoftFeminine;
    }
    return Declension::Masculine;
}

const EndingTable& TableOf(Declension declension) {
    const auto& tables = Nouns();
    switch (declension) {
    case Declension::Feminine:
        return tables.feminine;
    case Declension::Masculine:
        return tables.masculine;
    case Declension::Neuter:
        return tables.neuter;
    case Declension::SoftFeminine:
        return tables.softFeminine;
    case Declension::PluralOnly:
        break;
    }
    return tables.pluralOnly;
}

std::string_view StemOf(std::string_view lemma, Declension declension) {
    const bool bareStem =
        declension == Declension::Masculine && !EndsWithAnyOf(lemma, {u"й", u"ь"});
    return bareStem ? lemma : lemma.substr(0, lemma.size() - 1);
}

// The places of the forms of a noun listed with its own rules.
std::vector<SlottedForm> OwnNounForms(const std::vector<std::string>& forms, std::string_view lemma,
                                      Declension declension) {
    const std::string_view stem = StemOf(lemma, declension);
    const EndingTable& table = TableOf(declension);

    // What the word's other forms say about its ambiguous endings.
    bool pluralInYi = false;          // a plural in "-ы"/"-и" ("дома" is then no plural)
    bool pluralForms = false;         // any plural at all (many are listed apart)
    bool instrumentalInOj = false;    // "свечой": "свечей" is then no instrumental
    bool otherGenitivePlural = false; // "задач": "задачей" is then no genitive plural
    for (const auto& form : forms) {
        if (form == lemma)
            continue;
        const Split split = SplitForm(form, stem);
        const std::string_view ending = split.changed ? table.LongestIn(form) : split.ending;
        // (The "-и" of a neuter in "-ие" is its prepositional.)
        pluralInYi =
            pluralInYi || ending == E(u"ы") || (ending == E(u"и") && !lemma.ends_with(E(u"ие")));
        pluralForms = pluralForms || IsPluralEnding(ending);
        instrumentalInOj = instrumentalInOj || (!split.changed && ending == E(u"ой"));
        otherGenitivePlural = otherGenitivePlural || (split.changed || ending.empty() ||
                                                      ending == E(u"ь") || ending == E(u"й"));
    }

    std::vector<SlottedForm> paradigm;
    for (const auto& form : forms) {
        GrammarSlots slots = 0;
        GrammarSlots maybe = 0;
        if (form == lemma) {
            slots = declension == Declension::PluralOnly ? Pl(kNominative) : Sg(kNominative);
            if (declension == Declension::Neuter || declension == Declension::SoftFeminine)
                slots |= Sg(kAccusative);
            // "о горе", "на море": a neuter in "-е" is its own prepositional
            // (one in "-ие" takes "-ии").
            if (declension == Declension::Neuter && lemma.ends_with(E(u"е")) &&
                !lemma.ends_with(E(u"ие")))
                slots |= Sg(kPrepositional);
        } else {
            const Split split = SplitForm(form, stem);
            if (split.changed &&
                (declension == Declension::Feminine || declension == Declension::Neuter)) {
                // A vowel dropped or added inside: only the genitive plural
                // ("сестёр", "окон", "статей").
                slots = Pl(kGenitive);
            } else {
                const std::string_view ending =
                    split.changed ? table.LongestIn(form) : split.ending;
                slots = table.Of(ending);
                // "-ей" is the instrumental, unless the word has "-ой"
                // ("свечой": "свечей" is its genitive plural); without
                // another genitive plural among the forms it may be that too
                // ("долей"), or not ("волей": "воль" is just not listed).
                if (declension == Declension::Feminine && ending == E(u"ей")) {
                    slots = instrumentalInOj ? Pl(kGenitive) : Sg(kInstrumental);
                    maybe = instrumentalInOj || otherGenitivePlural ? 0 : Pl(kGenitive);
                }
                if (declension == Declension::Feminine && ending == E(u"и") &&
                    lemma.ends_with(E(u"ия")))
                    slots |= Sg(kDative) | Sg(kPrepositional);
                if (declension == Declension::Masculine && ending == E(u"и") &&
                    lemma.ends_with(E(u"ий")))
                    slots |= Sg(kPrepositional);
                // "дома", "леса": the plural of a word whose plural is not
                // in "-ы"; a word listed without plural forms says nothing.
                if (declension == Declension::Masculine && pluralForms && !pluralInYi &&
                    (ending == E(u"а") || ending == E(u"я")))
                    slots |= Pl(kNominative);
                if (declension == Declension::Neuter && (ending == E(u"а") || ending == E(u"я")) &&
                    (!pluralForms || pluralInYi))
                    slots &= ~Pl(kNominative);
                if (declension == Declension::Neuter && ending == E(u"и"))
                    slots = lemma.ends_with(E(u"ие")) ? Sg(kPrepositional) : Pl(kNominative);
            }
        }
        AddOnce(paradigm, form, slots, maybe);
    }
    return paradigm;
}

// The accusative: like the nominative for things, like the genitive for
// living beings (masculine singular and every plural).
void AddAccusatives(std::vector<SlottedForm>& paradigm, Declension declension, bool animate) {
    for (auto& entry : paradigm)
        for (GrammarSlots* slots : {&entry.slots, &entry.maybe}) {
            if (*slots & Pl(kNominative) && !animate)
                *slots |= Pl(kAccusative);
            if (*slots & Pl(kGenitive) && animate)
                *slots |= Pl(kAccusative);
            if (declension == Declension::Masculine) {
                if (*slots & Sg(kNominative) && !animate)
                    *slots |= Sg(kAccusative);
                if (*slots & Sg(kGenitive) && animate)
                    *slots |= Sg(kAccusative);
            }
        }
}

bool HasPlural(const std::vector<SlottedForm>& paradigm) {
    constexpr GrammarSlots plural =
        Pl(kNominative) | Pl(kGenitive) | Pl(kDative) | Pl(kInstrumental) | Pl(kPrepositional);
    for (const auto& entry : paradigm)
        if (entry.slots & plural)
            return true;
    return false;
}

// A noun whose forms (its own, a plural listed apart, forms listed bare)
// include no dative, instrumental or prepositional plural has no plural
// ("детвора", "молоко"): its "-ы" or "-а" is then a singular form only, so
// that «дети» gets no «детворы» and «молока» takes genitives.
void DropPluralUnlessListed(std::vector<SlottedForm>& paradigm) {
    constexpr GrammarSlots obliquePlural = Pl(kDative) | Pl(kInstrumental) | Pl(kPrepositional);
    constexpr GrammarSlots plural =
        obliquePlural | Pl(kNominative) | Pl(kGenitive) | Pl(kAccusative);
    for (const auto& entry : paradigm)
        if ((entry.slots | entry.maybe) & obliquePlural)
            return;
    for (auto& entry : paradigm) {
        entry.slots &= ~plural;
        entry.maybe &= ~plural;
    }
}

// The plural of a noun whose plural is listed as a word of its own
// ("платеж" and "платежи"), its genitive often as a bare word ("платежей").
std::vector<SlottedForm> PluralListedApart(const Morphology& morphology, std::string_view lemma,
                                           Declension declension) {
    const std::string stem(StemOf(lemma, declension));
    std::vector<std::u16string_view> nominatives;
    if (declension == Declension::Masculine)
        nominatives = {u"ы", u"и"};
    else if (declension == Declension::Neuter)
        nominatives = {u"а", u"я"};
    else
        return {};
    for (const auto ending : nominatives) {
        const std::string plural = stem + E(ending);
        if (morphology.ClassOf(plural) != Morphology::kNoun)
            continue;
        auto forms = OwnNounForms(morphology.Forms(plural), plural, Declension::PluralOnly);
        if (!HasPlural(forms))
            continue;
        // Only plural forms: "гора" (its "горы", "гору") is no plural of
        // "горе", though it ends as one would.
        bool cases = false;
        bool pluralOnly = true;
        for (const auto& entry : forms) {
            cases = cases || (entry.slots & ~Pl(kNominative)) != 0;
            pluralOnly = pluralOnly && entry.slots != 0;
        }
        if (!cases || !pluralOnly)
            continue;
        for (const auto* genitive : {u"ов", u"ев", u"ей"})
            if (morphology.Knows(stem + E(genitive)))
                AddOnce(forms, stem + E(genitive), Pl(kGenitive));
        return forms;
    }
    return {};
}

// Forms listed as bare words of their own instead of being made by the
// rules ("владельцев", "владельцем" beside "владелец", "людей" beside
// "люди", "деревням" beside "деревня"): found from the stem of the genitive
// singular (the stem a masculine's other cases share), of the plural, or of
// the dictionary form.
void AddFormsListedBare(const Morphology& morphology, std::vector<SlottedForm>& paradigm,
                        std::string_view lemma, Declension declension) {
    std::string stem;
    if (declension == Declension::PluralOnly) {
        if (!paradigm.empty())
            stem = paradigm.front().form.substr(0, paradigm.front().form.size() - 1); // "люд-и"
    } else if (declension == Declension::Masculine) {
        for (const auto& entry : paradigm)
            if (entry.slots & Sg(kGenitive) && EndsWithAnyOf(entry.form, {u"а", u"я"}))
                stem = entry.form.substr(0, entry.form.size() - 1);
    } else {
        stem = StemOf(lemma, declension); // "деревн-я": "деревням", "деревнями"
    }
    if (stem.empty())
        return;
    const auto add = [&](std::initializer_list<std::u16string_view> endings, GrammarSlots slots) {
        for (const auto ending : endings) {
            std::string form = stem + E(ending);
            if (morphology.ClassOf(form) != Morphology::kFixed)
                continue;
            const bool known = std::any_of(paradigm.begin(), paradigm.end(),
                                           [&](const SlottedForm& f) { return f.form == form; });
            if (!known)
                paradigm.push_back({std::move(form), slots});
        }
    };
    if (declension == Declension::Masculine || declension == Declension::PluralOnly)
        add({u"ов", u"ев", u"ей"}, Pl(kGenitive));
    add({u"ам", u"ям"}, Pl(kDative));
    add({u"ами", u"ями"}, Pl(kInstrumental));
    add({u"ах", u"ях"}, Pl(kPrepositional));
    if (declension == Declension::Masculine)
        add({u"ом", u"ем", u"ём"}, Sg(kInstrumental));
}

std::vector<SlottedForm> NounParadigm(const Morphology& morphology,
                                      const std::vector<std::string>& forms, std::string_view lemma,
                                      bool animate) {
    if (lemma.size() < 2 || EndsWithAnyOf(lemma, {u"мя"}))
        return {};
    const Declension declension = DeclensionOf(forms, lemma);
    auto paradigm = OwnNounForms(forms, lemma, declension);
    if (!HasPlural(paradigm))
        for (auto& entry : PluralListedApart(morphology, lemma, declension))
            AddOnce(paradigm, std::move(entry.form), entry.slots, entry.maybe);
    AddFormsListedBare(morphology, paradigm, lemma, declension);
    if (declension != Declension::PluralOnly)
        DropPluralUnlessListed(paradigm);
    AddAccusatives(paradigm, declension, animate);
    return paradigm;
}

// ---- Adjectives --------------------------------------------------------

struct AdjectiveTable {
    EndingTable table;
    AdjectiveTable() {
        table.Add({u"ого", u"его"}, Bit(kGenM));
        table.Add({u"ому", u"ему"}, Bit(kDatM));
        table.Add({u"ым", u"им"}, Bit(kInsM));
        table.Add({u"ом", u"ем"}, Bit(kPrepM));
        table.Add({u"ая", u"яя"}, Bit(kNomF));
        table.Add({u"ую", u"юю"}, Bit(kAccF));
        table.Add({u"ой", u"ей"}, Bit(kOblF));
        table.Add({u"ою", u"ею"}, Bit(kInsF));
        table.Add({u"ое", u"ее"}, Bit(kNomN));
        table.Add({u"ые", u"ие"}, Bit(kNomPl));
        table.Add({u"ых", u"их"}, Bit(kGenPl));
        table.Add({u"ыми", u"ими"}, Bit(kInsPl));
        table.Add({u""}, Bit(kShortM));
        table.Add({u"а", u"я"}, Bit(kShortF));
        table.Add({u"о", u"е"}, Bit(kShortN));
        table.Add({u"ы", u"и"}, Bit(kShortPl));
    }
};

std::vector<SlottedForm> AdjectiveParadigm(const std::vector<std::string>& forms,
                                           std::string_view lemma) {
    if (lemma.size() < 3 || !EndsWithAnyOf(lemma, {u"ый", u"ий", u"ой"}))
        return {};
    static const AdjectiveTable adjectives;
    const std::string_view stem = lemma.substr(0, lemma.size() - 2);
    // A hard adjective has "-ое" and "-ой": its "-ее" and "-ей" are then the
    // comparative ("красивее", "красивей"), not the neuter and the feminine.
    bool neuterInOe = false;
    bool feminineInOj = false;
    for (const auto& form : forms) {
        const Split split = SplitForm(form, stem);
        if (form == lemma || split.changed)
            continue;
        neuterInOe = neuterInOe || split.ending == E(u"ое");
        feminineInOj = feminineInOj || split.ending == E(u"ой");
    }
    std::vector<SlottedForm> paradigm;
    for (const auto& form : forms) {
        GrammarSlots slots = 0;
        const Split split = SplitForm(form, stem);
        if (form == lemma) {
            slots = Bit(kNomM) | (lemma.ends_with(E(u"ой")) ? Bit(kOblF) : 0);
        } else if (!split.changed) {
            slots = adjectives.table.Of(split.ending);
            if ((split.ending == E(u"ее") && neuterInOe) ||
                (split.ending == E(u"ей") && feminineInOj))
                slots = Bit(kComparative);
            // Adjectives in "-ский", "-цкий" have no short forms: their "-и"
            // is the adverb.
            if (split.ending == E(u"и") && EndsWithAnyOf(lemma, {u"ский", u"цкий"}))
                slots = Bit(kAdverbInSki);
        }
        AddOnce(paradigm, form, slots);
    }
    return paradigm;
}

// ---- Verbs -------------------------------------------------------------

// The endings of a verb's forms other than its dictionary form, the
// infinitive ("шути" is an imperative, though it ends like "нести").
struct VerbTable {
    EndingTable table;
    VerbTable() {
        table.Add({u"у", u"ю"}, Bit(kFirstSg));
        table.Add({u"ешь", u"ёшь", u"ишь"}, Bit(kSecondSg));
        table.Add({u"ет", u"ёт", u"ит"}, Bit(kThirdSg));
        table.Add({u"ем", u"ём", u"им"}, Bit(kFirstPl));
        table.Add({u"ете", u"ёте"}, Bit(kSecondPl));
        table.Add({u"ите"}, Bit(kImperativePl));
        table.Add({u"ут", u"ют", u"ат", u"ят"}, Bit(kThirdPl));
        table.Add({u"л"}, Bit(kPastM));
        table.Add({u"ла"}, Bit(kPastF));
        table.Add({u"ло"}, Bit(kPastN));
        table.Add({u"ли"}, Bit(kPastPl));
        table.Add({u"й", u"ь", u"и"}, Bit(kImperativeSg));
        table.Add({u"йте", u"ьте"}, Bit(kImperativePl));
        table.Add({u"в", u"вши", u"я", u"а"}, Bit(kGerund));
    }
};

std::vector<SlottedForm> VerbParadigm(const std::vector<std::string>& forms,
                                      std::string_view lemma) {
    static const VerbTable verbs;
    const bool reflexive = EndsWithAnyOf(lemma, {u"ся", u"сь"});
    const auto bare = [&](std::string_view form) -> std::string_view {
        if (!reflexive)
            return form;
        return EndsWithAnyOf(form, {u"ся", u"сь"}) ? form.substr(0, form.size() - 2)
                                                   : std::string_view();
    };
    if (!EndsWithAnyOf(bare(lemma), {u"ть", u"ти", u"чь"}))
        return {};
    // "-ите" is also the second person plural of a verb that has no "-ете".
    bool secondPluralInEte = false;
    for (const auto& form : forms)
        secondPluralInEte = secondPluralInEte || EndsWithAnyOf(bare(form), {u"ете", u"ёте"});
    std::vector<SlottedForm> paradigm;
    for (const auto& form : forms) {
        const std::string_view stripped = bare(form);
        GrammarSlots slots = 0;
        if (!stripped.empty()) {
            const std::string_view ending = verbs.table.LongestIn(stripped);
            slots = form == lemma ? Bit(kInfinitive) : ending.empty() ? 0 : verbs.table.Of(ending);
            if (ending == E(u"ите") && !secondPluralInEte)
                slots |= Bit(kSecondPl);
        }
        AddOnce(paradigm, form, slots);
    }
    // A past plural has a past feminine beside it ("пошевелили",
    // "пошевелила"): "пошевели" is an imperative, though it ends in "-ли".
    for (auto& entry : paradigm) {
        if (!(entry.slots & Bit(kPastPl)))
            continue;
        const std::string_view stripped = bare(entry.form);
        std::string feminine(stripped.substr(0, stripped.size() - 1));
        feminine += E(u"а");
        bool found = false;
        for (const auto& other : paradigm)
            found = found || (other.slots & Bit(kPastF) && bare(other.form) == feminine);
        if (!found)
            entry.slots = (entry.slots & ~Bit(kPastPl)) |
                          (EndsWithAnyOf(stripped, {u"и"}) ? Bit(kImperativeSg) : 0);
    }
    // An imperative plural is the singular with "-те" ("бегите" of "беги"):
    // "бежите" is no imperative, whatever its ending.
    for (auto& entry : paradigm) {
        if (!(entry.slots & Bit(kImperativePl)))
            continue;
        const std::string_view stripped = bare(entry.form);
        const std::string_view singular = stripped.substr(0, stripped.size() - 2);
        bool found = false;
        for (const auto& other : paradigm)
            found = found || (other.slots & Bit(kImperativeSg) && bare(other.form) == singular);
        if (!found)
            entry.slots &= ~Bit(kImperativePl);
    }
    return paradigm;
}

} // namespace

std::vector<SlottedForm> SlottedParadigm(const Morphology& morphology, std::string_view lemma,
                                         bool animate) {
    const unsigned kind = morphology.ClassOf(lemma);
    // A verb's forms are those of its verb flags: a word listed as a noun
    // too ("напасть") has the noun's forms apart. Adjectives keep all their
    // flags, whose short forms and comparatives are made by flags of their
    // own.
    const std::vector<std::string> forms =
        morphology.Forms(lemma, kind == Morphology::kVerb ? kind : Morphology::kUnknown);
    if (forms.empty())
        return {};
    switch (kind) {
    case Morphology::kNoun:
        return NounParadigm(morphology, forms, lemma, animate);
    case Morphology::kAdjective:
        return AdjectiveParadigm(forms, lemma);
    case Morphology::kVerb:
        return VerbParadigm(forms, lemma);
    default:
        return {};
    }
}

GrammarSlots SlotsOfForm(const std::vector<SlottedForm>& paradigm, std::string_view word) {
    for (const auto& entry : paradigm)
        if (entry.form == word)
            return entry.slots | entry.maybe;
    return 0;
}

std::string FormForSlots(const std::vector<SlottedForm>& paradigm, GrammarSlots slots,
                         std::string_view word) {
    if (slots == 0 || word.empty())
        return {};
    const SlottedForm* best = nullptr;
    for (const auto& entry : paradigm) {
        if ((entry.slots & slots) != slots)
            continue;
        const bool endsLikeWord = entry.form.back() == word.back();
        if (!best) {
            best = &entry;
            continue;
        }
        const bool bestEndsLikeWord = best->form.back() == word.back();
        if (endsLikeWord != bestEndsLikeWord ? endsLikeWord : entry.form.size() < best->form.size())
            best = &entry;
    }
    return best ? best->form : std::string();
}

std::vector<std::string> NounLemmasOf(const Morphology& morphology, std::string_view word) {
    constexpr GrammarSlots plural =
        Pl(kNominative) | Pl(kGenitive) | Pl(kDative) | Pl(kInstrumental) | Pl(kPrepositional);
    static const std::vector<std::string> pluralEndings = [] {
        std::vector<std::string> endings;
        for (const auto* end : {u"ами", u"ями", u"ов", u"ев", u"ей", u"ам", u"ям", u"ах", u"ях",
                                u"ы", u"и", u"а", u"я"})
            endings.push_back(E(end));
        return endings;
    }();
    std::vector<std::string> lemmas;
    const auto tryLemma = [&](const std::string& lemma) {
        if (lemma != word && morphology.ClassOf(lemma) == Morphology::kNoun &&
            std::find(lemmas.begin(), lemmas.end(), lemma) == lemmas.end() &&
            (SlotsOfForm(SlottedParadigm(morphology, lemma, false), word) & plural) != 0)
            lemmas.push_back(lemma);
    };
    for (const auto& ending : pluralEndings) {
        if (!word.ends_with(ending) || word.size() <= ending.size() + 1)
            continue;
        const std::string stem(word.substr(0, word.size() - ending.size()));
        for (const auto* end : {u"", u"ь", u"й", u"о", u"е", u"и", u"ы"})
            tryLemma(stem + E(end));
        // A stem that changes in the dictionary form ("владельцев" of
        // "владелец"): the word whose genitive singular has this stem.
        for (const auto* genitive : {u"а", u"я"})
            for (const auto& d : morphology.Analyse(stem + E(genitive)))
                tryLemma(d.lemma);
    }
    return lemmas;
}

namespace {

constexpr GrammarSlots kNounPlaces = (GrammarSlots{1} << 12) - 1;
constexpr GrammarSlots kAdjectivePlaces =
    ((GrammarSlots{1} << (kAdverbInSki + 1)) - 1) & ~((GrammarSlots{1} << kNomM) - 1);
constexpr GrammarSlots kVerbPlaces =
    ((GrammarSlots{1} << (kGerund + 1)) - 1) & ~((GrammarSlots{1} << kInfinitive) - 1);

} // namespace

NounAgreement NominativeAgreement(GrammarSlots adjectiveSlots) {
    const std::pair<int, NounAgreement> nominatives[] = {{kNomM, NounAgreement::Masculine},
                                                         {kNomF, NounAgreement::Feminine},
                                                         {kNomN, NounAgreement::Neuter},
                                                         {kNomPl, NounAgreement::Plural}};
    NounAgreement found = NounAgreement::None;
    for (const auto& [slot, agreement] : nominatives) {
        if (!(adjectiveSlots & Bit(slot)))
            continue;
        if (found != NounAgreement::None)
            return NounAgreement::None;
        found = agreement;
    }
    return found;
}

bool HasNominativeSingular(GrammarSlots slots) {
    return (slots & Sg(kNominative)) != 0;
}

bool HasNominative(GrammarSlots slots) {
    return (slots & (Sg(kNominative) | Pl(kNominative))) != 0;
}

GrammarSlots AgreeingAdjectiveSlots(GrammarSlots nounSlots, NounAgreement gender, bool animate) {
    if (nounSlots == 0 || (nounSlots & ~kNounPlaces) != 0)
        return 0;
    // The adjective's place for each case, singular of each gender and plural.
    struct Row {
        Case nounCase;
        int masculine, feminine, neuter, plural;
    };
    const int accM = animate ? kGenM : kNomM;
    const int accPl = animate ? kGenPl : kNomPl;
    const Row rows[] = {
        {kNominative, kNomM, kNomF, kNomN, kNomPl},
        {kGenitive, kGenM, kOblF, kGenM, kGenPl},
        {kDative, kDatM, kOblF, kDatM, kInsM},
        {kAccusative, accM, kAccF, kNomN, accPl},
        {kInstrumental, kInsM, kOblF, kInsM, kInsPl},
        {kPrepositional, kPrepM, kOblF, kPrepM, kGenPl},
    };
    GrammarSlots adjective = 0;
    for (const Row& row : rows) {
        if (nounSlots & Sg(row.nounCase)) {
            switch (gender) {
            case NounAgreement::Masculine:
                adjective |= Bit(row.masculine);
                break;
            case NounAgreement::Feminine:
                adjective |= Bit(row.feminine);
                break;
            case NounAgreement::Neuter:
                adjective |= Bit(row.neuter);
                break;
            default:
                return 0;
            }
        }
        if (nounSlots & Pl(row.nounCase))
            adjective |= Bit(row.plural);
    }
    return adjective;
}

unsigned KindOfSlots(GrammarSlots slots) {
    if (slots == 0)
        return 0;
    if ((slots & ~kNounPlaces) == 0)
        return Morphology::kNoun;
    if ((slots & ~kAdjectivePlaces) == 0)
        return Morphology::kAdjective;
    if ((slots & ~kVerbPlaces) == 0)
        return Morphology::kVerb;
    return 0;
}

GrammarSlots PredicativeInstrumentalSlots(GrammarSlots verbSlots) {
    const GrammarSlots masculine = Bit(kPastM) | Bit(kPastN);
    const GrammarSlots feminine = Bit(kPastF);
    const GrammarSlots plural =
        Bit(kFirstPl) | Bit(kSecondPl) | Bit(kThirdPl) | Bit(kPastPl) | Bit(kImperativePl);
    if (verbSlots == 0)
        return 0;
    if ((verbSlots & ~masculine) == 0)
        return Bit(kInsM);
    if ((verbSlots & ~feminine) == 0)
        return Bit(kOblF);
    if ((verbSlots & ~plural) == 0)
        return Bit(kInsPl);
    return 0;
}

bool HasInstrumentalSingular(GrammarSlots adjectiveSlots) {
    return (adjectiveSlots & Bit(kInsM)) != 0;
}
