#include "game/startup/Server.h"

void Server::SetEquipmentData() {}
void Server::SetUpgradeTable() {}
void Server::SetItemTable() {}
void Server::SetMissionTable() {}
void Server::SetInformationInDate() {}
void Server::InsertData() {}
void Server::InsertData2() {}
int Server::ReturnAdEquimentBoxCount() { return 0; }

void Server::RegisterTables(engine::Registry::Entry& entry) {
    entry.Field("timeInDate", timeInDate);
    entry.Field("itemInDate", itemInDate);
    entry.Field("upgradeInDate", upgradeInDate);
    entry.Field("rankingInDate", rankingInDate);
    entry.Field("missionInDate", missionInDate);
    entry.Field("equipmentInDate", equipmentInDate);
    entry.Field("informationInDate", informationInDate);
    entry.Field("equipmentJson", equipmentJson);
    entry.Field("itemJson", itemJson);
    entry.Field("jelly", jelly);
    entry.Field("silk", silk);
    entry.Object("jellyText", jellyText);
    entry.Object("silkText", silkText);
    entry.Op("SetEquipmentData", [this] { SetEquipmentData(); });
    entry.Op("SetUpgradeTable", [this] { SetUpgradeTable(); });
    entry.Op("SetItemTable", [this] { SetItemTable(); });
    entry.Op("SetMissionTable", [this] { SetMissionTable(); });
    entry.Op("SetInformationInDate", [this] { SetInformationInDate(); });
    entry.Op("InsertData", [this] { InsertData(); });
    entry.Op("InsertData2", [this] { InsertData2(); });
    entry.Op("ReturnAdEquimentBoxCount", [this] { return ReturnAdEquimentBoxCount(); });
}
