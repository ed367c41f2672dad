#include "backend/Credentials.h"
#include "backend/JsonChecks.h"
#include "backend/Service.h"

namespace backend {

namespace {

constexpr size_t kMaxLoginIdBytes = 128;
constexpr size_t kMaxPasswordBytes = 1024;
constexpr size_t kMaxIdTokenBytes = 8192;
constexpr size_t kMaxNicknameCodePoints = 20;

void CheckNickname(const std::string& nickname) {
    if (CountCodePoints(nickname) > kMaxNicknameCodePoints) throw RequestError("400", "the nickname is too long");
    for (unsigned char c : nickname) {
        if (c < 0x20 || c == 0x7F) throw RequestError("400", "the nickname holds a control character");
    }
}

}  // namespace

nlohmann::json Service::IssueTokens(int64_t accountId) {
    if (lockedAccounts_.contains(accountId)) throw RequestError("403", "this account is locked");
    const int64_t now = Now();
    DeleteExpiredTokens(now);
    std::string access = RandomHex(32);
    std::string refresh = RandomHex(32);
    store_->AddToken({DigestHex(access), accountId, false, now + config_.settings.accessTokenSeconds * 1000000});
    store_->AddToken({DigestHex(refresh), accountId, true, now + config_.settings.refreshTokenSeconds * 1000000});
    auto account = store_->FindAccount(accountId);
    return {{"access_token", access}, {"refresh_token", refresh}, {"gamerInDate", account ? account->gamerInDate : ""}};
}

Reply Service::FederationSignIn(const Caller&, const nlohmann::json& request) {
    std::string provider = RequireString(request, "provider", 64);
    std::string idToken = RequireString(request, "idToken", kMaxIdTokenBytes);
    OptionalString(request, "note", 256);  // the caller's own tag ("gpgs"); accepted, not kept
    // One account per ID token. The token is a credential, so only its digest is stored.
    const std::string subject = DigestHex(idToken);
    auto account = store_->FindFederatedAccount(provider, subject);
    if (!account) {
        account = store_->CreateAccount(RandomHex(16), Now());
        store_->LinkFederation(provider, subject, *account);
    }
    return Reply::Ok(IssueTokens(*account));
}

Reply Service::CustomSignUp(const Caller&, const nlohmann::json& request) {
    std::string id = RequireString(request, "id", kMaxLoginIdBytes);
    std::string password = RequireString(request, "password", kMaxPasswordBytes);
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
    if (!credential) throw RequestError("401", "unknown id or wrong password");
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
    // Single use: the presented token is gone once it has been exchanged.
    DeleteToken(digest);
    return Reply::Ok(IssueTokens(token->accountId));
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
    return Reply::Ok();
}

}  // namespace backend
