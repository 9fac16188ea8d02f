#pragma once
// An element-only XML document addressed by simple paths, the storage form
// of project files and the defaults file.
//
// A path names elements from the root, separated by "/", for example
// "ZORProject/TextPage/TextOptions". A step may carry a 0-based index in
// square brackets: "LinksGroup[1]" is the second `LinksGroup` child of its
// parent. A path selects every element it can reach (the union over all
// parents, in document order); lookups take the first of them.
//
// Values are element text; there are no attributes. Files are written as
// UTF-8, without an XML declaration unless one is asked for, and each save
// replaces the file atomically. Reading accepts UTF-8 (with or without a byte-order mark),
// UTF-16 with a mark, and Windows-1251 for hand-edited files that are not
// valid UTF-8 or that declare that encoding. External entities and document
// types are never resolved.
//
// Nothing here throws; every operation reports success as a value. One
// document belongs to one operation on one thread.

#include "platform/text.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

class ProjectDocument {
public:
    ProjectDocument() = default;
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    // Creates the root element. Fails when the document already has one.
    bool AddRoot(std::string_view name, TextView text);

    // Appends an element with `text` as the last child of the first element
    // at `parentPath`. Fails when there is no such element.
    bool AppendElement(std::string_view parentPath, std::string_view name, TextView text);

    // The text content of the first element at `path` (all text below it,
    // white space at both ends removed). False when there is none.
    bool ReadElementText(std::string_view path, Text& text) const;

    // The number of elements at `path`.
    int CountElements(std::string_view path) const;

    // What ReadElementText(path + "[k]") gives for k = 0, 1, ... up to
    // `limit` reads, stopping at the first k that finds nothing. The last
    // step of `path` must carry no index. Reads a long list in one pass.
    std::vector<Text> ReadIndexedElementTexts(std::string_view path, int limit) const;

    // The largest document file Load reads. A parsed document takes many
    // times its file's size in memory, so a larger file is refused with a
    // message saying so rather than exhausting memory.
    static constexpr uint64_t kMaxDocumentBytes = uint64_t{32} << 20;

    // Parses a file or a buffer, replacing the document. Fails on any file
    // or parse error, and on a file larger than kMaxDocumentBytes;
    // LastError() then says why.
    bool Load(const std::string& filePath);
    bool LoadFromBytes(std::string_view bytes);

    // Whether the written file starts with the declaration
    // <?xml version="1.0" encoding="UTF-8"?> (off by default).
    void SetUtf8Declaration(bool on) { m_utf8Declaration = on; }
    // Whether the last successful Load or LoadFromBytes read a declaration
    // naming UTF-8.
    bool DeclaresUtf8() const { return m_declaresUtf8; }

    // Writes the document, replacing the file atomically.
    bool Save(const std::string& filePath) const;
    std::string ToBytes() const;

    // A Russian description of the last failed Load or Save, for messages
    // that want more than a yes or no.
    const Text& LastError() const { return m_lastError; }
    // Whether the last failed Load read the file but could not parse it.
    bool LastLoadWasMalformed() const { return m_malformed; }

private:
    std::vector<pugi::xml_node> Select(std::string_view path) const;

    pugi::xml_document m_doc;
    mutable Text m_lastError;
    bool m_malformed = false;
    bool m_utf8Declaration = false;
    bool m_declaresUtf8 = false;
};
