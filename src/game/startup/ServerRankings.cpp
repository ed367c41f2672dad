/*
 * Loads the ranking boards, shows their leaders on the intro screen and in the ranking window, and
 * writes the player's own ranked values. SetRTRankList must fill the board ids first, since later
 * reads look them up through RankUuidOf. The intro path goes from RequestIntroLeader, which sets
 * the score and counts down the loading, to GetRTRankingUserInfo, which dresses that leader's
 * band. ShowRankingTab serves the four tabs of the window. Ranked writes go through UpdateRanked,
 * which holds them back until SetRanking has learned the row key and added the stored totals.
 */
#include "game/startup/Server.h"

#include <cstdio>
#include <cstdlib>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/startup/BandName.h"
#include "game/startup/RowValue.h"

namespace {

constexpr float kReadRetrySeconds = 1.0f;
const engine::Color kInactiveTab{0.839f, 0.6274f, 0.2392f, 1};
constexpr const char* kBoardSuffix = "<size=45>밴드</size>";

// A float as the game prints it: up to seven significant digits, no trailing zeros.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

// Shows the score next to its share of ALL_CAT_NUM. Parsing to float first keeps the division from
// truncating to 0 for an incomplete collection. A score that is not a number gives 0%, while its
// text is still shown as received.
std::string CatCountText(const std::string& score, const char* between) {
    float percent = std::strtof(score.c_str(), nullptr) / Server::ALL_CAT_NUM * 100;
    return score + "마리" + between + "(" + FloatText(percent) + "%)";
}

// Below 60 the value stays in minutes, above that it is cut to whole hours: "59" reads as 59
// minutes, "150" is 2.5 and reads as 2 hours.
std::string MinutesOrHours(const std::string& score) {
    float minutes = std::strtof(score.c_str(), nullptr);
    if (minutes < 60) return FloatText(minutes) + "분 이상";
    return std::to_string(static_cast<int>(minutes / 60)) + "시간 이상";
}

// There is no minutes form here, so "45" gives 0 hours.
std::string HoursText(const std::string& score) {
    return std::to_string(static_cast<int>(std::strtof(score.c_str(), nullptr) / 60)) + "시간 이상";
}

// The own flag matters for ConnectionMin alone: the player's own line is given in hours, the lines
// of the top list switch between minutes and hours. A value outside the enum falls through to the
// bare score.
std::string BoardScoreText(Server::EButton tab, const std::string& score, bool own) {
    switch (tab) {
        case Server::EButton::CatCount: return CatCountText(score, "");
        case Server::EButton::PremiumBoxOpen:
        case Server::EButton::NormalBoxOpen: return score + "회";
        case Server::EButton::ConnectionMin: return own ? HoursText(score) : MinutesOrHours(score);
    }
    return score;
}

// Gives the reply's row list, or an empty array when "rows" is missing or is not an array, so
// callers can test empty() without checking the shape. The contains test comes first because
// indexing a const json object with an absent key is undefined. The fallback is static so that the
// returned reference stays valid; a reference into the body must not be used after the reply is
// gone.
const nlohmann::json& Rows(const platform::BackendReply& reply) {
    static const nlohmann::json kNone = nlohmann::json::array();
    const auto& body = reply.Body();
    return body.contains("rows") && body["rows"].is_array() ? body["rows"] : kNone;
}

// Returns a pointer to the element, or null for a negative or too large index. Row values from the
// backend are used as indexes, so this bounds check keeps an unexpected number from reading
// outside the sprite lists. With lists of pointers the result has to be dereferenced twice.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

// The ids are plain members filled by SetRTRankList. A value outside the enum falls back to the
// CatCount board.
const std::string& Server::RankUuidOf(EButton eButton) const {
    switch (eButton) {
        case EButton::CatCount: return rankUuid;
        case EButton::PremiumBoxOpen: return rankUuid2;
        case EButton::NormalBoxOpen: return rankUuid3;
        case EButton::ConnectionMin: return rankUuid4;
    }
    return rankUuid;
}

void Server::SetRTRankList() {
    backend->GetRankingListAsync(Guarded([this](const Reply& reply) {
        if (!reply.IsSuccess()) {
            // The retry path returns before ReduceCount, so this loading step is counted once,
            // after a read that succeeded.
            Invoke("SetRTRankList", kReadRetrySeconds, [this] { SetRTRankList(); });
            return;
        }
        for (const auto& row : Rows(reply)) {
            std::string title = rowvalue::Text(row, "title");
            std::string uuid = rowvalue::Text(row, "uuid");
            // Boards are matched by title, not by position, so their order in the reply is free
            // and unknown titles are ignored. The playing-time board is titled "ConnectionTime",
            // although its column and enum value use other names.
            if (title == "CatCount") rankUuid = uuid;
            if (title == "PremiumBoxOpen") rankUuid2 = uuid;
            if (title == "NormalBoxOpen") rankUuid3 = uuid;
            if (title == "ConnectionTime") rankUuid4 = uuid;
        }
        ReduceCount();
    }));
}

// Needs the ids from SetRTRankList. The four leaders are split into two pairs, this one and
// GetRTRankingUser2, and each request counts down once when it completes.
void Server::GetRTRankingUser() {
    RequestIntroLeader(EButton::CatCount);
    RequestIntroLeader(EButton::NormalBoxOpen);
}

void Server::GetRTRankingUser2() {
    RequestIntroLeader(EButton::PremiumBoxOpen);
    RequestIntroLeader(EButton::ConnectionMin);
}

// A failed read is asked again a second later, so the start-up countdown still completes.
void Server::RequestIntroLeader(EButton eButton) {
    backend->GetRankingTopAsync(RankUuidOf(eButton), 1, Guarded([this, eButton](const Reply& reply) {
        if (!reply.IsSuccess()) {
            // The board's number is part of the timer name, which gives each board's retry a name
            // of its own when several reads fail together.
            Invoke("IntroLeader" + std::to_string(static_cast<int>(eButton)), kReadRetrySeconds,
                   [this, eButton] { RequestIntroLeader(eButton); });
            return;
        }
        const auto& rows = Rows(reply);
        // A board without entries is a finished step too; leaving without ReduceCount would keep
        // the countdown waiting for it.
        if (rows.empty()) {
            ReduceCount();
            return;
        }
        std::string gamerInDate = rowvalue::Text(rows[0], "gamerInDate");
        std::string nickname = rowvalue::Text(rows[0], "nickname");
        std::string score = rowvalue::Text(rows[0], "score");
        std::string text;
        int slot = 0;
        // Score labels follow the slot numbers set here, while GetRTRankingUserInfo indexes the
        // nickname labels by the enum value. Reordering the enum therefore affects the nicknames
        // and the band table there, but not these slots.
        switch (eButton) {
            case EButton::CatCount: slot = 0, text = CatCountText(score, " "); break;
            case EButton::NormalBoxOpen: slot = 1, text = score + "회"; break;
            case EButton::PremiumBoxOpen: slot = 2, text = score + "회"; break;
            case EButton::ConnectionMin: slot = 3, text = MinutesOrHours(score); break;
        }
        if (auto* label = At(introRankingScore, slot)) (*label)->text = text;
        // The countdown moves on before the leader's outfit is requested, so loading does not wait
        // for the decoration.
        ReduceCount();
        GetRTRankingUserInfo(eButton, gamerInDate, nickname);
    }));
}

void Server::GetRTRankingUserInfo(EButton eButton, std::string gamerInDate, std::string nickname) {
    if (!backend) return;  // a scene built without its services (scene checks) has no leaders to show
    backend->GetPublicRowAsync("information", gamerInDate, Guarded([this, eButton, nickname](const Reply& reply) {
        const auto& rows = Rows(reply);
        // No retry here: on a failure or a missing row the band keeps the look it already has, and
        // its nickname label is left alone.
        if (!reply.IsSuccess() || rows.empty()) return;
        const auto& row = rows[0];
        int currentMic = rowvalue::Int(row, "currentMic");
        int currentStage = rowvalue::Int(row, "currentStage");
        int currentAcc = rowvalue::Int(row, "currentAcc");
        // A row without the costume column is read as -1, which means no costume, just as -1 in
        // currentAcc means no accessory.
        int currentCostume = rowvalue::Has(row, "currentCostume") ? rowvalue::Int(row, "currentCostume") : -1;
        std::vector<engine::SpriteRenderer*>* sets[] = {&cat, &cat3, &cat2, &cat4};  // by EButton
        auto& band = *sets[static_cast<int>(eButton)];
        // Indexes 0 to 4 are microphone, stage, front accessory, other accessory and costume, so a
        // shorter list cannot be dressed. The pointer list above must keep the enum's order,
        // because the enum value picks the band.
        if (band.size() < 5) return;
        if (auto* sprite = At(upgradeManager->catMics, currentMic)) band[0]->sprite = *sprite;
        if (auto* sprite = At(upgradeManager->catStages, currentStage)) band[1]->sprite = *sprite;
        if (currentAcc != -1) {
            // An accessory is drawn by one of two renderers, depending on whether
            // ReturnAccLocation says "AccFront". Only the chosen one is activated; the other is
            // left as it is.
            engine::SpriteRenderer* part = catCaching->ReturnAccLocation(currentAcc) == "AccFront" ? band[2] : band[3];
            part->gameObject().SetActive(true);
            if (auto* sprite = At(catCaching->accessorys, currentAcc)) part->sprite = *sprite;
        }
        if (currentCostume != -1) {
            band[4]->gameObject().SetActive(true);
            if (auto* sprite = At(catCaching->costumes, currentCostume)) band[4]->sprite = *sprite;
        }
        if (auto* label = At(introRankingNickNames, static_cast<int>(eButton)))
            (*label)->text = nickname + "<size=24>밴드</size>";
    }));
}

void Server::ShowRTRankTopUser() {
    uIManager->floatingObject.clear();
    for (engine::GameObject* panel : rtRankObjects) uIManager->ActiveAndAddFloatList(panel);
    uIManager->ActiveAndAddFloatList(popUpBG);
    soundManger->PlayIntroRankingSound();
    // Black at 0.823 opacity dims the scene behind the panels without hiding it completely.
    if (auto* image = popUpBG->GetComponent<engine::Image>()) image->color = {0, 0, 0, 0.823f};
}

// Read like every loading read: a failure is asked again a second later. Until the row is known,
// minutes played and premium boxes opened are counted from zero, so the stored totals are added to
// them, and the ranked updates held meanwhile go out now.
void Server::SetRanking() {
    backend->GetMyRowAsync("ranking", Guarded([this](const Reply& reply) {
        if (!reply.IsSuccess()) {
            Invoke("SetRanking", kReadRetrySeconds, [this] { SetRanking(); });
            return;
        }
        const auto& rows = Rows(reply);
        // A key that is already set means the stored totals were added before, and a second reply
        // would add them twice. Example: 12 minutes counted since the start plus 300 stored gives
        // 312. An empty reply leaves the key unset, so ranked updates stay held.
        if (rows.empty() || !rankingInDate.empty()) return;
        rankingInDate = rowvalue::Text(rows[0], "inDate");
        shop->premiumBoxOpenCount += rowvalue::Int(rows[0], "premiumBoxOpenCount");
        connectionMin += rowvalue::Int(rows[0], "CONNECTION_MIN");
        if (!rankedUpdateHeld_) return;
        // The flag is cleared before the updates are sent, because UpdateRanked raises it again if
        // the key turns out to be empty. Clearing it afterwards would lose that. The totals above
        // must be added first, or the values sent would lack the stored part.
        rankedUpdateHeld_ = false;
        ASaveConnectionMin();
        ASaveCatCountRanking();
        UpdatePremiumBoxOpenCount();
    }));
}

void Server::CheckRanking() { GetCatCountRanking(); }
void Server::GetCatCountRanking() { ShowRankingTab(EButton::CatCount); }
void Server::GetPremiumBoxOpenRanking() { ShowRankingTab(EButton::PremiumBoxOpen); }
void Server::GetNormalBoxOpenRanking() { ShowRankingTab(EButton::NormalBoxOpen); }
void Server::GetConnectionMinRanking() { ShowRankingTab(EButton::ConnectionMin); }

// Recolours the tabs at once, then sends two independent requests, one for the top list and one
// for the player's own rank. Their replies may arrive in either order and touch different labels.
void Server::ShowRankingTab(EButton eButton) {
    ChangeButtonColor(static_cast<int>(eButton));
    backend->GetRankingTopAsync(RankUuidOf(eButton), std::nullopt, Guarded([this, eButton](const Reply& reply) {
        // On a failed read the lines keep their previous texts, although the tab colour has
        // already changed.
        if (!reply.IsSuccess()) return;
        const auto& rows = Rows(reply);
        // The loop runs over the labels instead of the rows, so stale names are overwritten and
        // surplus rows are ignored. With 10 labels and 3 rows, the last 7 show "-".
        for (size_t i = 0; i < uIManager->rankingTop10_Nickname.size(); ++i) {
            // The score list may be shorter than the nickname list; such lines get a name and no
            // score.
            engine::Text* score = i < uIManager->rankingTop10_Score.size() ? uIManager->rankingTop10_Score[i] : nullptr;
            if (i < rows.size()) {
                uIManager->rankingTop10_Nickname[i]->text = rowvalue::Text(rows[i], "nickname") + kBoardSuffix;
                if (score) score->text = BoardScoreText(eButton, rowvalue::Text(rows[i], "score"), false);
            } else {
                uIManager->rankingTop10_Nickname[i]->text = "-";
                if (score) score->text = "-";
            }
        }
    }));
    backend->GetMyRankAsync(RankUuidOf(eButton), Guarded([this, eButton](const Reply& reply) {
        const auto& rows = Rows(reply);
        // A failed read and a player without a rank look the same: dashes beside the player's own
        // name.
        if (!reply.IsSuccess() || rows.empty()) {
            DisableMyRank();
            return;
        }
        uIManager->rankingMyRTRank_Rank->text = rowvalue::Text(rows[0], "rank");
        uIManager->rankingMyRTRank_Nickname->text = rowvalue::Text(rows[0], "nickname") + kBoardSuffix;
        uIManager->rankingMyRTRank_Score->text = BoardScoreText(eButton, rowvalue::Text(rows[0], "score"), true);
    }));
}

// The position in rankingButton has to match the enum's number. A number outside the list leaves
// every tab in the inactive colour.
void Server::ChangeButtonColor(int activeNum) {
    for (int i = 0; i < static_cast<int>(uIManager->rankingButton.size()); ++i)
        uIManager->rankingButton[i]->color = i == activeNum ? engine::Color::White() : kInactiveTab;
}

// The name comes from the local nameText, since there is no row to take it from.
void Server::DisableMyRank() {
    uIManager->rankingMyRTRank_Rank->text = "-";
    uIManager->rankingMyRTRank_Nickname->text = bandname::Nickname(nameText->text) + kBoardSuffix;
    uIManager->rankingMyRTRank_Score->text = "-";
}

// Ranked columns are written alone and never retried; "428" only says the value was already there.
// A row not yet known holds the update back; the totals go out once it is.
void Server::UpdateRanked(const std::string& table, const std::string& column, int value, const std::string& inDate) {
    if (inDate.empty()) {
        // Just the fact that something was held is remembered, not the value. SetRanking reads the
        // counters afresh when it sends, so several held calls collapse into one round with the
        // latest totals.
        rankedUpdateHeld_ = true;
        return;
    }
    backend->UpdateRankedColumnAsync(table, column, value, inDate, Guarded([this](const Reply& reply) {
        if (!reply.IsSuccess() && reply.StatusCode() != "428") SendLog(reply);
    }));
}

void Server::ASaveConnectionMin() { UpdateRanked("ranking", "CONNECTION_MIN", connectionMin, rankingInDate); }
void Server::ASaveCatCountRanking() {
    UpdateRanked("ranking", "CAT_COUNT", static_cast<int>(catCaching->holdingCat.size()), rankingInDate);
}
// This counter lives in the "upgrade" table and so needs that table's row key, unlike the three
// others, which write to "ranking".
void Server::UpdateNormalBoxOpenCount() {
    UpdateRanked("upgrade", "normalBoxOpenCount", shop->normalBoxOpenCount, upgradeInDate);
}
void Server::UpdatePremiumBoxOpenCount() {
    UpdateRanked("ranking", "premiumBoxOpenCount", shop->premiumBoxOpenCount, rankingInDate);
}

// Exposes the ranking state and operations by name. The lambdas keep a bare this pointer, so an
// operation must not be run once this Server is destroyed.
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
