#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace backend {

// Short-lived ID tokens signed by a device's own Ed25519 key:
//   pawstreet-device-v1.<public key>.<claims>.<signature>     (each part base64url, no padding)
// with claims {"sub":subject,"aud":audience,"iat":seconds,"exp":seconds}, the signature over
// "pawstreet-device-v1.<public key>.<claims>". The key is the identity: a server binds an
// account to the public key at its first sign-in, and only tokens that key signed reach it.

constexpr int kDeviceTokenSeconds = 300;

// `seedHex` is the device's private key seed (64 hex digits). Empty when the seed is not that.
std::string SignDeviceToken(const std::string& seedHex, const std::string& subject, const std::string& audience,
                            int64_t nowSeconds);

struct VerifiedDevice {
    std::string publicKeyHex;
    std::string subject;
};

// The signer of a token that is well formed, signed by the key it names, meant for `audience`
// and not expired at `nowSeconds` (a minute's slack for clocks apart); otherwise nothing, with
// `why` saying which check failed.
std::optional<VerifiedDevice> VerifyDeviceToken(const std::string& token, const std::string& audience,
                                                int64_t nowSeconds, std::string& why);

}  // namespace backend
