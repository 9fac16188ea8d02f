#include "synonyms/encrypter.h"

#include "platform/case_mapping.h"
#include "platform/data_paths.h"
#include "platform/text_file.h"
#include "synonyms/dictionary_lines.h"

namespace {

// The key bytes, by [line index parity][byte position parity]. They lie in
// 0x80..0x9F, so that no lower-case letter, digit or punctuation of a
// Windows-1251 dictionary line turns into a line break, a blank or a zero.
constexpr unsigned char kScrambleKeys[2][2] = {{0x93, 0x86}, {0x9C, 0x81}};

void Scramble(std::string_view line, std::string& out, int lineIndex) {
    const auto& keys = kScrambleKeys[lineIndex & 1];
    out.resize(line.size());
    for (size_t i = 0; i < line.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(line[i]) ^ keys[i & 1]);
}

// A scrambled line survives the reader when it has no line break or zero
// byte, no blank at either end, and fits in one read.
bool ReadableScrambledLine(std::string_view line) {
    if (line.size() >= kLineBufferSize - 1 || line.find('\n') != std::string_view::npos ||
        line.find('\0') != std::string_view::npos)
        return false;
    return TrimDictionaryBlanks(line).size() == line.size();
}

} // namespace

int CEncrypterBase::ReadSourceLines(const std::string& path) {
    m_lines.clear();
    std::string bytes;
    if (!ReadDictionaryBytes(path, bytes))
        return -1;
    ForEachLinePiece(bytes, [this](std::string_view piece) {
        std::string line(TrimDictionaryBlanks(piece));
        if (line.empty())
            return;
        LowerCp1251InPlace(line);
        m_lines.push_back(std::move(line));
    });
    return static_cast<int>(m_lines.size());
}

bool CEncrypterBase::EncryptLine(std::string_view, std::string&, int) const {
    return false;
}

bool CEncrypterBase::DecryptLine(std::string_view, std::string&, int) const {
    return false;
}

bool CEasyEncrypter::EncryptLine(std::string_view line, std::string& out, int lineIndex) const {
    Scramble(line, out, lineIndex);
    return true;
}

bool CEasyEncrypter::DecryptLine(std::string_view line, std::string& out, int lineIndex) const {
    Scramble(line, out, lineIndex);
    return true;
}

int CEasyEncrypter::EncodeLines(std::string& out) const {
    out.clear();
    std::string scrambled;
    for (size_t n = 0; n < m_lines.size(); ++n) {
        EncryptLine(m_lines[n], scrambled, static_cast<int>(n));
        if (!ReadableScrambledLine(scrambled))
            return kUnreadableLine;
        out += scrambled;
        out += '\n';
    }
    return static_cast<int>(m_lines.size());
}

int CEasyEncrypter::EncodeFile(const std::string& folder) {
    if (ReadSourceLines(JoinPath(folder, kPlainDictionaryName)) < 0)
        return kCannotRead;
    std::string bytes;
    const int count = EncodeLines(bytes);
    if (count < 0)
        return count;
    if (!WriteFileAtomically(JoinPath(folder, kStandardDictionaryName), bytes))
        return kCannotWrite;
    return count;
}
