/*
 * Saves a project's attached table as child elements of one element and restores it, converting
 * the table's path between the form the program uses and one relative to the project file. Writing
 * passes the path through StoredDataTablePath and reading passes it through ResolvedDataTablePath,
 * so a project moved together with its table still finds it. The root element has to exist before
 * WriteDataTable runs, because the new element is appended under it.
 */
#include "project/project_data_table.h"

#include "project/project_document.h"
#include "project/project_fields.h"
#include "project/project_values.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDataTablePath = "ZORProject/DataTable";
constexpr std::string_view kFileNameElement = "FileName";
constexpr std::string_view kKeyColumnElement = "KeyColumn";
constexpr std::string_view kTextsPerRowElement = "TextsPerRow";
constexpr std::string_view kSecretElement = "Secret";

std::string Child(std::string_view name) {
    return std::string(kDataTablePath) + "/" + std::string(name);
}

// The folder of the project file, absolute ("." for a bare file name).
fs::path ProjectFolder(const std::string& projectPath) {
    std::error_code error;
    const fs::path folder = fs::path(projectPath).parent_path();
    const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : folder, error);
    return (error ? folder : absolute).lexically_normal();
}

} // namespace

std::string StoredDataTablePath(const std::string& tablePath, const std::string& projectPath) {
    std::error_code error;
    const fs::path table = fs::absolute(tablePath, error).lexically_normal();
    if (error)
        return tablePath;
    // lexically_relative compares names alone: table /a/data/t.csv with project /a/p/x gives
    // ../data/t.csv. The result is empty when the roots differ, as with two Windows drives, and
    // then the absolute path is stored.
    const fs::path relative = table.lexically_relative(ProjectFolder(projectPath));
    return relative.empty() ? table.generic_string() : relative.generic_string();
}

std::string ResolvedDataTablePath(const std::string& stored, const std::string& projectPath) {
    const fs::path path(stored);
    if (path.is_absolute())
        return path.lexically_normal().string();
    const fs::path folder = fs::path(projectPath).parent_path();
    return (folder / path).lexically_normal().string();
}

bool WriteDataTable(ProjectDocument& document, const ProjectDataTable& table,
                    const std::string& projectPath) {
    if (!table.Attached() && table.Secret.empty())
        return true;
    // kProjectRoot has to equal the part of kDataTablePath before the slash; otherwise the element
    // lands elsewhere and the appends below find no parent.
    const std::string_view parent = kProjectRoot;
    const std::string_view name = kDataTablePath.substr(kDataTablePath.rfind('/') + 1);
    const Text stored =
        table.Attached() ? Utf8ToText(StoredDataTablePath(table.Path, projectPath)) : Text();
    return document.AppendElement(parent, name, {}) &&
           document.AppendElement(kDataTablePath, kFileNameElement, stored) &&
           document.AppendElement(kDataTablePath, kKeyColumnElement, table.KeyColumn) &&
           document.AppendElement(kDataTablePath, kTextsPerRowElement,
                                  Utf8ToText(std::to_string(table.TextsPerRow))) &&
           document.AppendElement(kDataTablePath, kSecretElement, Utf8ToText(table.Secret));
}

void ReadDataTable(const ProjectDocument& document, const std::string& projectPath,
                   ProjectDataTable& table) {
    table = {};
    Text text;
    // FileName is empty when only a secret was saved. Resolving an empty name would yield the
    // project folder itself, so Path keeps its reset value instead.
    if (document.ReadElementText(Child(kFileNameElement), text) && !text.empty())
        table.Path = ResolvedDataTablePath(TextToUtf8(text), projectPath);
    if (document.ReadElementText(Child(kKeyColumnElement), text))
        table.KeyColumn = text;
    if (document.ReadElementText(Child(kTextsPerRowElement), text)) {
        const int count = ReadLeadingInteger(text);
        // A count outside the range falls back to 1 and is not clamped: kMaxTextsPerRow + 1 also
        // gives 1.
        table.TextsPerRow = count >= 1 && count <= kMaxTextsPerRow ? count : 1;
    }
    if (document.ReadElementText(Child(kSecretElement), text))
        table.Secret = TextToUtf8(text);
}
