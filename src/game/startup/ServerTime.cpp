/*
 * Keeps the player's timers in step with the backend clock: the stored time row is read, the
 * seconds spent away are taken off, and the frame update counts down what is left. Time away is
 * currentTimeDate minus the row's updatedAt, so the clock has to be set before the row's reply is
 * handled. ReadTimeTable is the full load with the daily reset; ReadTimeTable2 follows a pause and
 * refreshes only the cooldowns and the box timer. Both go through CatchUpElapsedTime, which leaves
 * seconds and offlineRewardCheck for CheckOfflineReward. The per-frame countdowns wait for isLogin
 * and isReadEnd.
 */
#include "game/startup/Server.h"

#include <algorithm>
#include <cstdio>

#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/chat/Chat.h"
#include "game/economy/CatManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SoundManger.h"
#include "game/startup/ServiceDate.h"
#include "game/startup/RowValue.h"
#include "platform/engine/LocalSettings.h"
#include "platform/engine/Time.h"

namespace {

constexpr float kReadRetrySeconds = 1.0f;
// Serves both as the most seconds an absence can count for and as the length from which all waits
// are cleared, so changing it moves both.
constexpr int kOfflineSecondsCap = 3600;
constexpr int kDailyMissions = 6;
const engine::Color kBoxWaitingLabel{0.247f, 0.227f, 0.215f, 1};
const engine::Color kBoxWaitingImage{0.6f, 0.6f, 0.6f, 1};
const engine::Color kBoxReadyLabel{0.364f, 0.345f, 0.33f, 1};

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string Format2(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void SetImageColour(engine::GameObject* obj, engine::Color colour) {
    if (!obj) return;
    if (auto* image = obj->GetComponent<engine::Image>()) image->color = colour;
}

}  // namespace

// A pause during loading saves nothing, because isReadEnd is still false. A resume without an
// earlier pause is ignored, so the time row is not read again for it.
void Server::OnApplicationPause(bool pause) {
    if (pause) {
        isPaused = true;
        if (isReadEnd) SaveEndData(true);
        return;
    }
    if (!isPaused) return;
    isPaused = false;
    backend->RefreshAccessToken();
    backend->GetServerTimeAsync(Guarded([this](const Reply& reply) {
        if (reply.IsSuccess()) {
            currentTime = reply.Body().value("utcTime", "");
            if (auto parsed = servicedate::Parse(currentTime)) SetServiceClock(*parsed);
        }
        // Runs even when the time request failed; the span is then measured against whatever
        // currentTimeDate already holds.
        ReadTimeTable2();
    }));
}

// A failed or unreadable answer leaves both as they were.
void Server::CheckTime() {
    Reply reply = backend->GetServerTime();
    if (!reply.IsSuccess()) return;
    const std::string text = reply.Body().value("utcTime", "");
    if (auto parsed = servicedate::Parse(text)) {
        currentTime = text;
        SetServiceClock(*parsed);
    }
}

// Loads the whole time row and repeats itself a second later for as long as the request fails or
// brings no row. A reply that StopsOnDamagedRow accepts ends the load without another try.
void Server::ReadTimeTable() {
    backend->GetMyRowAsync("time", Guarded([this](const Reply& reply) {
        if (StopsOnDamagedRow(reply)) return;
        const nlohmann::json* row = reply.IsSuccess() ? rowvalue::FirstRow(reply.Body()) : nullptr;
        if (!row) {
            Invoke("ReadTimeTable", kReadRetrySeconds, [this] { ReadTimeTable(); });
            return;
        }
        connectionTimeLevel = rowvalue::Int(*row, "connectionTimeLevel");
        catManager->autoClickCooldownTime = rowvalue::Int(*row, "autoClickCooldownTime");
        catManager->feverCooldownTime = rowvalue::Int(*row, "feverCooldownTime");
        timeInDate = rowvalue::Text(*row, "inDate");
        const nlohmann::json& countdown = rowvalue::Map(*row, "time");
        hour = rowvalue::Int(countdown, "hour");
        min = rowvalue::Int(countdown, "min");
        sec = rowvalue::Float(countdown, "sec");

        int attendanceCount = rowvalue::Int(*row, "attendanceCount");
        auto attendanceDate = servicedate::Parse(rowvalue::Text(*row, "attendanceDate"));

        // A row without this column gets it written from the shop's present value, so later reads
        // find it.
        if (rowvalue::Has(*row, "adEquipmentBoxSec")) {
            shop->adEquipmentBoxSec = rowvalue::Float(*row, "adEquipmentBoxSec");
        } else {
            SaveTable(ETableName::time, {{"adEquipmentBoxSec", shop->adEquipmentBoxSec}});
        }

        // An attendance date that is missing or unreadable is passed on as the clock's epoch,
        // 1970-01-01 UTC.
        RestoreAttendanceBoard(attendanceCount, attendanceDate.value_or(servicedate::TimePoint{}));

        // Without a readable updatedAt the span below becomes 0, and CatchUpElapsedTime then
        // changes nothing.
        auto updatedAt = servicedate::Parse(rowvalue::Text(*row, "updatedAt")).value_or(currentTimeDate);
        // A row with no reset date falls back to its last save, so a save made on an earlier day
        // still triggers the daily reset.
        dailyResetDate_ = servicedate::Parse(rowvalue::Text(*row, "dailyResetDate")).value_or(updatedAt);
        // Compares calendar days, not 24-hour spans: a reset at 23:50 and a load at 00:10 in the
        // day zone are 20 minutes apart and still start a new day. The connection level goes back
        // to 1 before ReturnConnectionTime is asked for the minutes.
        if (servicedate::IsLaterDay(currentTimeDate, dailyResetDate_)) {
            dailyResetDate_ = currentTimeDate;
            mbNxetDay = true;
            connectionTimeLevel = 1;
            min = ReturnConnectionTime();
            sec = 0;
        }
        auto span = std::chrono::duration_cast<std::chrono::seconds>(currentTimeDate - updatedAt).count();
        CatchUpElapsedTime(span, true);
        ReduceCount();
    }));
}

// The shorter read after a pause. It does not retry, and it leaves the play-time countdown, the
// attendance board and the daily reset alone.
void Server::ReadTimeTable2() {
    backend->GetMyRowAsync("time", Guarded([this](const Reply& reply) {
        if (const nlohmann::json* row = reply.IsSuccess() ? rowvalue::FirstRow(reply.Body()) : nullptr) {
            catManager->autoClickCooldownTime = rowvalue::Int(*row, "autoClickCooldownTime");
            catManager->feverCooldownTime = rowvalue::Int(*row, "feverCooldownTime");
            shop->adEquipmentBoxSec = rowvalue::Float(*row, "adEquipmentBoxSec");
            auto updatedAt = servicedate::Parse(rowvalue::Text(*row, "updatedAt")).value_or(currentTimeDate);
            // Passing false leaves offlineRewardCheck as it was; it does not clear a reward
            // already pending.
            CatchUpElapsedTime(
                std::chrono::duration_cast<std::chrono::seconds>(currentTimeDate - updatedAt).count(), false);
        }
        // The chat connection may have dropped while the game was away.
        std::string chatOn = engine::LocalSettings::GetString("ChatOn");
        // An empty setting counts as chat switched on. This check runs whether or not the row
        // could be read.
        if ((chatOn == "True" || chatOn.empty()) && !tutorialCheck && isReadEnd && !backend->IsChatConnected()) {
            backend->LeaveChatChannel();
            chat->StartChat();
        }
    }));
}

// Time away counts whole seconds; an hour or more counts as the full hour and ends every wait. A
// clock behind the last save (a span of zero or less) grants nothing.
void Server::CatchUpElapsedTime(long long spanSeconds, bool offerOfflineReward) {
    // Returning here leaves seconds and all cooldowns untouched, also while the name label is
    // still empty.
    if (spanSeconds <= 0 || nameText->text.empty()) return;
    seconds = 0;
    // A span of 5000 s is stored as 3600 and zeroes all three waits, even for a skill that is
    // still running. A span of 1800 s is stored as it is and only shortens them: a box wait of
    // 2000 s drops to 200.
    if (spanSeconds >= kOfflineSecondsCap) {
        seconds = kOfflineSecondsCap;
        catManager->feverCooldownTime = 0;
        catManager->autoClickCooldownTime = 0;
        shop->adEquipmentBoxSec = 0;
    } else {
        seconds = static_cast<int>(spanSeconds);
        UpdateSkillCooldownTime(seconds);
        shop->adEquipmentBoxSec = std::max(0.0f, shop->adEquipmentBoxSec - static_cast<float>(seconds));
    }
    if (offerOfflineReward) offlineRewardCheck = true;
}

// A skill's cooldown runs only once its active time is used up, so a skill with remaining time
// keeps its full cooldown. The result is held at zero: 100 s of cooldown less 130 s gives 0, not
// -30.
void Server::UpdateSkillCooldownTime(int second) {
    if (catManager->autoClickRemainingTime == 0) catManager->autoClickCooldownTime -= second;
    if (catManager->feverRemainingTime == 0) catManager->feverCooldownTime -= second;
    catManager->autoClickCooldownTime = std::max(0, catManager->autoClickCooldownTime);
    catManager->feverCooldownTime = std::max(0, catManager->feverCooldownTime);
}

void Server::InitializeDailyMission() {
    mission->dailyClickCount = 0;
    mission->dailyFeverTimeCount = 0;
    mission->dailyAutoClickCount = 0;
    mission->dailySilverCatClickCount = 0;
    mission->dailyGoldCatClickCount = 0;
    // Also sets the list's length to kDailyMissions, whatever it held before. The save comes last
    // so that it sees the cleared values.
    mission->dailyMissionClear.assign(kDailyMissions, 0);
    ASaveDayilyMissionInitialization();
}

// Relies on CatchUpElapsedTime having run first: it sets the flag and the seconds, at most 3600,
// that are handed over with goldPerSecond. The shared background is hidden only when there is no
// reward to show.
void Server::CheckOfflineReward() {
    for (engine::GameObject* panel : rtRankObjects) panel->SetActive(false);
    if (offlineRewardCheck) {
        goldManager->calculateMultiplication(goldManager->goldPerSecond, static_cast<float>(seconds));
        uIManager->offLineRewardPopUp->SetActive(true);
        soundManger->PlayFullGetSound();
    } else {
        popUpBG->SetActive(false);
    }
    SetImageColour(popUpBG, {0, 0, 0, 0.533f});
    soundManger->PlayMenuButtonSound();
}

void Server::UpdateFrameTimers() {
    if (isLogin && isReadEnd) {
        CheckDayChange();
        UpdateAdEquipmentBoxTimer();
        if (!timecheck) UpdatePlayTimeCountdown();
    }
    if (isLogin) {
        connectionSec += engine::Time::deltaTime();
        // Carries the remainder over: 60.2 s becomes one more minute and 0.2 s, so no play time is
        // lost at the turn of the minute.
        if (connectionSec >= 60) {
            ++connectionMin;
            connectionSec -= 60;
        }
    }
}

// isReadyAdEquipmentBox remembers which look is showing, so colours change only when the state
// flips, while the waiting text is rewritten each frame. The box's image sits on the label's
// parent and its icon is that parent's first child; SetImageColour skips either one if it is
// absent.
void Server::UpdateAdEquipmentBoxTimer() {
    engine::Text* label = shop->adEquipmentBoxTimeText;
    engine::GameObject* control = label->gameObject().parent();
    engine::GameObject* icon = control && control->childCount() > 0 ? control->GetChild(0) : nullptr;
    if (shop->adEquipmentBoxSec > 0) {
        shop->adEquipmentBoxSec -= engine::Time::deltaTime();
        // The fraction is cut off, so 125.9 s shows as "02 : 05". A last step to -0.01 still shows
        // zeros, and the next frame switches to the ready look.
        int whole = static_cast<int>(shop->adEquipmentBoxSec);
        label->text = Format2(whole / 60) + " : " + Format2(whole % 60);
        if (isReadyAdEquipmentBox) {
            isReadyAdEquipmentBox = false;
            label->color = kBoxWaitingLabel;
            SetImageColour(control, kBoxWaitingImage);
            SetImageColour(icon, kBoxWaitingImage);
        }
    } else if (!isReadyAdEquipmentBox) {
        isReadyAdEquipmentBox = true;
        label->text = "무료 뽑기";
        label->color = kBoxReadyLabel;
        SetImageColour(control, engine::Color::White());
        SetImageColour(icon, engine::Color::White());
    }
}

// Each displayed minute lasts 59 s: the label runs 59 ... 1 and the seconds restart at 59.
void Server::UpdatePlayTimeCountdown() {
    engine::GameObject* labelParent = timeText->gameObject().parent();
    // All zeros on entry means nothing is left to wait for: below the top level the button is
    // offered, at the top level the label reads CLEAR. Setting timecheck then keeps
    // UpdateFrameTimers from calling this again until the flag is cleared.
    if (hour == 0 && min == 0 && sec == 0) {
        if (connectionTimeLevel < connectionTimeMaxLevel) {
            ActivateConnectionTimeButton();
            timeText->text = "CLICK";
            GameTimenewIcon->SetActive(true);
            currentTimeAnimator->SetEnabled(true);
        } else {
            timeText->text = "CLEAR";
            if (auto* animator = labelParent->GetComponent<engine::Animator>()) animator->SetEnabled(false);
            labelParent->transform.localRotation = 0;
        }
        timecheck = true;
        return;
    }
    sec -= engine::Time::deltaTime();
    if (sec < 0) {
        if (min < 0 && hour > 0) {
            --hour;
            min += 59;
            sec += 59;
        } else {
            --min;
            if (min < 0) {
                timecheck = true;
                timeText->text = "CLICK";
                min = 0;
                sec = 0;
                currentTimeAnimator->SetEnabled(true);
                return;
            }
            // Adding keeps the overshoot: with min 5 and sec 0, a frame of 0.02 s gives min 4 and
            // sec 58.98, shown as "04:59".
            sec += 59;
        }
    }
    int shown = static_cast<int>(sec) + 1;
    timeText->text = hour <= 0 ? Format2(min) + ":" + Format2(shown)
                               : std::to_string(hour) + ":" + Format2(min) + ":" + Format2(shown);
}

// Exposes the timing state and operations under their names. The callbacks capture this, so they
// may be called only while the Server exists.
void Server::RegisterTime(engine::Registry::Entry& entry) {
    entry.Field("currentTime", currentTime);
    // Converted to time_t, so the value read here is a count of whole seconds.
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
