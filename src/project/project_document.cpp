// The path-addressed XML document of project files, over pugixml.
//
// A path is evaluated step by step over node sets: the first step picks the
// top-level elements of that name, each further step the children of that
// name of every element picked so far (only the index-th of each parent when
// the step has an index). Because every step goes one level down, the sets
// stay in document order, and the first element of the last set is the
// "first match". Text content is gathered with an explicit walk, so a deeply
// nested hand-made file cannot exhaust the stack; pugixml itself parses and
// writes without recursion.

#include "project/project_document.h"

#include "platform/blank_chars.h"
#include "platform/cp1251.h"
#include "platform/file_errors.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

struct PathStep {
    std::string_view name;
    int index = -1; // -1: every child of that name
};

bool ParsePath(std::string_view path, std::vector<PathStep>& steps) {
    steps.clear();
    while (true) {
        const size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        PathStep parsed;
        const size_t bracket = step.find('[');
        if (bracket != std::string_view::npos) {
            if (step.back() != ']' || bracket + 2 >= step.size())
                return false;
            const std::string_view digits = step.substr(bracket + 1, step.size() - bracket - 2);
            int index = 0;
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (ec != std::errc() || end != digits.data() + digits.size() || index < 0)
                return false;
            parsed.index = index;
            step = step.substr(0, bracket);
        }
        if (step.empty())
            return false;
        parsed.name = step;
        steps.push_back(parsed);
        if (slash == std::string_view::npos)
            return true;
        path.remove_prefix(slash + 1);
    }
}

