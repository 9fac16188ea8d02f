// Saving and opening projects, and the modified mark.
//
// Save writes the project document first and the template text second, each
// through a temporary file renamed over the old one. Open reads everything
// into a working copy before anything of the current project changes.
//
// A project whose texts Windows-1251 can hold is written as it always was: a
// document without a declaration and a Windows-1251 template. Any other
// project is written in UTF-8 throughout, and its document declares so,
// which also tells the reader to take the template as UTF-8.

#include "project/project.h"

#include "platform/cp1251.h"
#include "platform/file_errors.h"
#include "platform/text_file.h"
#include "project/project_data_table.h"
#include "project/project_document.h"
#include "project/project_fields.h"
#include "project/project_pages.h"
#include "project/project_paths.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ProjectResult Fail(ProjectFault fault, Text detail) {
    return {fault, std::move(detail)};
}

Text Quoted(std::string_view path) {
    return u"«" + Utf8ToText(path) + u"»";
}

// The template file name stored in a project, reduced to a plain file name:
// a project file must not make the program read a file elsewhere.
bool PlainTemplateName(const Text& stored, std::string& name) {
    const size_t separator = stored.find_last_of(u"/\\");
    const Text plain = separator == Text::npos ? stored : stored.substr(separator + 1);
    if (plain.empty() || plain == u"." || plain == u"..")
        return false;
    name = PathFromText(plain);
    return true;
}

// Link line lists compare as if missing lists were empty: a fresh project
// has none, the links page always gives two, and both save alike.
bool SameLinkLines(const std::vector<std::vector<Text>>& a,
                   const std::vector<std::vector<Text>>& b) {
    static const std::vector<Text> kNone;
    const size_t count = std::max(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& left = i < a.size() ? a[i] : kNone;
        const auto& right = i < b.size() ? b[i] : kNone;
        if (left != right)
            return false;
    }
    return true;
}

bool SameSettings(const GenerationSettings& a, const GenerationSettings& b) {
    if (a == b)
        return true;
    if (!SameLinkLines(a.LinkLines, b.LinkLines))
        return false;
    GenerationSettings equalised = a;
    equalised.LinkLines = b.LinkLines;
    return equalised == b;
}

// Whether a text comes back unchanged from a Windows-1251 file: every
// character has a byte, and the bytes are not taken for UTF-8 on reading.
bool Cp1251KeepsText(TextView text) {
    return FitsCp1251(text) && DecodeTextFileBytes(EncodeCp1251(text)) == text;
}

bool NeedsUtf8(const ProjectState& state) {
    if (!Cp1251KeepsText(state.TemplateText))
        return true;
    for (const auto& lines : state.Settings.LinkLines)
        for (const Text& line : lines)
            if (!FitsCp1251(line))
                return true;
    return false;
}

// Reads the template file. A project that declares UTF-8 has a UTF-8
// template, even where its bytes could pass for Windows-1251; a template
// that is not valid UTF-8 (edited since in another encoding) is read as any
// text file is.
FileReadStatus ReadTemplateFile(const std::string& path, bool declaredUtf8, Text& text) {
    std::string bytes;
    FileReadStatus read = ReadFileBytesLimited(path, bytes);
    if (!read.ok())
        return read;
    std::string_view view = bytes;
    view = view.substr(0, view.find('\0'));
    if (declaredUtf8 && !view.starts_with("\xEF\xBB\xBF") && IsValidUtf8(view))
        text = Utf8ToText(view);
    else
        text = DecodeTextFileBytes(bytes, &read.damage);
    return read;
}

// Takes the group's and others' permissions off a file, when it has any.
void KeepToOwner(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(path.c_str(), status.st_mode & ~(S_IRWXG | S_IRWXO) & 07777);
}

// Makes the file owner-only before a secret goes into it, so that the
// atomic writer, which gives the new file the old one's mode, never has it
// readable by others: a missing file is created empty with mode 0600
// (true: the caller removes it if the save then fails).
bool PrepareOwnerOnly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    KeepToOwner(path);
    return false;
}

} // namespace

CProject::CProject() {
    ResetProject();
}

