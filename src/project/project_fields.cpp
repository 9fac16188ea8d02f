// The tables of project file elements. A value field is made from a codec
// (how its text is written and read) and the chain of members that leads
// from the record to the value.

#include "project/project_fields.h"

#include "project/project_values.h"

namespace {

// The codecs from here down share one shape: a static Write from member value to file text and a
// static Read back. Value relies on nothing else, so a new text form needs only another such
// struct.
struct SwitchValue {
    static Text Write(bool on) { return SwitchText(on); }
    static bool Read(TextView text) { return ReadSwitch(text); }
};

// A switch kept as a number in the link options: any non-zero value is on;
// read back as 1 or 0.
struct NumberSwitchValue {
    static Text Write(int32_t value) { return SwitchText(value != 0); }
    static int32_t Read(TextView text) { return ReadSwitch(text) ? 1 : 0; }
};

// Passes the text through unchanged. AllowedLengthFrom, AllowedLengthTo and VersionCount use it,
// so content that is not a number is kept, and code that needs a number has to parse it.
struct PlainTextValue {
    static Text Write(const Text& text) { return text; }
    static Text Read(TextView text) { return Text(text); }
};

// Read sets no limits of its own: a ShingleLength or AllowedPercentOfSimilarity reaches the record
// just as ReadLeadingInteger returned it.
struct IntegerValue {
    static Text Write(int32_t value) { return IntegerText(value); }
    static int32_t Read(TextView text) { return ReadLeadingInteger(text); }
};

struct GenerationTypeValue {
    static Text Write(int type) { return GenerationTypeText(type); }
    static int Read(TextView text) { return ReadGenerationType(text); }
};

struct ChooseMethodValue {
    static Text Write(int32_t method) { return ChooseMethodText(method); }
    static int32_t Read(TextView text) { return ReadChooseMethod(text); }
};

struct RemoveOptionValue {
    static Text Write(RemoveMethod method) { return RemoveOptionText(method); }
    static RemoveMethod Read(TextView text) { return ReadRemoveOption(text); }
};

// The element `name` below `parent` holding record.*Members... (members
// applied left to right) in the codec's text form.
template <typename Record, typename Codec, auto... Members>
constexpr ProjectField<Record> Value(std::string_view parent, std::string_view name) {
    // The fold applies the member pointers from the left: DeletingSimilarVersionsOptions followed
    // by ShingleLength becomes (record.*first).*second, so each member has to be a record that
    // holds the next. Codec and Members are template arguments, which leaves the lambdas without
    // captures and lets the entry sit in a constexpr table.
    return {parent, name,
            [](const Record& record) -> Text { return Codec::Write((record.*....*Members)); },
            [](Record& record, TextView text) { (record.*....*Members) = Codec::Read(text); }};
}

// The container element at `path`.
template <typename Record> constexpr ProjectField<Record> Container(std::string_view path) {
    // Splits at the last slash: "ZORProject/TextPage" gives parent "ZORProject" and name
    // "TextPage". The path needs a slash, since without one both parts would be the whole path.
    // Neither a write nor a read function is set, because a container holds no value of its own.
    const size_t slash = path.rfind('/');
    return {path.substr(0, slash), path.substr(slash + 1)};
}

template <typename Record>
constexpr ProjectField<Record> StartingAChain(ProjectField<Record> field) {
    field.startsChain = true;
    return field;
}

using Settings = GenerationSettings;
using Switches = AutoCorrectionOptions;
using Similarity = SimilarityOptions;

constexpr std::string_view kTextPage = "ZORProject/TextPage";
constexpr std::string_view kTextOptions = "ZORProject/TextPage/TextOptions";
constexpr std::string_view kSwitches = "ZORProject/TextPage/TextOptions/AutoCorrectionOptions";
constexpr std::string_view kGeneral = "ZORProject/TextPage/GeneralOptions";
constexpr std::string_view kSimilar =
    "ZORProject/TextPage/GeneralOptions/DeletingSimilarVersionsOptions";

// Puts AutoCorrection in front of the member, so the value is reached as
// record.AutoCorrection.Member and its element always lies below kSwitches.
template <auto Member> constexpr ProjectField<Settings> Switch(std::string_view name) {
    return Value<Settings, SwitchValue, &Settings::AutoCorrection, Member>(kSwitches, name);
}

// Order matters: AppendElement fails when the parent is not there yet, so each container stands
// before the fields below it. The root has no entry, as it comes from AddRoot. The quoted names
// are the file format: a member can be renamed freely, but a changed string no longer matches the
// elements in existing files.
constexpr ProjectField<Settings> kTextPageFields[] = {
    Container<Settings>(kTextPage),
    Container<Settings>(kTextOptions),
    Value<Settings, SwitchValue, &Settings::AllowedLength>(kTextOptions, "AllowedLength"),
    Value<Settings, PlainTextValue, &Settings::AllowedLengthFrom>(kTextOptions,
                                                                  "AllowedLengthFrom"),
    Value<Settings, PlainTextValue, &Settings::AllowedLengthTo>(kTextOptions, "AllowedLengthTo"),
    Value<Settings, SwitchValue, &Settings::EnableAutoCorrection>(kTextOptions,
                                                                  "EnableAutoCorrection"),
    Container<Settings>(kSwitches),
    Switch<&Switches::RemoveLeftAndRightSpaceInTheLine>("RemoveLeftAndRightSpaceInTheLine"),
    Switch<&Switches::RemoveSpacesBeforePunctuationMarks>("RemoveSpacesBeforePunctuationMarks"),
    Switch<&Switches::RemoveExtraSpaces>("RemoveExtraSpaces"),
    Switch<&Switches::SwitchTheFirstLetterOfTheLineToUppercase>(
        "SwitchTheFirstLetterOfTheLineToUppercase"),
    Switch<&Switches::SwitchTheFirstLetterOfTheSentenceToUppercase>(
        "SwitchTheFirstLetterOfTheSentenceToUppercase"),
    Switch<&Switches::AddSpacesAfterPunctuationMarksIfNecessary>(
        "AddSpacesAfterPunctuationMarksIfNecessary"),
    Switch<&Switches::RemoveExtraPunctuationMarks>("RemoveExtraPunctuationMarks"),
    Switch<&Switches::RemoveExtraParagraph>("RemoveExtraParagraph"),
    StartingAChain(Switch<&Switches::DoNotApplyAutoCorrectionToHtmlTags>(
        "DoNotApplyAutoCorrectionToHtmlTags")),
    Container<Settings>(kGeneral),
    Value<Settings, PlainTextValue, &Settings::VersionCount>(kGeneral, "VersionCount"),
    Value<Settings, SwitchValue, &Settings::SkipSimilarVersion>(kGeneral, "SkipSimilarVersion"),
    Value<Settings, GenerationTypeValue, &Settings::GenerationType>(kGeneral, "GenerationType"),
    Value<Settings, SwitchValue, &Settings::InsertLinks>(kGeneral, "InsertLinks"),
    Container<Settings>(kSimilar),
    Value<Settings, RemoveOptionValue, &Settings::DeletingSimilarVersionsOptions,
          &Similarity::RemoveOption>(kSimilar, "RemoveOption"),
    Value<Settings, IntegerValue, &Settings::DeletingSimilarVersionsOptions,
          &Similarity::ShingleLength>(kSimilar, "ShingleLength"),
    Value<Settings, IntegerValue, &Settings::DeletingSimilarVersionsOptions,
          &Similarity::AllowedPercentOfSimilarity>(kSimilar, "AllowedPercentOfSimilarity"),
};

using Group = LinkGroupOptions;

// These settings sit in every group's record although their path is the same for all groups.
// KeepTwoGroups copies exactly these members into a group it adds, so a field added here needs a
// line there too, or the added group gets the default. The table has no container entry, so the
// parent element has to be created separately.
constexpr ProjectField<Group> kGlobalLinkFields[] = {
    Value<Group, IntegerValue, &Group::MinSymbolsBetweenLinks>(kGlobalLinksPath,
                                                               "MinSymbolsBetweenLinks"),
    Value<Group, NumberSwitchValue, &Group::SkipTextsNotMatchedAllTotalLinksNumbers>(
        kGlobalLinksPath, "SkipTextsNotMatchedAllTotalLinksNumbers"),
    Value<Group, NumberSwitchValue, &Group::PutLinksInLastParagraphOnly>(
        kGlobalLinksPath, "PutLinksInLastParagraphOnly"),
    Value<Group, NumberSwitchValue, &Group::DoNotAllowLinksWithIdenticalUrls>(
        kGlobalLinksPath, "DoNotAllowLinksWithIdenticalUrls"),
    Value<Group, NumberSwitchValue, &Group::DoNotAllowLinksWithIdenticalAnchors>(
        kGlobalLinksPath, "DoNotAllowLinksWithIdenticalAnchors"),
};

// KeepTwoGroups does not copy these members, so a group it adds starts with their defaults.
// FrequencyOptions is stored as a switch: a value of 3 is written as on and read back as 1.
constexpr ProjectField<Group> kGroupLinkFields[] = {
    Value<Group, IntegerValue, &Group::TotalLinks>(kGroupOptionsElement, "TotalLinks"),
    Value<Group, ChooseMethodValue, &Group::ChooseMethod>(kGroupOptionsElement, "ChooseMethod"),
    Value<Group, NumberSwitchValue, &Group::FrequencyOptions>(kGroupOptionsElement,
                                                              "FrequencyOptions"),
};

} // namespace

// The span refers to a constexpr array at namespace scope, so it stays valid for the whole run and
// nothing is copied; the same holds for the two functions below.
std::span<const ProjectField<GenerationSettings>> TextPageFields() {
    return kTextPageFields;
}

std::span<const ProjectField<LinkGroupOptions>> GlobalLinkFields() {
    return kGlobalLinkFields;
}

std::span<const ProjectField<LinkGroupOptions>> GroupLinkFields() {
    return kGroupLinkFields;
}
