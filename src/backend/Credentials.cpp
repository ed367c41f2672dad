/*
 * Wraps libsodium to make random hex strings, digests and password hashes. InitialiseCrypto
 * belongs before the other calls, since none of them starts the library itself.
 */
#include "backend/Credentials.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace backend {

void InitialiseCrypto() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

namespace {

std::string ToHex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a terminating NUL, so the buffer has one byte more than the
    // digits, dropped again below.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return ToHex(buffer.data(), buffer.size());
}

std::string DigestHex(std::string_view secret) {
    unsigned char digest[crypto_generichash_BYTES];
    // No key or salt goes in, so equal secrets give equal digests and can be matched by digest
    // alone.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    return ToHex(digest, sizeof digest);
}

std::optional<std::string> HashPassword(std::string_view password, const PasswordCost& cost) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), cost.opsLimit, cost.memLimitBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;  // out of memory
    }
    return std::string(hash);
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
    // The hash string carries its own salt and cost settings, so hashes made under an earlier
    // PasswordCost still verify.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace backend
