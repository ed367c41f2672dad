#include "backend/Credentials.h"
#include "backend/JsonChecks.h"
#include "backend/Service.h"

#include <vector>

namespace backend {

namespace {

constexpr size_t kMaxLoginIdBytes = 128;
constexpr size_t kMaxPasswordBytes = 1024;
constexpr size_t kMaxIdTokenBytes = 8192;
constexpr size_t kMaxNicknameCodePoints = 20;
constexpr size_t kMinPasswordBytes = 8;

// The code points of valid UTF-8 text (RequireString has checked it).
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// Characters that hide, reorder or restyle what others see next to a name: controls, invisible
// format characters (zero-width, bidirectional overrides and isolates, tags) and markup brackets.
bool HidesOrRestyles(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x61C || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F) || c == '<' || c == '>';
}

void CheckNickname(const std::string& nickname) {
    const auto points = CodePoints(nickname);
    if (points.empty()) throw RequestError("400", "the nickname is empty");
    if (points.size() > kMaxNicknameCodePoints) throw RequestError("400", "the nickname is too long");
    for (char32_t c : points) {
        if (HidesOrRestyles(c))
            throw RequestError("400", "the nickname holds a control, format or markup character");
    }
}

}  // namespace

nlohmann::json Service::IssueTokens(int64_t accountId, std::string family) {
    ReadLocksIfStale(/*inUnit=*/true);  // every sign-in and refresh is a unit of work
    if (locks_.Contains(accountId)) throw RequestError("403", "this account is locked");
    const int64_t now = Now();
    DeleteExpiredTokens(now);
    if (family.empty()) family = RandomHex(16);
    std::string access = RandomHex(32);
    std::string refresh = RandomHex(32);
    store_->AddToken({DigestHex(access), accountId, false, now + config_.settings.accessTokenSeconds * 1000000, family});
    store_->AddToken({DigestHex(refresh), accountId, true, now + config_.settings.refreshTokenSeconds * 1000000, family});
    auto account = store_->FindAccount(accountId);
    return {{"access_token", access}, {"refresh_token", refresh}, {"gamerInDate", account ? account->gamerInDate : ""}};
}

Reply Service::FederationSignIn(const Caller& caller, const nlohmann::json& request) {
    std::string provider = RequireString(request, "provider", 64);
    std::string idToken = RequireString(request, "idToken", kMaxIdTokenBytes);
    OptionalString(request, "note", 256);  // the caller's own tag ("gpgs"); accepted, not kept
    // One account per ID token. The token is a credential, so only its digest is stored.
    const std::string subject = DigestHex(idToken);
    auto account = store_->FindFederatedAccount(provider, subject);
    if (!account) {
        account = store_->CreateAccount(RandomHex(16), Now());
        store_->LinkFederation(provider, subject, *account);
    } else if (caller.sessionAccountId == *account &&
               caller.sessionExpiresAt - Now() >= config_.settings.accessTokenSeconds * 1000000 / 2) {
        // The same device signs in again (every start of the game does) while the tokens it holds
        // for this account have most of their time left: it keeps them, and the sign-in writes
        // nothing: no token rows, no token file, no flush. The answer carries no tokens, so the
        // client keeps the ones it has; a session near its end, or one that a lock or a reuse of
        // a refresh token revoked, gets new tokens as before.
        auto record = store_->FindAccount(*account);
        return Reply::Ok({{"gamerInDate", record ? record->gamerInDate : ""}});
    }
    return Reply::Ok(IssueTokens(*account));
}

