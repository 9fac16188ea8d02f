#pragma once
// MD5 digests (RFC 1321) written as 32 upper-case hexadecimal digits; they
// identify texts and shingles in the filters and recent synonym groups.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest Md5(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);
std::string DigestToHex(const Md5Digest& digest);
