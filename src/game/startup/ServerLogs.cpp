#include "game/startup/Server.h"

void Server::SendLog(const Reply& /*reply*/) {}
void Server::SendLog(const Reply& /*reply*/, const Param& /*param*/) {}
void Server::SendLog(const Reply& /*reply*/, const Transaction& /*transaction*/) {}
void Server::SendLog(std::string /*loyType*/, std::string /*mesaage*/) {}
void Server::SendLog(std::string /*str*/) {}
void Server::SendShopLog(std::string /*str*/, int /*needAmout*/) {}
bool Server::CheckVersionUpdate() { return false; }
void Server::CancelUpdate() {}
void Server::SendEmail() {}
std::string Server::EscapeURL(std::string /*url*/) { return {}; }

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
