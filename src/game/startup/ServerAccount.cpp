#include "game/startup/Server.h"

void Server::ALoginWithSavedToken() {}
void Server::ACustomLogin() {}
void Server::ACustomSignUp() {}
void Server::StopLogin() {}
void Server::NickNameSet() {}

void Server::RegisterAccount(engine::Registry::Entry& entry) {
    entry.Object("nicknameSetPopup", nicknameSetPopup);
    entry.Object("nicknameInputField", nicknameInputField);
    entry.Object("warningText", warningText);
    entry.Object("nameText", nameText);
    entry.Object("popUpBG", popUpBG);
    entry.Op("ALoginWithSavedToken", [this] { ALoginWithSavedToken(); });
    entry.Op("ACustomLogin", [this] { ACustomLogin(); });
    entry.Op("ACustomSignUp", [this] { ACustomSignUp(); });
    entry.Op("StopLogin", [this] { StopLogin(); });
    entry.Op("NickNameSet", [this] { NickNameSet(); });
}
