// Build tool: makes the standard dictionary "base.dat" from the thesaurus of
// the mythes-ru package.
//   make_standard_dictionary THESAURUS PREPARATION_FOLDER OUTPUT
// The plain dictionary "synonims.txt" is written into the preparation
// folder, scrambled there into "base.dat", and copied to OUTPUT.

#include "platform/data_paths.h"
#include "platform/text_file.h"
#include "synonyms/encrypter.h"
#include "synonyms/thesaurus_import.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s THESAURUS PREPARATION_FOLDER OUTPUT\n", argv[0]);
        return 2;
    }
    const std::string thesaurusPath = argv[1];
    const std::string folder = argv[2];
    const std::string output = argv[3];

    std::string thesaurus;
    if (ReadFileBytes(thesaurusPath, thesaurus) != kReadOk) {
        std::fprintf(stderr, "cannot read %s\n", thesaurusPath.c_str());
        return 1;
    }
    const ThesaurusImport imported = ImportThesaurus(thesaurus);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!WriteFileAtomically(JoinPath(folder, kPlainDictionaryName), imported.plainDictionary)) {
        std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
        return 1;
    }
    CEasyEncrypter encrypter;
    const int lines = encrypter.EncodeFile(folder);
    if (lines < 0) {
        std::fprintf(stderr, "cannot make %s (fault %d)\n", kStandardDictionaryName, lines);
        return 1;
    }
    std::string scrambled;
    if (ReadFileBytes(JoinPath(folder, kStandardDictionaryName), scrambled) != kReadOk ||
        !WriteFileAtomically(output, scrambled)) {
        std::fprintf(stderr, "cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s: %d keys, %d synonyms (%d words dropped)\n", output.c_str(), imported.keys,
                imported.synonyms, imported.droppedSynonyms);
    return 0;
}
