#include "game/startup/Server.h"

void Server::CheckNormalAttendance() {}
void Server::CheckAdAttendance() {}
void Server::CheckAttendance(bool /*bAdCheck*/) {}
bool Server::RewardAttendance(int /*attendanceCount*/, bool /*bAdCheck*/) { return false; }
void Server::ActiveConnectionTimePopUp() {}
void Server::ClcikConnectionTimeButton(bool /*isAd*/) {}
bool Server::CheckConnectionTimeCondition() { return false; }
void Server::GetConnectionTimeReward(bool /*isAd*/) {}
int Server::ReturnConnectionTimeLevelReward() { return 0; }
int Server::ReturnConnectionTime() { return 0; }
void Server::ActivateConnectionTimeButton() {}
void Server::DeactivateConnectionTimeButton() {}
engine::Routine Server::CheckPopupActive() { co_return; }

void Server::RegisterRewards(engine::Registry::Entry& entry) {
    entry.Field("connectionTimeLevel", connectionTimeLevel);
    entry.Object("outLine", outLine);
    entry.Object("AttendancePopup", AttendancePopup);
    entry.Object("eventCat", eventCat);
    entry.Object("ConnectionTimePopup", ConnectionTimePopup);
    entry.Object("ConnectionTimePopupText", ConnectionTimePopupText);
    entry.Object("ConnectionTimeButton", ConnectionTimeButton);
    entry.Object("connectionTimeFishAmount", connectionTimeFishAmount);
    entry.Op("CheckNormalAttendance", [this] { CheckNormalAttendance(); });
    entry.Op("CheckAdAttendance", [this] { CheckAdAttendance(); });
    entry.Op("CheckAttendance", [this](bool bAdCheck) { CheckAttendance(bAdCheck); });
    entry.Op("RewardAttendance",
             [this](int attendanceCount, bool bAdCheck) { return RewardAttendance(attendanceCount, bAdCheck); });
    entry.Op("ActiveConnectionTimePopUp", [this] { ActiveConnectionTimePopUp(); });
    entry.Op("ClcikConnectionTimeButton", [this](bool isAd) { ClcikConnectionTimeButton(isAd); });
    entry.Op("CheckConnectionTimeCondition", [this] { return CheckConnectionTimeCondition(); });
    entry.Op("GetConnectionTimeReward", [this](bool isAd) { GetConnectionTimeReward(isAd); });
    entry.Op("ReturnConnectionTimeLevelReward", [this] { return ReturnConnectionTimeLevelReward(); });
    entry.Op("ReturnConnectionTime", [this] { return ReturnConnectionTime(); });
    entry.Op("ActivateConnectionTimeButton", [this] { ActivateConnectionTimeButton(); });
    entry.Op("DeactivateConnectionTimeButton", [this] { DeactivateConnectionTimeButton(); });
    entry.Op("CheckPopupActive", [this] { StartRoutine("CheckPopupActive", CheckPopupActive()); });
}
