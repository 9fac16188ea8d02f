/*
 * Hashes bytes in one OpenSSL EVP call and spells the raw digest as hexadecimal text.
 */
#include "platform/md5.h"

#include <openssl/evp.h>

Md5Digest Md5(std::string_view bytes) {
    Md5Digest digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
    return digest;
}

std::string DigestToHex(const Md5Digest& digest) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(32, '0');
    for (size_t i = 0; i < digest.size(); ++i) {
        // High nibble first, so 0x3A gives '3' then 'A'; byte 15 fills the last places, 30 and 31.
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0xF];
    }
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    return DigestToHex(Md5(bytes));
}
