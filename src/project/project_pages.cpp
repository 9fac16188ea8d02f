// Writing and reading the text page and the links page of a project
// document. The readers keep the chained order project files have always
// been read in, on purpose: which elements may be missing, and what a
// missing one does to the values after it, is part of what older files
// rely on.

#include "project/project_pages.h"

#include "project/project_document.h"
#include "project/project_values.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kRoot = "ZORProject";
constexpr std::string_view kTextPage = "ZORProject/TextPage";
constexpr std::string_view kTextOptions = "ZORProject/TextPage/TextOptions";
constexpr std::string_view kAutoCorrection =
    "ZORProject/TextPage/TextOptions/AutoCorrectionOptions";
constexpr std::string_view kGeneral = "ZORProject/TextPage/GeneralOptions";
constexpr std::string_view kSimilar =
    "ZORProject/TextPage/GeneralOptions/DeletingSimilarVersionsOptions";
constexpr std::string_view kLinksPage = "ZORProject/LinksPage";
constexpr std::string_view kGlobalLinks = "ZORProject/LinksPage/LinksGlobalOptions";
constexpr std::string_view kLinksGroup = "ZORProject/LinksPage/LinksGroup";

std::string Join(std::string_view parent, std::string_view name) {
    std::string path(parent);
    path += '/';
    path += name;
    return path;
}

std::string GroupPath(size_t index) {
    return std::string(kLinksGroup) + "[" + std::to_string(index) + "]";
}

// Appends in sequence and remembers whether every append succeeded; after
// the first failure nothing more is appended.
class Appender {
public:
    explicit Appender(ProjectDocument& document) : m_document(document) {}
    Appender& operator()(std::string_view parent, std::string_view name, TextView text = {}) {
        m_ok = m_ok && m_document.AppendElement(parent, name, text);
        return *this;
    }
    bool ok() const { return m_ok; }

private:
    ProjectDocument& m_document;
    bool m_ok = true;
};

// One chained read: looks the element up only while every earlier read of
// the chain was found, and keeps the found state of the last lookup.
class ChainedReader {
public:
    explicit ChainedReader(const ProjectDocument& document) : m_document(document) {}
    // Reads `parent/name` when the chain still holds; true when it was found.
    bool Read(std::string_view parent, std::string_view name) {
        if (m_found)
            m_found = m_document.ReadElementText(Join(parent, name), m_text);
        return m_found;
    }
    // Starts a new chain whose state is the found state of this one read.
    bool ReadAlone(std::string_view parent, std::string_view name) {
        m_found = true;
        return Read(parent, name);
    }
    // Records a lookup that found nothing.
    void MarkNotFound() { m_found = false; }
    const Text& text() const { return m_text; }
    bool found() const { return m_found; }

private:
    const ProjectDocument& m_document;
    Text m_text;
    bool m_found = true;
};

} // namespace

bool WriteTextPage(ProjectDocument& document, const GenerationSettings& s) {
    Appender append(document);
    append(kRoot, "TextPage");
    append(kTextPage, "TextOptions");
    append(kTextOptions, "AllowedLength", SwitchText(s.AllowedLength));
    append(kTextOptions, "AllowedLengthFrom", s.AllowedLengthFrom);
    append(kTextOptions, "AllowedLengthTo", s.AllowedLengthTo);
    append(kTextOptions, "EnableAutoCorrection", SwitchText(s.EnableAutoCorrection));
    append(kTextOptions, "AutoCorrectionOptions");
    const auto switches = s.AutoCorrection.ToArray();
    for (size_t k = 0; k < AutoCorrectionOptions::kCount; ++k)
        append(kAutoCorrection, kAutoCorrectionKeys[k], SwitchText(switches[k]));
    append(kTextPage, "GeneralOptions");
    append(kGeneral, "VersionCount", s.VersionCount);
    append(kGeneral, "SkipSimilarVersion", SwitchText(s.SkipSimilarVersion));
    append(kGeneral, "GenerationType", GenerationTypeText(s.GenerationType));
    append(kGeneral, "InsertLinks", SwitchText(s.InsertLinks));
    append(kGeneral, "DeletingSimilarVersionsOptions");
    append(kSimilar, "RemoveOption",
           RemoveOptionText(s.DeletingSimilarVersionsOptions.RemoveOption));
    append(kSimilar, "ShingleLength", IntegerText(s.DeletingSimilarVersionsOptions.ShingleLength));
    append(kSimilar, "AllowedPercentOfSimilarity",
           IntegerText(s.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity));
    return append.ok();
}

