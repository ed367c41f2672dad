#include "game/startup/Server.h"

#include "game/cats/Shop.h"
#include "game/startup/ServiceDate.h"
#include "platform/engine/Time.h"

// The service's clock as last read, moved on by the time the game has run since.
std::chrono::system_clock::time_point Server::ServiceNow() const {
    return currentTimeDate + std::chrono::microseconds(engine::Time::timeMicros() - clockReadAt_);
}

void Server::SetServiceClock(std::chrono::system_clock::time_point now) {
    currentTimeDate = now;
    clockReadAt_ = engine::Time::timeMicros();
}

// The day of the last daily reset is stored with the time row, so the reset happens once per day
// however the day is reached: at start-up, on coming back from the background, or while playing
// across midnight. Rows saved before the date was stored fall back to the row's last change.
void Server::CheckDayChange() {
    if (isPaused || !servicedate::IsLaterDay(ServiceNow(), dailyResetDate_)) return;
    StartNewDay();
}

void Server::StartNewDay() {
    mbNxetDay = true;
    dailyResetDate_ = ServiceNow();
    connectionTimeLevel = 1;
    min = ReturnConnectionTime();
    sec = 0;
    timecheck = false;
    currentTimeAnimator->SetEnabled(false);
    GameTimenewIcon->SetActive(false);
    DeactivateConnectionTimeButton();
    connectionTimeFishAmount->text = std::to_string(ReturnConnectionTimeLevelReward());
    InitializeDailyMission();
    mission->ShowNewDailyMissions();
    TopUpAdEquipmentBoxes();
    ASaveTParam("time", "mission", timeInDate, missionInDate,
                {{"connectionTimeLevel", connectionTimeLevel},
                 {"dailyResetDate", servicedate::Format(dailyResetDate_)}},
                {{"temp", shop->temp}});
}

// A new day fills the day's ad equipment boxes and brings the free draw.
void Server::TopUpAdEquipmentBoxes() {
    for (int k = ReturnAdEquimentBoxCount(); k < Shop::FREE_EQUIPMENT_BOX_COUNT; ++k)
        shop->temp.push_back(Shop::AD_EQUIMENT_NUM);
    shop->adEquipmentBoxCountText->text = "남은 횟수 x " + std::to_string(Shop::FREE_EQUIPMENT_BOX_COUNT);
    shop->AddInTemp(FREE_DRAW_TEMP_NUM, false);
}
