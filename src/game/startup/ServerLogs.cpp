/*
 * Sends log rows to the backend, checks the published app version against the running one, and
 * prepares a support mail. The SendLog overloads and SendShopLog differ in the log type and the
 * fields they fill, and all end in InsertLogAsync. CheckVersionUpdate returns false only when it
 * has put up the update popup; CancelUpdate carries on with the connection from there. SendEmail
 * builds its subject and body with EscapeURL, so that Korean text, spaces and line breaks survive
 * inside the mailto link.
 */
#include "game/startup/Server.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "game/economy/FishManager.h"
#include "game/cats/UIManager.h"
#include "game/startup/BandName.h"
#include "game/startup/SupportSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Device.h"

namespace {

// "1.10" -> {1, 10}; a part that is not a number counts as 0.
std::vector<long> VersionParts(const std::string& version) {
    std::vector<long> parts;
    size_t begin = 0;
    // The "<=" lets an empty string or a trailing dot still yield a last, empty part, which counts
    // as 0: "1." gives {1, 0}. At the last part end equals size, so begin becomes size + 1 and the
    // loop stops.
    while (begin <= version.size()) {
        size_t end = version.find('.', begin);
        if (end == std::string::npos) end = version.size();
        parts.push_back(std::strtol(version.substr(begin, end - begin).c_str(), nullptr, 10));
        begin = end + 1;
    }
    return parts;
}

// Versions compare part by part as whole numbers, so 1.10 is above 1.9 and 0.1.0 equals 0.1.
bool IsNewerVersion(const std::string& published, const std::string& own) {
    std::vector<long> a = VersionParts(published), b = VersionParts(own);
    // Both lists are padded with zeros to the longer length, because vector comparison would
    // otherwise rank {0, 1, 0} above {0, 1}. "1.2.1" against "1.2" compares {1, 2, 1} with {1, 2,
    // 0} and counts as newer.
    a.resize(std::max(a.size(), b.size()));
    b.resize(a.size());
    return a > b;
}

}  // namespace

void Server::SendLog(const Reply& reply) {
    if (reply.IsSuccess()) return;
    backend->InsertLogAsync("SaveFail", {{"오류", reply.ToString()}}, {});
}

// Unlike the overload above, this one logs successful replies too, so the caller decides when a
// log is due.
void Server::SendLog(const Reply& reply, const Param& param) {
    backend->InsertLogAsync("SaveFail", {{"오류", reply.ToString()}, {"param", param}}, {});
}

void Server::SendLog(const Reply& reply, const Transaction& transaction) {
    backend->InsertLogAsync("SaveFail",
                            {{"오류", reply.ToString()}, {"TransactionParam", platform::TransactionText(transaction)}}, {});
}

void Server::SendLog(std::string loyType, std::string mesaage) {
    backend->InsertLogAsync(loyType, {{"내용 :", mesaage}}, {});
}

void Server::SendLog(std::string str) { backend->InsertLogAsync("Opinion", {{"의견 : ", str}}, {}); }

// Called after the fish are spent, so the balance before is rebuilt from the price.
void Server::SendShopLog(std::string str, int needAmout) {
    Param fields = {{"구매 항목 : ", str}};
    // A price of -1 leaves the "before" field out. With a price of 300 and 700 fish left, the row
    // reads 1000 before and 700 after.
    if (needAmout != -1) fields["구매 전 생선 : "] = needAmout + fishManager->fish;
    fields["구매 후 생선 : "] = fishManager->fish;
    backend->InsertLogAsync("Shop_Fish", fields, {});
}

bool Server::CheckVersionUpdate() {
    Reply reply = backend->GetLatestVersion();
    // A failed version read counts as up to date, so a backend error does not hold the player at
    // the popup.
    if (!reply.IsSuccess()) return true;
    const Param& body = reply.Body();
    std::string published = body.value("version", "");
    if (!IsNewerVersion(published, engine::Application::version())) return true;
    // The popup is reached as the parent of its close button. Type "2" can therefore hide the
    // button alone and leave the popup without it, while type "1" keeps it closable. For other
    // types the text stays as it was.
    updatePopupCloseButton->parent()->SetActive(true);
    std::string type = body.value("type", "");
    if (type == "1") {
        updateText->text = "더 재밌는 게임을 위한 업데이트 준비되었습니다!";
    } else if (type == "2") {
        updateText->text = "현재 버전에 치명적인 버그가 발생하여 업데이트 필요합니다.";
        updatePopupCloseButton->SetActive(false);
    }
    return false;
}

void Server::CancelUpdate() {
    connectServer();
    isLogin = true;
}

void Server::SendEmail() {
    std::string nickname = bandname::Nickname(nameText->text);
    std::string subject = EscapeURL("버그 리포트 / 기타 문의사항");
    std::string body = EscapeURL("________NickName : " + nickname + "  \nDevice Model = " + engine::Device::model() +
                                 "\nDevice OS = " + engine::Device::operatingSystem() +
                                 "\n________\n이곳에 버그 리포팅 및 건의사항을 작성해 주세요.\n\n\n\n");
    // A desktop without a mail program still gets the address to write to.
    engine::Application::OpenURL(
        std::string("mailto:") + supportsettings::kSupportMailbox + "?subject=" + subject + "&body=" + body,
        WhileAlive([this] {
            if (uIManager)
                uIManager->ActivePuchaseFailedPopup(kMailNoticeCode, std::string("메일 프로그램을 열 수 없어요.\n") +
                                                                         supportsettings::kSupportMailbox + "로 보내 주세요.");
        }));
}

// Form encoding (spaces as "+"), then every "+" as "%20": mail programs take "+" literally.
std::string Server::EscapeURL(std::string url) {
    static const char* kHex = "0123456789ABCDEF";
    std::string formEncoded;
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values and a
    // signed shift could index kHex below zero. Each byte of a multi-byte character is escaped by
    // itself: 0xEB becomes "%EB", from 14 and 11.
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            formEncoded += static_cast<char>(c);
        } else if (c == ' ') {
            formEncoded += '+';
        } else {
            formEncoded += '%';
            formEncoded += kHex[c >> 4];
            formEncoded += kHex[c & 15];
        }
    }
    std::string escaped;
    // A plus sign typed in the input is already "%2B" by now, so each "+" met here stands for a
    // space.
    for (char c : formEncoded) escaped += c == '+' ? std::string("%20") : std::string(1, c);
    return escaped;
}

// Of the SendLog overloads, the one taking two strings is registered by name.
void Server::RegisterLogs(engine::Registry::Entry& entry) {
    entry.Object("updatePopupCloseButton", updatePopupCloseButton);
    entry.Object("updateText", updateText);
    entry.Op("SendLog", [this](std::string loyType, std::string mesaage) { SendLog(loyType, mesaage); });
    entry.Op("SendShopLog", [this](std::string str, int needAmout) { SendShopLog(str, needAmout); });
    entry.Op("CheckVersionUpdate", [this] { return CheckVersionUpdate(); });
    entry.Op("CancelUpdate", [this] { CancelUpdate(); });
    entry.Op("SendEmail", [this] { SendEmail(); });
    entry.Op("EscapeURL", [this](std::string url) { return EscapeURL(url); });
}
