#include "game/startup/Server.h"

void Server::SetRTRankList() {}
void Server::GetRTRankingUser() {}
void Server::GetRTRankingUser2() {}
void Server::GetRTRankingUserInfo(EButton /*eButton*/, std::string /*gamerInDate*/, std::string /*nickname*/) {}
void Server::ShowRTRankTopUser() {}
void Server::SetRanking() {}
void Server::CheckRanking() {}
void Server::GetCatCountRanking() {}
void Server::GetPremiumBoxOpenRanking() {}
void Server::GetNormalBoxOpenRanking() {}
void Server::GetConnectionMinRanking() {}
void Server::ChangeButtonColor(int /*activeNum*/) {}
void Server::DisableMyRank() {}
void Server::ASaveConnectionMin() {}
void Server::ASaveCatCountRanking() {}
void Server::UpdateNormalBoxOpenCount() {}
void Server::UpdatePremiumBoxOpenCount() {}

void Server::RegisterRankings(engine::Registry::Entry& entry) {
    entry.Field("rankUuid", rankUuid);
    entry.Field("rankUuid2", rankUuid2);
    entry.Field("rankUuid3", rankUuid3);
    entry.Field("rankUuid4", rankUuid4);
    entry.Object("introRankingScore", introRankingScore);
    entry.Object("introRankingNickNames", introRankingNickNames);
    entry.Object("cat", cat);
    entry.Object("cat2", cat2);
    entry.Object("cat3", cat3);
    entry.Object("cat4", cat4);
    entry.Object("rtRankObjects", rtRankObjects);
    entry.Op("SetRTRankList", [this] { SetRTRankList(); });
    entry.Op("GetRTRankingUser", [this] { GetRTRankingUser(); });
    entry.Op("GetRTRankingUser2", [this] { GetRTRankingUser2(); });
    entry.Op("GetRTRankingUserInfo",
             [this](EButton eButton, std::string gamerInDate, std::string nickname) {
                 GetRTRankingUserInfo(eButton, gamerInDate, nickname);
             });
    entry.Op("ShowRTRankTopUser", [this] { ShowRTRankTopUser(); });
    entry.Op("SetRanking", [this] { SetRanking(); });
    entry.Op("CheckRanking", [this] { CheckRanking(); });
    entry.Op("GetCatCountRanking", [this] { GetCatCountRanking(); });
    entry.Op("GetPremiumBoxOpenRanking", [this] { GetPremiumBoxOpenRanking(); });
    entry.Op("GetNormalBoxOpenRanking", [this] { GetNormalBoxOpenRanking(); });
    entry.Op("GetConnectionMinRanking", [this] { GetConnectionMinRanking(); });
    entry.Op("ChangeButtonColor", [this](int activeNum) { ChangeButtonColor(activeNum); });
    entry.Op("DisableMyRank", [this] { DisableMyRank(); });
    entry.Op("ASaveConnectionMin", [this] { ASaveConnectionMin(); });
    entry.Op("ASaveCatCountRanking", [this] { ASaveCatCountRanking(); });
    entry.Op("UpdateNormalBoxOpenCount", [this] { UpdateNormalBoxOpenCount(); });
    entry.Op("UpdatePremiumBoxOpenCount", [this] { UpdatePremiumBoxOpenCount(); });
}
