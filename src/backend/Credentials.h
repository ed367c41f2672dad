#pragma once
#include "backend/ServiceConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Secrets never reach the store as they are: passwords as argon2id strings, tokens and
// federation ID tokens as BLAKE2b digests.

void InitialiseCrypto();  // once per process; safe to call again

std::string RandomHex(size_t bytes);            // handles and tokens
std::string DigestHex(std::string_view secret);  // BLAKE2b-256 of `secret`, as hex

std::optional<std::string> HashPassword(std::string_view password, const PasswordCost& cost);
bool VerifyPassword(const std::string& hash, std::string_view password);

}  // namespace backend
