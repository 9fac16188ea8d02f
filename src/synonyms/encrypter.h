#pragma once
// The scrambling of the standard dictionary "base.dat": every byte of a line
// is combined by exclusive-or with one of four fixed key bytes, chosen by the
// parity of the byte's position in the line and of the line's index.

#include <string>
#include <string_view>
#include <vector>

class CEncrypterBase {
public:
    virtual ~CEncrypterBase() = default;

    // Turns the plain dictionary "synonims.txt" of `folder` into "base.dat"
    // in the same folder. Returns the number of lines written, or a
    // negative fault (see CEasyEncrypter).
    virtual int EncodeFile(const std::string& folder) = 0;

    // Reads a plain dictionary: every line trimmed of " \t\r\n" and
    // lower-cased, empty lines dropped. Returns the number of lines kept,
    // -1 when the file cannot be read.
    virtual int ReadSourceLines(const std::string& path);

    virtual bool EncryptLine(std::string_view line, std::string& out, int lineIndex) const;
    virtual bool DecryptLine(std::string_view line, std::string& out, int lineIndex) const;

protected:
    std::vector<std::string> m_lines;
};

class CEasyEncrypter : public CEncrypterBase {
public:
    static constexpr int kCannotRead = -1;
    static constexpr int kCannotWrite = -2;
    // A scrambled line would hold a byte that the reader trims or splits at,
    // or would be longer than one read of the reader.
    static constexpr int kUnreadableLine = -3;

    int EncodeFile(const std::string& folder) override;
    bool EncryptLine(std::string_view line, std::string& out, int lineIndex) const override;
    bool DecryptLine(std::string_view line, std::string& out, int lineIndex) const override;

    // Scrambles the kept source lines into base.dat bytes (one "\n" after
    // each line); kUnreadableLine when a line cannot be stored.
    int EncodeLines(std::string& out) const;
};

// The names of the two files of the standard dictionary's preparation.
inline constexpr const char* kPlainDictionaryName = "synonims.txt";
inline constexpr const char* kStandardDictionaryName = "base.dat";
