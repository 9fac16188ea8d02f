// Writing and reading the text page and the links page of a project
// document, element by element from the tables of project_fields. The
// readers keep the chained order project files have always been read in, on
// purpose: which elements may be missing, and what a missing one does to the
// values after it, is part of what older files rely on.

#include "project/project_pages.h"

#include "project/project_document.h"
#include "project/project_fields.h"

#include <string>
#include <string_view>

namespace {

std::string Join(std::string_view parent, std::string_view name) {
    std::string path(parent);
    path += '/';
    path += name;
    return path;
}

std::string GroupPath(size_t index) {
    return std::string(kLinksGroupPath) + "[" + std::to_string(index) + "]";
}

// The name of an element from its path.
std::string_view LastName(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

// The path of the element holding the element at `path`.
std::string_view ParentPath(std::string_view path) {
    return path.substr(0, path.rfind('/'));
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
    // The container at `path`, empty.
    Appender& operator()(std::string_view path) {
        return (*this)(ParentPath(path), LastName(path));
    }
    // A field of `record`, below `parent` (the field's own parent unless given).
    template <typename Record>
    Appender& operator()(const ProjectField<Record>& field, const Record& record,
                         std::string_view parent = {}) {
        const std::string_view under = parent.empty() ? field.parent : parent;
        return (*this)(under, field.name, field.IsContainer() ? Text() : field.write(record));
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
    // Reads a field of `record` (below `parent` when given) into it when the
    // chain still holds and the element is found.
    template <typename Record>
    bool Read(const ProjectField<Record>& field, Record& record, std::string_view parent = {}) {
        if (!Read(parent.empty() ? field.parent : parent, field.name))
            return false;
        field.read(record, m_text);
        return true;
    }
    // Starts a new chain.
    void Restart() { m_found = true; }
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
    for (const ProjectField<GenerationSettings>& field : TextPageFields())
        append(field, s);
    return append.ok();
}

bool ReadTextPage(const ProjectDocument& document, GenerationSettings& s) {
    // One chain from AllowedLength to RemoveExtraParagraph, then one from
    // DoNotApplyAutoCorrectionToHtmlTags to the end.
    ChainedReader read(document);
    for (const ProjectField<GenerationSettings>& field : TextPageFields()) {
        if (field.IsContainer())
            continue;
        if (field.startsChain) {
            // An incomplete beginning turns RemoveExtraParagraph off, as
            // older versions of the program did.
            if (!read.found())
                s.AutoCorrection.RemoveExtraParagraph = false;
            read.Restart();
        }
        read.Read(field, s);
    }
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
    append(kLinksPagePath);
    append(kGlobalLinksPath);
    for (const ProjectField<LinkGroupOptions>& field : GlobalLinkFields())
        append(field, global);

    for (size_t i = 0; i < groupOptions.size() && append.ok(); ++i) {
        const std::string groupPath = GroupPath(i);
        const std::string optionsPath = Join(groupPath, kGroupOptionsElement);
        const std::string listPath = Join(groupPath, kLinkListElement);
        append(kLinksPagePath, LastName(kLinksGroupPath));
        append(groupPath, kGroupOptionsElement);
        for (const ProjectField<LinkGroupOptions>& field : GroupLinkFields())
            append(field, groupOptions[i], optionsPath);
        append(groupPath, kLinkListElement);
        if (i < linkLines.size())
            for (const Text& line : linkLines[i])
                append(listPath, kLinkElement, line);
    }
    return append.ok();
}

bool ReadLinksPage(const ProjectDocument& document, std::vector<LinkGroupOptions>& groupOptions,
                   std::vector<std::vector<Text>>& linkLines) {
    groupOptions.clear();
    linkLines.clear();

    ChainedReader read(document);
    LinkGroupOptions global;
    for (const ProjectField<LinkGroupOptions>& field : GlobalLinkFields())
        read.Read(field, global);
    if (!read.found())
        return false;

    const int groups = document.CountElements(kLinksGroupPath);
    for (int i = 0; i < groups && read.found(); ++i) {
        const std::string groupPath = GroupPath(static_cast<size_t>(i));
        const std::string optionsPath = Join(groupPath, kGroupOptionsElement);
        LinkGroupOptions record = global;
        for (const ProjectField<LinkGroupOptions>& field : GroupLinkFields())
            read.Read(field, record, optionsPath);
        if (!read.found())
            break;

        // Link[0] ... Link[m-1], read while they are found; with several
        // LinkList elements in one group a missing index ends the reading
        // with failure, as it always has.
        const std::string linkPath = Join(Join(groupPath, kLinkListElement), kLinkElement);
        const int count = document.CountElements(linkPath);
        std::vector<Text> lines = document.ReadIndexedElementTexts(linkPath, count);
        if (lines.size() < static_cast<size_t>(count))
            read.MarkNotFound();
        groupOptions.push_back(record);
        linkLines.push_back(std::move(lines));
    }
    return read.found();
}
