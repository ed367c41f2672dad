#include "game/startup/Server.h"

void Server::Awake() {}
void Server::Start() {}
void Server::Update() { UpdateFrameTimers(); }
void Server::connectServer() {}
void Server::GetNickname() {}
void Server::IncreaseInsertCount() {}
void Server::ReadData() {}
void Server::ReduceCount() {}
void Server::ReLoadScene() {}
engine::Routine Server::Loading() { co_return; }
engine::Routine Server::Loading2() { co_return; }
engine::Routine Server::Loading3() { co_return; }

void Server::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Server", *this);
    RegisterLoader(entry);
    RegisterCharts(entry);
    RegisterAccount(entry);
    RegisterTables(entry);
    RegisterSaves(entry);
    RegisterTime(entry);
    RegisterRankings(entry);
    RegisterLogs(entry);
    RegisterRewards(entry);
}

void Server::RegisterLoader(engine::Registry::Entry& entry) {
    entry.Field("aCount", aCount);
    entry.Field("insertCount", insertCount);
    entry.Field("isReadEnd", isReadEnd);
    entry.Field("isSuccess", isSuccess);
    entry.Computed("bro", [this] { return nlohmann::json{{"status", bro.StatusCode()}, {"message", bro.Message()}}; });
    entry.Field("isLogin", isLogin);
    entry.Field("tutorialCheck", tutorialCheck);
    entry.Field("bFirstCheck", bFirstCheck);
    entry.Field("fileIds", fileIds);
    entry.Field("connectionTimeMaxLevel", connectionTimeMaxLevel);
    entry.Object("titleBG", titleBG);
    entry.Object("serverText", serverText);
    entry.Object("serverReconnectPopup", serverReconnectPopup);
    entry.Object("disabledImage", disabledImage);
    entry.Object("attendanceRewardTexts", attendanceRewardTexts);
    entry.Op("connectServer", [this] { connectServer(); });
    entry.Op("GetNickname", [this] { GetNickname(); });
    entry.Op("IncreaseInsertCount", [this] { IncreaseInsertCount(); });
    entry.Op("ReadData", [this] { ReadData(); });
    entry.Op("ReduceCount", [this] { ReduceCount(); });
    entry.Op("ReLoadScene", [this] { ReLoadScene(); });
    entry.Op("Loading", [this] { StartRoutine("Loading", Loading()); });
    entry.Op("Loading2", [this] { StartRoutine("Loading2", Loading2()); });
    entry.Op("Loading3", [this] { StartRoutine("Loading3", Loading3()); });
}