bool ReadTextPage(const ProjectDocument& document, GenerationSettings& s) {
    ChainedReader read(document);

    // The text options, one chain.
    if (read.Read(kTextOptions, "AllowedLength")) {
        s.AllowedLength = ReadSwitch(read.text());
        if (read.Read(kTextOptions, "AllowedLengthFrom")) {
            s.AllowedLengthFrom = read.text();
            if (read.Read(kTextOptions, "AllowedLengthTo")) {
                s.AllowedLengthTo = read.text();
                read.Read(kTextOptions, "EnableAutoCorrection");
            }
        }
    }

    // The first eight switches continue the same chain.
    auto switches = s.AutoCorrection.ToArray();
    if (read.found()) {
        s.EnableAutoCorrection = ReadSwitch(read.text());
        for (size_t k = 0; k + 1 < AutoCorrectionOptions::kCount; ++k) {
            if (!read.Read(kAutoCorrection, kAutoCorrectionKeys[k]))
                break;
            switches[k] = ReadSwitch(read.text());
        }
    }
    // An incomplete beginning turns RemoveExtraParagraph off, as older
    // versions of the program did.
    if (!read.found())
        switches[7] = false;

    // The last switch starts the chain anew; it and everything after it are
    // required.
    if (read.ReadAlone(kAutoCorrection, kAutoCorrectionKeys[8]))
        switches[8] = ReadSwitch(read.text());
    s.AutoCorrection = AutoCorrectionOptions::FromArray(switches);

    if (read.Read(kGeneral, "VersionCount"))
        s.VersionCount = read.text();
    if (read.Read(kGeneral, "SkipSimilarVersion"))
        s.SkipSimilarVersion = ReadSwitch(read.text());
    if (read.Read(kGeneral, "GenerationType"))
        s.GenerationType = ReadGenerationType(read.text());
    if (read.Read(kGeneral, "InsertLinks"))
        s.InsertLinks = ReadSwitch(read.text());

    if (read.Read(kSimilar, "RemoveOption"))
        s.DeletingSimilarVersionsOptions.RemoveOption = ReadRemoveOption(read.text());
    if (read.Read(kSimilar, "ShingleLength"))
        s.DeletingSimilarVersionsOptions.ShingleLength = ReadLeadingInteger(read.text());
    if (read.Read(kSimilar, "AllowedPercentOfSimilarity"))
        s.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity =
            ReadLeadingInteger(read.text());
    return read.found();
}