Reply Service::CustomSignUp(const Caller&, const nlohmann::json& request) {
    std::string id = RequireString(request, "id", kMaxLoginIdBytes);
    std::string password = RequireString(request, "password", kMaxPasswordBytes);
    if (password.size() < kMinPasswordBytes)
        throw RequestError("400", "the password must be at least " + std::to_string(kMinPasswordBytes) + " bytes");
    if (store_->FindCustomCredential(id)) throw RequestError("409", "that id is taken");
    auto hash = HashPassword(password, config_.settings.passwordCost);
    if (!hash) throw RequestError("500", "the password could not be hashed");
    int64_t account = store_->CreateAccount(RandomHex(16), Now());
    if (!store_->AddCustomCredential({id, account, *hash, 0, 0})) throw RequestError("409", "that id is taken");
    return Reply::Ok(IssueTokens(account));
}

Reply Service::CustomLogin(const Caller&, const nlohmann::json& request) {
    std::string id = RequireString(request, "id", kMaxLoginIdBytes);
    std::string password = RequireString(request, "password", kMaxPasswordBytes);
    auto credential = store_->FindCustomCredential(id);
    if (!credential) {
        // As slow as a wrong password, so the answer's time does not tell which ids exist.
        VerifyPassword(UnknownIdHash(), password);
        throw RequestError("401", "unknown id or wrong password");
    }
    const int64_t now = Now();
    if (credential->lockedUntil > now) {
        // Locked accounts are refused before the password is even looked at.
        throw RequestError("429", "too many failed logins; try again later");
    }
    if (!VerifyPassword(credential->passwordHash, password)) {
        int failed = credential->failedLogins + 1;
        if (failed >= config_.settings.maxFailedLogins) {
            store_->SetLoginFailures(id, 0, now + config_.settings.lockoutSeconds * 1000000);
        } else {
            store_->SetLoginFailures(id, failed, 0);
        }
        return Reply::Error("401", "unknown id or wrong password");  // returned, so the count is kept
    }
    if (credential->failedLogins != 0 || credential->lockedUntil != 0) store_->SetLoginFailures(id, 0, 0);
    return Reply::Ok(IssueTokens(credential->accountId));
}

Reply Service::RefreshToken(const Caller&, const nlohmann::json& request) {
    std::string refresh = RequireString(request, "refreshToken", 256);
    const std::string digest = DigestHex(refresh);
    auto token = store_->FindToken(digest);
    if (!token || !token->isRefresh || token->expiresAt <= Now()) {
        throw RequestError("401", "the refresh token is unknown, used or expired");
    }
    if (token->used) {
        // Exchanged once already: someone holds a copy. Every token of that sign-in is revoked,
        // and the answer is returned rather than thrown so that the revocation is kept.
        DeleteTokenFamily(token->accountId, token->family, /*accessTokensOnly=*/false);
        return Reply::Error("401", "the refresh token was already used; that sign-in is revoked");
    }
    // Single use, and the access tokens issued before it stop working too. The used token stays
    // (until it expires) only to recognise a reuse.
    store_->MarkTokenUsed(digest);
    DeleteTokenFamily(token->accountId, token->family, /*accessTokensOnly=*/true);
    return Reply::Ok(IssueTokens(token->accountId, token->family));
}

const std::string& Service::UnknownIdHash() {
    if (unknownIdHash_.empty()) unknownIdHash_ = HashPassword(RandomHex(16), config_.settings.passwordCost).value_or("");
    return unknownIdHash_;
}

Reply Service::CheckAccessToken(const Caller&, const nlohmann::json&) { return Reply::Ok(); }

Reply Service::GetUserInfo(const Caller& caller, const nlohmann::json&) {
    AccountRecord account = AccountOf(caller);
    nlohmann::json row = {{"gamerInDate", account.gamerInDate}, {"nickname", nullptr}};
    if (account.nickname) row["nickname"] = *account.nickname;
    return Reply::Ok({{"row", std::move(row)}});
}

Reply Service::CreateNickname(const Caller& caller, const nlohmann::json& request) {
    std::string nickname = RequireString(request, "nickname", 256);
    CheckNickname(nickname);
    if (!store_->SetNickname(caller.accountId, nickname)) throw RequestError("409", "that nickname is taken");
    NoteNamed(caller.accountId);
    return Reply::Ok();
}

}  // namespace backend
