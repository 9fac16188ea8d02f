#pragma once
// Include lines: #include "file name" at a line start. The file's contents
// replace the line. A relative name is looked for beside the file whose line
// names it (the template's own file for the template), then in the current
// folder, where older projects keep their parts.

#include "platform/text.h"
#include "platform/text_file.h" // DamagedFile
#include "template/check_result.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The files named by the include lines of one preprocessor run. Each file is
// read once, however many names lead to it (a link, "./big.txt",
// ".//big.txt"): files are told apart by their device and inode, so every
// place that includes a file sees the same contents, and the outcome of
// checking it is remembered. The files read in one run may hold at most
// kMaxIncludedLength characters together; a file beyond that, like one
// larger than the reading cap, is not read and is reported as over the
// limit (code 122). It also tracks the chain of files being checked, to
// catch a file that includes itself.
class IncludeFiles {
public:
    struct File;

    // One include line of an expansion text: the line from "#include"
    // through its CR is replaced by the file.
    struct Splice {
        size_t start = 0;           // the "#include"
        size_t next = 0;            // just past the line's CR
        int quote = -1;             // the opening quote, -1 when there is none
        const File* file = nullptr; // nullptr when the quoted name is missing
    };

    struct File {
        bool readable = false;
        bool overLimit = false; // not read: too large, alone or with the files before it
        int id = -1;            // equal for every name of the same file
        std::string folder;     // where its own include names are looked for first
        Text contents;          // as read, lone LF made CR LF
        Text expansion;         // contents with CR line breaks and one CR appended
    };

    // The file with this name, named in a text that lives in `folder` (see
    // IncludeFolderOf; empty for none): a relative name is looked for there
    // first, then in the current folder. A file reached under several names
    // looks for its own includes where the first of them led. A file that is
    // not a regular file counts as unreadable (a device or a pipe would
    // never end).
    const File& Get(TextView name, const std::string& folder = {});

    // The include lines of `text`, a text that lives in `folder`, each with
    // its file.
    std::vector<Splice> FindSplices(TextView text, const std::string& folder);
    // The include lines of a file's expansion, found once.
    const std::vector<Splice>& SplicesOf(const File& file);

    // How many included files may be checked inside one another.
    static constexpr size_t kMaxCheckDepth = 64;

    // The chain of files whose check is running, innermost last.
    bool IsBeingChecked(int id) const;
    size_t CheckDepth() const { return m_checking.size(); }
    void BeginCheck(int id) { m_checking.push_back(id); }
    void EndCheck(int id, int faultCode);

    // The remembered outcome of an earlier check: nullptr when the file was
    // not checked yet, else the fault code (0 for none).
    const int* CheckedFault(int id) const;

    // The files read so far whose bytes were damaged, in reading order.
    const std::vector<DamagedFile>& DamagedFiles() const { return m_damaged; }

private:
    // Reads a newly met file within the size limit.
    void Read(const std::string& path, File& file);

    struct Identity {
        uint64_t device = 0;
        uint64_t inode = 0;
        std::string missingPath; // for a name that leads to no file
        auto operator<=>(const Identity&) const = default;
    };

    // By the folder of the naming text and the name as written.
    std::map<std::pair<std::string, Text>, const File*> m_byName;
    std::map<Identity, std::unique_ptr<File>> m_byIdentity; // the files themselves
    std::map<const File*, std::vector<Splice>> m_splices;   // of each expanded file
    std::map<int, int> m_checked;                           // id -> fault code
    std::vector<int> m_checking;                            // ids being checked now
    size_t m_includedLength = 0;                            // characters read so far
    std::vector<DamagedFile> m_damaged;
};

// Code of the fault "the included files are too large"; its message states
// kMaxIncludedLength.
constexpr int kIncludeLimitCode = 122;

// The folder part of a file's path, with its final "/", where that file's
// relative include names are looked for first; empty for a name without a
// folder (the current folder then).
std::string IncludeFolderOf(const std::string& filePath);

// Validates every include line of `text` (a template with CR line breaks and
// its comments blanked, living in `folder`): it must stand at a line start
// (113), name its file in double quotes (114) with nothing but blanks after
// the closing quote on its line (109), the file must be readable (115, at the
// opening quote) and within the size limit (122, at the opening quote), and
// `checkFile` must find no fault in the file (116, at the "#include"; a
// size-limit fault inside it stays 122, at the opening quote). A file that
// includes itself, directly or through other files, is code 116 too.
CheckResult CheckIncludes(TextView text, const std::string& folder, IncludeFiles& files,
                          const std::function<CheckResult(const IncludeFiles::File&)>& checkFile);

// Replaces every include line, from "#include" through its CR, by the file's
// contents, and the include lines of those contents in turn. A file that
// cannot be read, or that would include itself again (only possible through
// lines the checks do not see, such as lines inside an included file's
// comments), is code 115 at the opening quote of the template's include line
// that led there. A result longer than kMaxIncludedLength is code 122 at
// that quote.
CheckResult ExpandIncludes(Text& text, const std::string& folder, IncludeFiles& files);
