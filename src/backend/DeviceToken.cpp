/*
 * Signs and checks device tokens with Ed25519. Signing derives the key pair from the seed, then
 * signs the prefix, public key and claims as one text. Verifying splits the token at its dots,
 * checks the signature with the key found in the token, and only then reads the claims. A good
 * result therefore proves that the holder of that key signed it; whose key it is remains for the
 * caller to decide.
 */
#include "backend/DeviceToken.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <vector>

namespace backend {

namespace {

constexpr std::string_view kPrefix = "pawstreet-device-v1.";
constexpr int kClockSlackSeconds = 60;

std::string Base64Url(const unsigned char* data, size_t size) {
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length counts the terminating NUL, so the text is cut there.
    text.resize(text.find('\0'));
    return text;
}

std::optional<std::vector<unsigned char>> FromBase64Url(const std::string& text, size_t maxSize) {
    std::vector<unsigned char> data(maxSize);
    size_t size = 0;
    // Decoding fails when the bytes would exceed maxSize, and also on a character outside the
    // alphabet, because no end pointer is passed to accept a partial read.
    if (sodium_base642bin(data.data(), data.size(), text.data(), text.size(), nullptr, &size, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
        return std::nullopt;
    }
    data.resize(size);
    return data;
}

std::string Hex(const unsigned char* data, size_t size) {
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), data, size);
    text.pop_back();
    return text;
}

}  // namespace

std::string SignDeviceToken(const std::string& seedHex, const std::string& subject, const std::string& audience,
                            int64_t nowSeconds) {
    if (sodium_init() < 0) return {};
    unsigned char seed[crypto_sign_SEEDBYTES];
    size_t seedSize = 0;
    // The length is checked first so that the decoded seed fits exactly; sodium_hex2bin then
    // refuses digits that are not hex.
    if (seedHex.size() != 2 * crypto_sign_SEEDBYTES ||
        sodium_hex2bin(seed, sizeof seed, seedHex.data(), seedHex.size(), nullptr, &seedSize, nullptr) != 0 ||
        seedSize != sizeof seed) {
        return {};
    }
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    // The same seed gives the same key pair each time, which is what lets a device keep its
    // identity from one token to the next.
    crypto_sign_seed_keypair(publicKey, secretKey, seed);
    // Wipes only the local copy, no longer needed once the keys exist; the caller's seedHex is
    // untouched.
    sodium_memzero(seed, sizeof seed);
    const std::string claims =
        nlohmann::json{{"sub", subject}, {"aud", audience}, {"iat", nowSeconds}, {"exp", nowSeconds + kDeviceTokenSeconds}}
            .dump();
    // The prefix and the key are signed along with the claims, so changing one of the three breaks
    // the signature.
    const std::string signedPart = std::string(kPrefix) + Base64Url(publicKey, sizeof publicKey) + "." +
                                   Base64Url(reinterpret_cast<const unsigned char*>(claims.data()), claims.size());
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(),
                         secretKey);
    sodium_memzero(secretKey, sizeof secretKey);
    return signedPart + "." + Base64Url(signature, sizeof signature);
}

std::optional<VerifiedDevice> VerifyDeviceToken(const std::string& token, const std::string& audience,
                                                int64_t nowSeconds, std::string& why) {
    if (sodium_init() < 0) {
        why = "the signature library did not start";
        return std::nullopt;
    }
    // From here on `why` is set before each check, so a bare return already carries its reason;
    // success clears it.
    why = "not a device token";
    if (token.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    const size_t keyEnd = token.find('.', kPrefix.size());
    // A missing first dot passes npos on, so the test below covers both. After the prefix exactly
    // two dots must remain: "K.C.S" passes, "K.C" and "K.C.S.X" do not.
    const size_t claimsEnd = keyEnd == std::string::npos ? keyEnd : token.find('.', keyEnd + 1);
    if (claimsEnd == std::string::npos || token.find('.', claimsEnd + 1) != std::string::npos) return std::nullopt;
    auto publicKey = FromBase64Url(token.substr(kPrefix.size(), keyEnd - kPrefix.size()), crypto_sign_PUBLICKEYBYTES);
    // Claims may decode to 1024 bytes at most; the key and signature must have their exact sizes.
    auto claimsText = FromBase64Url(token.substr(keyEnd + 1, claimsEnd - keyEnd - 1), 1024);
    auto signature = FromBase64Url(token.substr(claimsEnd + 1), crypto_sign_BYTES);
    if (!publicKey || publicKey->size() != crypto_sign_PUBLICKEYBYTES || !claimsText || !signature ||
        signature->size() != crypto_sign_BYTES) {
        return std::nullopt;
    }
    why = "the signature does not verify";
    // The signed bytes are the token as received, up to but not including the dot at claimsEnd,
    // the same span that signing covered. Rebuilding them from decoded parts could give a
    // different text.
    if (crypto_sign_verify_detached(signature->data(), reinterpret_cast<const unsigned char*>(token.data()), claimsEnd,
                                    publicKey->data()) != 0) {
        return std::nullopt;
    }
    // With exceptions turned off, bad JSON yields a discarded value, which the is_object test
    // below rejects.
    const auto claims = nlohmann::json::parse(claimsText->begin(), claimsText->end(), nullptr, false);
    why = "the claims are malformed";
    if (!claims.is_object() || !claims.contains("sub") || !claims["sub"].is_string() || !claims.contains("aud") ||
        !claims["aud"].is_string() || !claims.contains("exp") || !claims["exp"].is_number_integer() ||
        !claims.contains("iat") || !claims["iat"].is_number_integer()) {
        return std::nullopt;
    }
    why = "the token is meant for another audience";
    if (claims["aud"] != audience) return std::nullopt;
    const int64_t issued = claims["iat"], expires = claims["exp"];
    why = "the token has expired";
    // With exp 1000 the token is accepted up to 1060 and refused from 1061.
    if (expires + kClockSlackSeconds < nowSeconds) return std::nullopt;
    why = "the token is not valid yet or lives too long";
    // With iat 1000 the token is accepted from 940. The signer picks its own claims, so the
    // lifetime is limited here as well: exp - iat may be 300 but not 301.
    if (issued - kClockSlackSeconds > nowSeconds || expires - issued > kDeviceTokenSeconds) return std::nullopt;
    why.clear();
    return VerifiedDevice{Hex(publicKey->data(), publicKey->size()), claims["sub"]};
}

}  // namespace backend
