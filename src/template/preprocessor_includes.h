#pragma once
// Include lines: #include "file name" at a line start. The file's contents
// replace the line.

#include "platform/text.h"
#include "template/check_result.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The files named by the include lines of one preprocessor run. Each file is
// read once, so every place that includes it sees the same contents, and the
// outcome of checking it is remembered. It also tracks the chain of files
// being checked, to catch a file that includes itself.
class IncludeFiles {
public:
    struct File;

    // One include line of an expansion text: the line from "#include"
    // through its CR is replaced by the file.
    struct Splice {
        size_t start = 0;           // the "#include"
        size_t next = 0;            // just past the line's CR
        int quote = -1;             // the opening quote, -1 when there is none
        const File* file = nullptr; // nullptr when the name is missing or unreadable
    };

    struct File {
        bool readable = false;
        int id = -1;    // equal for every name of the same file
        Text contents;  // as read
        Text expansion; // contents with CR line breaks and one CR appended
    };

    // The file with this name; relative names resolve against the current
    // directory. A file that is not a regular file, or is larger than
    // kMaxIncludeBytes, counts as unreadable (a device or a pipe would never
    // end).
    const File& Get(TextView name);

    // The include lines of `text`, each with its file.
    std::vector<Splice> FindSplices(TextView text);
    // The include lines of a file's expansion, found once.
    const std::vector<Splice>& SplicesOf(const File& file);

    static constexpr uintmax_t kMaxIncludeBytes = uintmax_t{64} << 20;
    // How many included files may be checked inside one another.
    static constexpr size_t kMaxCheckDepth = 64;

    // The chain of files whose check is running, innermost last.
    bool IsBeingChecked(int id) const;
    size_t CheckDepth() const { return m_checking.size(); }
    void BeginCheck(int id) { m_checking.push_back(id); }
    void EndCheck(int id, bool faulty);

    // The remembered outcome of an earlier check: nullptr when the file was
    // not checked yet, else whether it had faults.
    const bool* CheckedFaulty(int id) const;

private:
    std::map<Text, std::unique_ptr<File>, std::less<>> m_files; // by name as written
    std::map<std::string, int> m_ids;                           // canonical path -> id
    std::map<const File*, std::vector<Splice>> m_splices;       // of each expanded file
    std::map<int, bool> m_checked;                              // id -> has faults
    std::vector<int> m_checking;                                // ids being checked now
};

// Validates every include line of `text` (a template with CR line breaks and
// its comments blanked): it must stand at a line start (113), name its file
// in double quotes (114) with nothing but blanks after the closing quote on
// its line (109), the file must be readable (115, at the opening quote), and
// `checkContents` must find no fault in it (116, at the "#include"). A file
// that includes itself, directly or through other files, is code 116 too.
CheckResult CheckIncludes(TextView text, IncludeFiles& files,
                          const std::function<CheckResult(TextView)>& checkContents);

// Replaces every include line, from "#include" through its CR, by the file's
// contents, and the include lines of those contents in turn. A file that
// cannot be read, or that would include itself again (only possible through
// lines the checks do not see, such as lines inside an included file's
// comments), is code 115 at the opening quote of the template's include line
// that led there. A result longer than kMaxProcessedLength is code 117 at 0.
CheckResult ExpandIncludes(Text& text, IncludeFiles& files);
