// Include lines. The check walks the include lines of a template and checks
// each named file by running the whole preprocessor on it (through the
// caller's callback); the expansion then splices file contents in, with an
// explicit stack of the files being expanded, so a chain of includes never
// deepens the call stack and a file met again inside itself ends the
// expansion instead of repeating for ever. Each file's include lines are
// found once, however often the file is spliced in.

#include "template/preprocessor_includes.h"

#include "platform/text_file.h"
#include "template/preprocessor_text.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

constexpr TextView kInclude = u"#include";

bool IsFault(const CheckResult& r) {
    return r.code != 0 || r.position >= 0;
}

// The quoted file name of an include line at `pos`: positions of the two
// quotes, or a fault (114) when they are missing.
struct QuotedName {
    int open = -1;
    int close = -1;
    CheckResult fault;
};

QuotedName FindQuotedName(TextView text, int pos) {
    QuotedName name;
    const int q = SkipBlanks(text, pos + static_cast<int>(kInclude.size()));
    if (q < 0) {
        name.fault = {pos, 114};
        return name;
    }
    if (text[static_cast<size_t>(q)] != u'"') {
        name.fault = {q, 114};
        return name;
    }
    const int lineEnd = LineEnd(text, q + 1);
    const size_t close = text.substr(0, static_cast<size_t>(lineEnd)).find(u'"', q + 1);
    if (close == TextView::npos) {
        name.fault = {q, 114};
        return name;
    }
    name.open = q;
    name.close = static_cast<int>(close);
    return name;
}

TextView NameBetween(TextView text, const QuotedName& name) {
    return text.substr(static_cast<size_t>(name.open) + 1,
                       static_cast<size_t>(name.close - name.open - 1));
}

} // namespace

std::string IncludeFolderOf(const std::string& filePath) {
    const size_t slash = filePath.rfind('/');
    return slash == std::string::npos ? std::string() : filePath.substr(0, slash + 1);
}

const IncludeFiles::File& IncludeFiles::Get(TextView name, const std::string& folder) {
    std::pair<std::string, Text> key(folder, name);
    if (const auto it = m_byName.find(key); it != m_byName.end())
        return *it->second;
    std::string path = PathFromText(name);
    Identity identity;
    struct stat info {};
    // A NUL would cut the name short for the file system: no such file.
    bool found = false;
    if (!path.empty() && path.find('\0') == std::string::npos) {
        if (!folder.empty() && path.front() != '/') {
            std::string beside = folder + path;
            if (::stat(beside.c_str(), &info) == 0) {
                path = std::move(beside);
                found = true;
            }
        }
        found = found || ::stat(path.c_str(), &info) == 0;
    }
    if (found) {
        identity.device = static_cast<uint64_t>(info.st_dev);
        identity.inode = static_cast<uint64_t>(info.st_ino);
    } else {
        identity.missingPath = path.empty() ? std::string(1, '\0') : path;
    }
    auto [it, added] = m_byIdentity.try_emplace(identity);
    if (added) {
        it->second = std::make_unique<File>();
        File& file = *it->second;
        file.id = static_cast<int>(m_byIdentity.size()) - 1;
        if (found) {
            file.folder = IncludeFolderOf(path);
            Read(path, file);
        }
    }
    m_byName.emplace(std::move(key), it->second.get());
    return *it->second;
}

void IncludeFiles::Read(const std::string& path, File& file) {
    // A file holds at least one character per four bytes, so a file over
    // this cap could never fit the limit.
    constexpr uint64_t kMaxBytes = uint64_t{4} * kMaxIncludedLength;
    Text text;
    const FileReadStatus status = ReadTextFileLimited(path, text, kMaxBytes);
    file.readable = status.ok();
    file.overLimit = status.fault == ReadFault::TooLarge;
    if (file.readable && m_includedLength + text.size() > kMaxIncludedLength) {
        file.readable = false;
        file.overLimit = true;
    }
    if (!file.readable)
        return;
    if (status.damage.any())
        m_damaged.push_back({path, status.damage});
    m_includedLength += text.size();
    // Read as the main template is: a file saved on Linux has LF breaks.
    file.contents = WithCrLfLineBreaks(text);
    file.expansion = CollapseLineBreaks(file.contents);
    file.expansion += u'\r';
}

std::vector<IncludeFiles::Splice> IncludeFiles::FindSplices(TextView text,
                                                            const std::string& folder) {
    std::vector<Splice> splices;
    for (int pos = Find(text, kInclude, 0); pos >= 0;) {
        Splice splice;
        splice.start = static_cast<size_t>(pos);
        splice.next = std::min(text.size(), static_cast<size_t>(LineEnd(text, pos)) + 1);
        const QuotedName name = FindQuotedName(text, pos);
        splice.quote = name.open;
        if (name.open >= 0)
            splice.file = &Get(NameBetween(text, name), folder);
        splices.push_back(splice);
        pos = Find(text, kInclude, static_cast<int>(splice.next));
    }
    return splices;
}

