#pragma once
// The option elements of a project file, each element name spelled once:
// where the element sits, and how its value is written from a settings
// record and read back into one. The pages write the elements in the order
// listed here and read them in the same order.

#include "links/link_group_options.h"
#include "platform/text.h"
#include "records/generation_settings.h"

#include <span>
#include <string_view>

// One element of a project file: a value of `Record`, or a container (no
// write and read) that holds the elements listed after it.
template <typename Record> struct ProjectField {
    std::string_view parent; // path of the element that holds this one
    std::string_view name;
    Text (*write)(const Record&) = nullptr;
    void (*read)(Record&, TextView) = nullptr;
    // Reading starts a new chain here: the element is looked up even when
    // one before it was missing (see ReadTextPage).
    bool startsChain = false;

    bool IsContainer() const { return write == nullptr; }
};

// The root element of project and defaults files, and the root's first
// child in project files: the name of the template file.
inline constexpr std::string_view kProjectRoot = "ZORProject";
inline constexpr std::string_view kTemplateFileNameElement = "TextForGenerationFileName";

// The text page from TextPage down, in file order: text options, the nine
// autocorrection switches, general options, similarity options.
std::span<const ProjectField<GenerationSettings>> TextPageFields();

// The containers of the links page: LinksPage, LinksGlobalOptions and the
// repeated LinksGroup with its two children GroupLinksOption and LinkList,
// whose elements are Link.
inline constexpr std::string_view kLinksPagePath = "ZORProject/LinksPage";
inline constexpr std::string_view kGlobalLinksPath = "ZORProject/LinksPage/LinksGlobalOptions";
inline constexpr std::string_view kLinksGroupPath = "ZORProject/LinksPage/LinksGroup";
inline constexpr std::string_view kGroupOptionsElement = "GroupLinksOption";
inline constexpr std::string_view kLinkListElement = "LinkList";
inline constexpr std::string_view kLinkElement = "Link";

// The five options the link groups share, below LinksGlobalOptions.
std::span<const ProjectField<LinkGroupOptions>> GlobalLinkFields();

// The three options of one group; their parent is relative to the group's
// LinksGroup element (it is GroupLinksOption).
std::span<const ProjectField<LinkGroupOptions>> GroupLinkFields();
