// The user-facing template check, preprocessor and includes included. The
// included files live in a folder made once; the dictionary names them.

#include "fuzz_input.h"
#include "template/check_template.h"

#include <filesystem>
#include <fstream>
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
    const std::pair<const char*, const char*> files[] = {
        {"a.txt", "{один|два}"},
        {"b.txt", "#include \"a.txt\"\r\n[<, >x|y]"},
        {"self.txt", "#include \"self.txt\""},
        {"bad.txt", "{a|b"},
        {"vars.txt", "#set %v% = {p|q}\r\n#const = {1|2}\r\n"},
    };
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