ProjectResult CProject::SaveProject(const std::string& requestedPath) {
    std::string path = requestedPath;
    if (FileNamePart(path).find('.') == std::string::npos)
        path += ".zor";
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return Fail(ProjectFault::NoFolder, u"В пути " + Quoted(path) + u" не указана папка.");
    const std::string stem = path.substr(0, path.rfind('.'));
    const std::string baseName = stem.substr(slash + 1);
    const std::string templatePath = stem + ".txt";
    if (templatePath == path)
        return Fail(ProjectFault::TemplateWouldReplaceProject,
                    u"Текст шаблона записывается в файл " + Quoted(templatePath) +
                        u", поэтому файл проекта не может иметь расширение .txt.");

    const bool utf8 = NeedsUtf8(m_state);
    ProjectDocument document;
    document.SetUtf8Declaration(utf8);
    const bool built =
        document.AddRoot(kProjectRoot, {}) &&
        document.AppendElement(kProjectRoot, kTemplateFileNameElement,
                               Utf8ToText(baseName + ".txt")) &&
        WriteTextPage(document, m_state.Settings) &&
        WriteLinksPage(document, m_state.Settings.LinkLines, m_state.Settings.LinkGroups) &&
        WriteDataTable(document, m_state.DataTable, path);
    if (!built)
        return Fail(ProjectFault::CannotBuildDocument, u"Списков ссылок больше, чем групп ссылок.");
    // The secret of a data table's keyed rows lets anyone who reads it
    // foresee their texts: a project that holds one is for its owner only
    // (later saves keep the file's permissions).
    const bool createdEmpty = !m_state.DataTable.Secret.empty() && PrepareOwnerOnly(path);
    if (!document.Save(path)) {
        if (createdEmpty)
            ::unlink(path.c_str());
        return Fail(ProjectFault::CannotWriteProject, document.LastError());
    }
    if (const WriteStatus written = WriteTextFile(templatePath, m_state.TemplateText, true,
                                                  utf8 ? TextEncoding::Utf8 : TextEncoding::Cp1251);
        !written)
        return Fail(ProjectFault::CannotWriteTemplate, u"Не удаётся записать файл " +
                                                           Quoted(templatePath) + u": " +
                                                           FileErrorReason(written.error) + u".");

    m_state.Path = path;
    RememberSavedState();
    return {};
}

ProjectResult CProject::LoadProject(const std::string& path) {
    GenerationSettings settings;
    settings.LinkGroups.clear();
    settings.LinkLines.clear();

    ProjectDocument document;
    if (!document.Load(path))
        return Fail(document.LastLoadWasMalformed() ? ProjectFault::MalformedProject
                                                    : ProjectFault::CannotReadProject,
                    document.LastError());
    Text storedName;
    if (!document.ReadElementText(
            std::string(kProjectRoot) + "/" + std::string(kTemplateFileNameElement), storedName))
        return Fail(ProjectFault::MissingElement,
                    u"В файле проекта нет имени файла шаблона (TextForGenerationFileName).");
    if (!ReadTextPage(document, settings))
        return Fail(ProjectFault::MissingElement,
                    u"В файле проекта не хватает настроек текста или общих настроек.");
    if (!ReadLinksPage(document, settings.LinkGroups, settings.LinkLines))
        return Fail(ProjectFault::MissingElement,
                    u"В файле проекта не хватает настроек или списков ссылок.");

    std::string templateName;
    if (!PlainTemplateName(storedName, templateName))
        return Fail(ProjectFault::BadTemplateName,
                    u"Недопустимое имя файла шаблона: «" + storedName + u"».");
    const size_t slash = path.rfind('/');
    const std::string templatePath =
        slash == std::string::npos ? templateName : path.substr(0, slash + 1) + templateName;
    Text templateText;
    const FileReadStatus read =
        ReadTemplateFile(templatePath, document.DeclaresUtf8(), templateText);
    if (!read.ok())
        return Fail(ProjectFault::CannotReadTemplate, u"Не удаётся прочитать файл шаблона " +
                                                          Quoted(templatePath) + u": " +
                                                          ReadFaultReason(read) + u".");
    m_damagedTemplate.reset();
    if (read.damage.any())
        m_damagedTemplate = DamagedFile{templatePath, read.damage};

    ProjectDataTable dataTable;
    ReadDataTable(document, path, dataTable);

    m_state.Settings = std::move(settings);
    m_state.TemplateText = std::move(templateText);
    m_state.DataTable = std::move(dataTable);
    m_state.Path = path;
    RememberSavedState();
    return {};
}

bool CProject::IsProjectModified() {
    if (m_modified)
        return true;
    if (m_state.TemplateText != m_saved.TemplateText ||
        !SameSettings(m_state.Settings, m_saved.Settings) || m_state.DataTable != m_saved.DataTable)
        m_modified = true;
    return m_modified;
}

void CProject::RememberSavedState() {
    m_saved.TemplateText = m_state.TemplateText;
    m_saved.Settings = m_state.Settings;
    m_saved.DataTable = m_state.DataTable;
    m_modified = false;
}

Text CProject::WindowTitle(TextView applicationTitle) const {
    return ProjectWindowTitle(m_state.Path, applicationTitle);
}

std::string CProject::TemplateFolder() const {
    if (IsUntitled())
        return {};
    const size_t slash = m_state.Path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : m_state.Path.substr(0, slash);
}