bool WriteLinksPage(ProjectDocument& document, const std::vector<std::vector<Text>>& linkLines,
                    const std::vector<LinkGroupOptions>& groupOptions) {
    // A group without a line list has no lines yet; extra line lists would
    // belong to no group and be lost, so they are refused.
    if (linkLines.size() > groupOptions.size())
        return false;
    const LinkGroupOptions global = groupOptions.empty() ? LinkGroupOptions{} : groupOptions[0];

    Appender append(document);
    append(kRoot, "LinksPage");
    append(kLinksPage, "LinksGlobalOptions");
    append(kGlobalLinks, "MinSymbolsBetweenLinks", IntegerText(global.MinSymbolsBetweenLinks));
    append(kGlobalLinks, "SkipTextsNotMatchedAllTotalLinksNumbers",
           SwitchText(global.SkipTextsNotMatchedAllTotalLinksNumbers != 0));
    append(kGlobalLinks, "PutLinksInLastParagraphOnly",
           SwitchText(global.PutLinksInLastParagraphOnly != 0));
    append(kGlobalLinks, "DoNotAllowLinksWithIdenticalUrls",
           SwitchText(global.DoNotAllowLinksWithIdenticalUrls != 0));
    append(kGlobalLinks, "DoNotAllowLinksWithIdenticalAnchors",
           SwitchText(global.DoNotAllowLinksWithIdenticalAnchors != 0));

    for (size_t i = 0; i < groupOptions.size() && append.ok(); ++i) {
        const LinkGroupOptions& group = groupOptions[i];
        const std::string groupPath = GroupPath(i);
        const std::string optionsPath = Join(groupPath, "GroupLinksOption");
        const std::string listPath = Join(groupPath, "LinkList");
        append(kLinksPage, "LinksGroup");
        append(groupPath, "GroupLinksOption");
        append(optionsPath, "TotalLinks", IntegerText(group.TotalLinks));
        append(optionsPath, "ChooseMethod", ChooseMethodText(group.ChooseMethod));
        append(optionsPath, "FrequencyOptions", SwitchText(group.FrequencyOptions != 0));
        append(groupPath, "LinkList");
        if (i < linkLines.size())
            for (const Text& line : linkLines[i])
                append(listPath, "Link", line);
    }
    return append.ok();
}

bool ReadLinksPage(const ProjectDocument& document, std::vector<LinkGroupOptions>& groupOptions,
                   std::vector<std::vector<Text>>& linkLines) {
    groupOptions.clear();
    linkLines.clear();

    ChainedReader read(document);
    LinkGroupOptions global;
    if (read.Read(kGlobalLinks, "MinSymbolsBetweenLinks"))
        global.MinSymbolsBetweenLinks = ReadLeadingInteger(read.text());
    if (read.Read(kGlobalLinks, "SkipTextsNotMatchedAllTotalLinksNumbers"))
        global.SkipTextsNotMatchedAllTotalLinksNumbers = ReadSwitch(read.text());
    if (read.Read(kGlobalLinks, "PutLinksInLastParagraphOnly"))
        global.PutLinksInLastParagraphOnly = ReadSwitch(read.text());
    if (read.Read(kGlobalLinks, "DoNotAllowLinksWithIdenticalUrls"))
        global.DoNotAllowLinksWithIdenticalUrls = ReadSwitch(read.text());
    if (read.Read(kGlobalLinks, "DoNotAllowLinksWithIdenticalAnchors"))
        global.DoNotAllowLinksWithIdenticalAnchors = ReadSwitch(read.text());
    if (!read.found())
        return false;

    const int groups = document.CountElements(kLinksGroup);
    for (int i = 0; i < groups && read.found(); ++i) {
        const std::string groupPath = GroupPath(static_cast<size_t>(i));
        const std::string optionsPath = Join(groupPath, "GroupLinksOption");
        LinkGroupOptions record = global;
        if (read.Read(optionsPath, "TotalLinks"))
            record.TotalLinks = ReadLeadingInteger(read.text());
        if (read.Read(optionsPath, "ChooseMethod"))
            record.ChooseMethod = ReadChooseMethod(read.text());
        if (read.Read(optionsPath, "FrequencyOptions"))
            record.FrequencyOptions = ReadSwitch(read.text());
        if (!read.found())
            break;

        // Link[0] ... Link[m-1], read while they are found; with several
        // LinkList elements in one group a missing index ends the reading
        // with failure, as it always has.
        const std::string linkPath = Join(groupPath, "LinkList/Link");
        const int count = document.CountElements(linkPath);
        std::vector<Text> lines = document.ReadIndexedElementTexts(linkPath, count);
        if (lines.size() < static_cast<size_t>(count))
            read.MarkNotFound();
        groupOptions.push_back(record);
        linkLines.push_back(std::move(lines));
    }
    return read.found();
}