const std::vector<IncludeFiles::Splice>& IncludeFiles::SplicesOf(const File& file) {
    const auto found = m_splices.find(&file);
    if (found != m_splices.end())
        return found->second;
    return m_splices.emplace(&file, FindSplices(file.expansion, file.folder)).first->second;
}

bool IncludeFiles::IsBeingChecked(int id) const {
    return std::find(m_checking.begin(), m_checking.end(), id) != m_checking.end();
}

void IncludeFiles::EndCheck(int id, int faultCode) {
    if (!m_checking.empty() && m_checking.back() == id)
        m_checking.pop_back();
    m_checked.emplace(id, faultCode);
}

const int* IncludeFiles::CheckedFault(int id) const {
    const auto it = m_checked.find(id);
    return it == m_checked.end() ? nullptr : &it->second;
}

CheckResult CheckIncludes(TextView text, const std::string& folder, IncludeFiles& files,
                          const std::function<CheckResult(const IncludeFiles::File&)>& checkFile) {
    for (int pos = Find(text, kInclude, 0); pos >= 0;
         pos = Find(text, kInclude, pos + static_cast<int>(kInclude.size()))) {
        if (!IsAtLineStart(text, pos))
            return {pos, 113};
        const QuotedName name = FindQuotedName(text, pos);
        if (name.open < 0)
            return name.fault;
        const int after = SkipBlanks(text, name.close + 1);
        if (after >= 0)
            return {after, 109};

        const IncludeFiles::File& file = files.Get(NameBetween(text, name), folder);
        const CheckResult overLimit{name.open, kIncludeLimitCode};
        if (file.overLimit)
            return overLimit;
        if (!file.readable)
            return {name.open, 115};

        const CheckResult faultyFile{pos, 116};
        if (files.IsBeingChecked(file.id))
            return faultyFile; // the file includes itself
        if (const int* fault = files.CheckedFault(file.id)) {
            if (*fault == kIncludeLimitCode)
                return overLimit;
            if (*fault != 0)
                return faultyFile;
            continue;
        }
        if (files.CheckDepth() >= IncludeFiles::kMaxCheckDepth)
            return faultyFile;
        files.BeginCheck(file.id);
        const CheckResult inner = checkFile(file);
        // A file found faulty only because it leads back to a file being
        // checked is faulty on its own too: it lies on that cycle.
        const int fault = !IsFault(inner) ? 0 : inner.code == kIncludeLimitCode ? inner.code : 116;
        files.EndCheck(file.id, fault);
        if (fault == kIncludeLimitCode)
            return overLimit;
        if (fault != 0)
            return faultyFile;
    }
    return {};
}

CheckResult ExpandIncludes(Text& text, const std::string& folder, IncludeFiles& files) {
    const std::vector<IncludeFiles::Splice> templateSplices = files.FindSplices(text, folder);
    if (templateSplices.empty())
        return {};

    struct Frame {
        TextView text;
        const std::vector<IncludeFiles::Splice>* splices;
        size_t index = 0;  // the next splice
        size_t copied = 0; // text before this is in the output
        int id = -1;
    };
    std::vector<Frame> stack;
    stack.push_back({text, &templateSplices, 0, 0, -1});
    Text out;
    out.reserve(text.size());
    int templateQuote = -1; // the opening quote of the template's include line being expanded

    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.index == frame.splices->size()) {
            out.append(frame.text.substr(frame.copied));
            stack.pop_back();
            continue;
        }
        const IncludeFiles::Splice& splice = (*frame.splices)[frame.index++];
        out.append(frame.text.substr(frame.copied, splice.start - frame.copied));
        frame.copied = splice.next;
        if (stack.size() == 1)
            templateQuote = splice.quote >= 0 ? splice.quote : static_cast<int>(splice.start);

        const CheckResult unreadable{templateQuote, 115};
        const IncludeFiles::File* file = splice.file;
        if (file != nullptr && file->overLimit)
            return {templateQuote, kIncludeLimitCode};
        if (file == nullptr || !file->readable)
            return unreadable;
        for (const Frame& open : stack) {
            if (open.id == file->id)
                return unreadable;
        }
        if (out.size() + file->expansion.size() > kMaxIncludedLength)
            return {templateQuote, kIncludeLimitCode};
        stack.push_back({file->expansion, &files.SplicesOf(*file), 0, 0, file->id});
    }
    text = std::move(out);
    return {};
}
