// The user-facing template check, preprocessor and includes included. The
// included files live in a folder made once (with LF, CR LF and CR line
// breaks, UTF-16 and damaged UTF-8, and a subfolder whose file includes its
// neighbour); the dictionary names them.

#include "fuzz_input.h"
#include "template/check_template.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

char g_folder[] = "/tmp/verbosa-fuzz-XXXXXX";

void MakeIncludeFolder() {
    if (::mkdtemp(g_folder) == nullptr || ::chdir(g_folder) != 0)
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    });
    using namespace std::string_literals;
    const std::pair<const char*, std::string> files[] = {
        {"a.txt", "{один|два}"},
        {"b.txt", "#include \"a.txt\"\r\n[<, >x|y]"},
        {"self.txt", "#include \"self.txt\""},
        {"bad.txt", "{a|b"},
        {"vars.txt", "#set %v% = {p|q}\r\n#const = {1|2}\r\n"},
        // Saved on Linux: LF line breaks, directives and a nested include.
        {"lf.txt", "#include \"vars.txt\"\n#set %w% = {r|s}\n#const = {3|4}\n"},
        // A relative name found beside the including file, not here.
        {"sub/outer.txt", "#include \"inner.txt\"\n[<; >m|n]\n"},
        {"sub/inner.txt", "#set %i% = {in|side}\r"},
        // UTF-16 with its mark ("#set %u% = {ю|я}" CR LF), and damaged UTF-8.
        {"utf16.txt",
         "\xFF\xFE#\0s\0e\0t\0 \0%\0u\0%\0 \0=\0 \0{\0\x4E\x04|\0\x4F\x04}\0\r\0\n\0"s},
        {"damaged.txt", "{при\xFFвет|мир}"},
    };
    std::filesystem::create_directory("sub");
    for (const auto& [name, contents] : files)
        std::ofstream(name, std::ios::binary) << contents;
    std::filesystem::create_symlink("a.txt", "link.txt");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeIncludeFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Text text = DecodeTextFileBytes(fuzz::Bytes(data, size));
    for (const auto answer : {UndefinedVariableAnswer::Yes, UndefinedVariableAnswer::No}) {
        const TemplateCheck check = CheckTemplate(text, answer);
        fuzz::Require(check.status != TemplateCheckStatus::Question);
        fuzz::Require(check.Passed() || check.processedText.empty());
        if (check.HasSelection())
            fuzz::Require(check.selectionStart <= check.selectionEnd);
    }
    return 0;
}
