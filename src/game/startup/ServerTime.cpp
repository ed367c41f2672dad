#include "game/startup/Server.h"

void Server::OnApplicationPause(bool /*pause*/) {}
void Server::CheckTime() {}
void Server::ReadTimeTable() {}
void Server::ReadTimeTable2() {}
void Server::UpdateSkillCooldownTime(int /*second*/) {}
void Server::InitializeDailyMission() {}
void Server::CheckOfflineReward() {}

void Server::RegisterTime(engine::Registry::Entry& entry) {
    entry.Field("currentTime", currentTime);
    entry.Computed("currentTimeDate", [this] { return std::chrono::system_clock::to_time_t(currentTimeDate); });
    entry.Field("mbNxetDay", mbNxetDay);
    entry.Field("hour", hour);
    entry.Field("min", min);
    entry.Field("sec", sec);
    entry.Field("timecheck", timecheck);
    entry.Field("connectionMin", connectionMin);
    entry.Field("connectionSec", connectionSec);
    entry.Field("seconds", seconds);
    entry.Field("offlineRewardCheck", offlineRewardCheck);
    entry.Field("isPaused", isPaused);
    entry.Field("isReadyAdEquipmentBox", isReadyAdEquipmentBox);
    entry.Object("timeText", timeText);
    entry.Object("currentTimeAnimator", currentTimeAnimator);
    entry.Object("GameTimenewIcon", GameTimenewIcon);
    entry.Op("CheckTime", [this] { CheckTime(); });
    entry.Op("ReadTimeTable", [this] { ReadTimeTable(); });
    entry.Op("ReadTimeTable2", [this] { ReadTimeTable2(); });
    entry.Op("UpdateSkillCooldownTime", [this](int second) { UpdateSkillCooldownTime(second); });
    entry.Op("InitializeDailyMission", [this] { InitializeDailyMission(); });
    entry.Op("CheckOfflineReward", [this] { CheckOfflineReward(); });
}