bool IsElementNamed(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

// The children of `parent` named `name`, in order.
std::vector<pugi::xml_node> NamedChildren(const pugi::xml_node& parent, std::string_view name) {
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (IsElementNamed(child, name))
            children.push_back(child);
    return children;
}

// All character data below `element`, in document order, trimmed at both
// ends (element text never carries meaningful edge white space, and
// hand-formatted files put line breaks around values).
Text TextContent(const pugi::xml_node& element) {
    std::string utf8;
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            utf8 += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != element && !node.next_sibling())
            node = node.parent();
        if (!node || node == element)
            break;
        node = node.next_sibling();
    }
    Text text = Utf8ToText(utf8);
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpaceTabOrLineBreak(text[begin]))
        ++begin;
    while (end > begin && IsSpaceTabOrLineBreak(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The encoding named in an XML declaration at the start of `bytes`, lower-cased;
// empty when there is none.
std::string DeclaredEncoding(std::string_view bytes) {
    if (!bytes.starts_with("<?xml"))
        return {};
    const size_t close = bytes.find("?>");
    const std::string_view decl = bytes.substr(0, close);
    const size_t key = decl.find("encoding");
    if (key == std::string_view::npos)
        return {};
    size_t pos = decl.find_first_of("\"'", key);
    if (pos == std::string_view::npos)
        return {};
    const char quote = decl[pos];
    const size_t end = decl.find(quote, pos + 1);
    if (end == std::string_view::npos)
        return {};
    std::string name(decl.substr(pos + 1, end - pos - 1));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// 1-based line of a byte offset.
int LineAt(std::string_view bytes, ptrdiff_t offset) {
    const size_t end = std::min(bytes.size(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
    return 1 + static_cast<int>(
                   std::count(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

class StringWriter final : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        m_bytes.append(static_cast<const char*>(data), size);
    }
    std::string m_bytes;
};

} // namespace

std::vector<pugi::xml_node> ProjectDocument::Select(std::string_view path) const {
    std::vector<PathStep> steps;
    if (!ParsePath(path, steps))
        return {};
    std::vector<pugi::xml_node> current{m_doc};
    std::vector<pugi::xml_node> next;
    for (const PathStep& step : steps) {
        next.clear();
        for (const pugi::xml_node& parent : current) {
            int k = 0;
            for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
                if (!IsElementNamed(child, step.name))
                    continue;
                if (step.index < 0) {
                    next.push_back(child);
                } else if (k++ == step.index) {
                    next.push_back(child);
                    break;
                }
            }
        }
        current.swap(next);
        if (current.empty())
            break;
    }
    return current;
}

bool ProjectDocument::AddRoot(std::string_view name, TextView text) {
    if (m_doc.document_element())
        return false;
    pugi::xml_node root = m_doc.append_child(std::string(name).c_str());
    if (!root)
        return false;
    return text.empty() || root.append_child(pugi::node_pcdata).set_value(TextToUtf8(text).c_str());
}

bool ProjectDocument::AppendElement(std::string_view parentPath, std::string_view name,
                                    TextView text) {
    const std::vector<pugi::xml_node> parents = Select(parentPath);
    if (parents.empty())
        return false;
    pugi::xml_node parent = parents.front();
    pugi::xml_node element = parent.append_child(std::string(name).c_str());
    if (!element)
        return false;
    return text.empty() ||
           element.append_child(pugi::node_pcdata).set_value(TextToUtf8(text).c_str());
}

bool ProjectDocument::ReadElementText(std::string_view path, Text& text) const {
    const std::vector<pugi::xml_node> found = Select(path);
    if (found.empty())
        return false;
    text = TextContent(found.front());
    return true;
}

int ProjectDocument::CountElements(std::string_view path) const {
    return static_cast<int>(Select(path).size());
}

std::vector<Text> ProjectDocument::ReadIndexedElementTexts(std::string_view path, int limit) const {
    std::vector<Text> texts;
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('[') != std::string_view::npos)
        return texts;

    // The children of that name under every parent the path reaches; the
    // k-th read finds the k-th child of the first parent that has one.
    std::vector<std::vector<pugi::xml_node>> lists;
    if (slash == std::string_view::npos) {
        lists.push_back(NamedChildren(m_doc, name));
    } else {
        for (const pugi::xml_node& parent : Select(path.substr(0, slash)))
            lists.push_back(NamedChildren(parent, name));
    }
    for (int k = 0; k < limit; ++k) {
        const auto index = static_cast<size_t>(k);
        const auto holder = std::find_if(lists.begin(), lists.end(),
                                         [index](const auto& list) { return list.size() > index; });
        if (holder == lists.end())
            break;
        texts.push_back(TextContent((*holder)[index]));
    }
    return texts;
}

bool ProjectDocument::Load(const std::string& filePath) {
    std::string bytes;
    const FileReadStatus read = ReadFileBytesLimited(filePath, bytes, kMaxDocumentBytes);
    if (!read.ok()) {
        m_doc.reset();
        m_malformed = false;
        m_lastError = u"Не удаётся прочитать файл «" + Utf8ToText(filePath) + u"»: " +
                      ReadFaultReason(read) + u".";
        return false;
    }
    return LoadFromBytes(bytes);
}

bool ProjectDocument::LoadFromBytes(std::string_view bytes) {
    m_lastError.clear();
    m_malformed = false;
    m_declaresUtf8 = false;
    const unsigned int options = pugi::parse_default;
    pugi::xml_parse_result result;
    std::string converted;
    std::string_view parsed = bytes;

    const bool utf8Bom = bytes.starts_with("\xEF\xBB\xBF");
    const bool wideForm =
        bytes.size() >= 2 && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
                              bytes[0] == '\0' || bytes[1] == '\0');
    if (wideForm) {
        // UTF-16 or UTF-32: pugixml recognises the form by its mark or its
        // first characters and converts it.
        result = m_doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    } else {
        if (utf8Bom)
            parsed.remove_prefix(3);
        const std::string declared = DeclaredEncoding(parsed);
        m_declaresUtf8 = declared == "utf-8" || declared == "utf8";
        const bool cp1251 = !utf8Bom && (declared == "windows-1251" || declared == "cp1251" ||
                                         !IsValidUtf8(parsed));
        if (cp1251) {
            converted = TextToUtf8(DecodeCp1251(parsed));
            parsed = converted;
        }
        result = m_doc.load_buffer(parsed.data(), parsed.size(), options, pugi::encoding_utf8);
    }
    if (!result) {
        m_doc.reset();
        m_malformed = true;
        m_declaresUtf8 = false;
        m_lastError = u"Ошибка в разметке XML, строка " +
                      AsciiToText(std::to_string(LineAt(parsed, result.offset))) + u".";
        return false;
    }
    return true;
}

std::string ProjectDocument::ToBytes() const {
    StringWriter writer;
    if (m_utf8Declaration)
        writer.m_bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    m_doc.save(writer, "  ",
               pugi::format_indent | pugi::format_no_declaration |
                   pugi::format_no_empty_element_tags,
               pugi::encoding_utf8);
    return std::move(writer.m_bytes);
}

bool ProjectDocument::Save(const std::string& filePath) const {
    m_lastError.clear();
    const WriteStatus written = WriteFileAtomically(filePath, ToBytes());
    if (written)
        return true;
    m_lastError = u"Не удаётся записать файл «" + Utf8ToText(filePath) + u"»: " +
                  FileErrorReason(written.error) + u".";
    return false;
}
