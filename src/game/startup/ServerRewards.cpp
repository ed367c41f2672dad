/*
 * Pays out the two timed rewards, the daily attendance board of seven cards and the reward for
 * time spent in the game. An attendance claim runs from CheckAttendance, which settles the day and
 * the count, to RewardAttendance, which pays, and ends by saving the new date and count. The
 * play-time reward depends on hour, min and sec having reached zero: the popup and its routine
 * reflect that state, and the button checks it again before GetConnectionTimeReward pays and
 * starts the next wait. Both read their amounts from chart rows.
 */
#include "game/startup/Server.h"
#include "game/progress/PlayStatistics.h"

#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/economy/FishManager.h"
#include "game/economy/SoundManger.h"
#include "game/startup/ChartCell.h"
#include "game/startup/ServiceDate.h"
#include "game/startup/RowValue.h"

namespace {

const engine::Color kClaimGrey{0.678f, 0.678f, 0.678f, 1};
constexpr const char* kFirstAttendanceDate = "04/01/2020 16:06:37";

// Null goes in and null comes out, as with Show and At below. The calls can therefore be nested,
// and a card or child absent from the scene is skipped instead of crashing.
engine::GameObject* FirstChild(engine::GameObject* obj) {
    return obj && obj->childCount() > 0 ? obj->GetChild(0) : nullptr;
}

void Show(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

template <class T>
T* At(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

}  // namespace

// Rebuilds the board from the saved claim count and the last claim date. With a count of 3, cards
// 0 to 2 are covered. If the last claim was today, card 2 is framed; otherwise card 3 is framed,
// uncovered and announced by the "new" icons.
void Server::RestoreAttendanceBoard(int count, std::chrono::system_clock::time_point last) {
    for (int i = 0; i < count; ++i) Show(At(disabledImage, i), true);
    if (count == Max_ATTENDANCE) {
        Show(FirstChild(At(disabledImage, 6)), true);
        Show(eventCat, false);
    }
    // The same-day test comes before the test for a full board, so a player who took the last card
    // today still sees it framed. A full board from an earlier day just loses its button.
    if (servicedate::IsSameDay(last, currentTimeDate)) {
        uIManager->DeactivateAttendanceButton();
        if (auto* frame = At(outLine, count - 1)) frame->SetEnabled(true);
    } else if (count < Max_ATTENDANCE) {
        if (auto* frame = At(outLine, count)) frame->SetEnabled(true);
        Show(At(disabledImage, count), false);
        Show(uIManager->AttendanceNewIcon, true);
        Show(uIManager->MenuNewIcon, true);
    } else {
        uIManager->DeactivateAttendanceButton();
    }
}

void Server::CheckNormalAttendance() { CheckAttendance(false); }
void Server::CheckAdAttendance() { CheckAttendance(true); }

// Works out today, the last claim and the count, refuses a second claim on the same day, then pays
// and saves. The count is the zero-based index of the card now due.
void Server::CheckAttendance(bool bAdCheck) {
    servicedate::TimePoint now, last;
    int count = 0;
    // The first check does without the stored row: the count stays 0 and the last claim is a fixed
    // past date. The flag is dropped at once, so later calls in this session read the service
    // instead.
    if (bFirstCheck) {
        bFirstCheck = false;
        now = servicedate::Parse(currentTime).value_or(currentTimeDate);
        last = *servicedate::Parse(kFirstAttendanceDate);
    } else {
        Reply time = backend->GetServerTime();
        Reply reply = backend->GetMyRow("time");
        const nlohmann::json* row = reply.IsSuccess() ? rowvalue::FirstRow(reply.Body()) : nullptr;
        auto parsedNow = servicedate::Parse(time.Body().value("utcTime", ""));
        // Without the service's word on today and on the last claim nothing can be paid safely.
        if (!time.IsSuccess() || !row || !parsedNow) return;
        now = *parsedNow;
        // An unreadable claim date becomes the clock's epoch, which counts as another day and so
        // permits the claim.
        last = servicedate::Parse(rowvalue::Text(*row, "attendanceDate")).value_or(servicedate::TimePoint{});
        count = rowvalue::Int(*row, "attendanceCount");
    }
    // Cards are indexed 0 to 6, so a count of 7 means the board is complete.
    if (count > 6 || servicedate::IsSameDay(now, last)) return;
    uIManager->DeactivateAttendanceButton();
    Show(At(disabledImage, count), true);
    // True is returned for fish days alone, and these get the animated stamp here. On box days
    // RewardAttendance hides the board itself and returns false.
    if (RewardAttendance(count, bAdCheck)) {
        if (engine::GameObject* stamp = FirstChild(At(disabledImage, count))) {
            stamp->SetActive(true);
            if (auto* animator = stamp->GetComponent<engine::Animator>()) animator->SetEnabled(true);
        }
    }
    Ads::etc = "출석 보상";
    if (playStatistics) playStatistics->CountAttendanceDay();
    // The time that passed the day check is the one saved, together with the raised count, so the
    // next call compares against this claim.
    SaveTable(ETableName::time, {{"attendanceDate", servicedate::Format(now)}, {"attendanceCount", count + 1}});
}

// Cards 2, 3 and 6 give a box or a cat; the others give fish. Watching an ad doubles the fish
// alone: a chart value of 100 on card 4 pays 200 with bAdCheck and 100 without.
bool Server::RewardAttendance(int attendanceCount, bool bAdCheck) {
    if (attendanceCount > 6) return false;
    Show(uIManager->AttendanceNewIcon, false);
    --uIManager->MenuNewIconCount;
    uIManager->CheckMenuNewIconCount();
    Show(uIManager->MenuNewIcon, false);
    int value = chart::Int(dailyAttendanceData, attendanceCount, "DailyAttendance_Give_Count");
    // The box results need the screen, so both the attendance popup and the parent of the gold
    // text are hidden.
    auto hideBoard = [this] {
        Show(AttendancePopup, false);
        if (shop->boxResultButtonGoldText) Show(shop->boxResultButtonGoldText->gameObject().parent(), false);
    };
    switch (attendanceCount) {
        case 6:
            shop->GetCat(value);
            shop->StartRoutine("DrawPremiumBoxCo", shop->DrawPremiumBoxCo(value));
            hideBoard();
            Show(FirstChild(At(disabledImage, 5)), true);
            Show(eventCat, false);
            return false;
        case 3:
            shop->OpenEquipmentBox();
            hideBoard();
            Show(FirstChild(At(disabledImage, 2)), true);
            return false;
        case 2:
            shop->OpenPremiumBox();
            hideBoard();
            Show(FirstChild(At(disabledImage, 1)), true);
            return false;
        default:
            saveAmout = value;
            AddFish(bAdCheck ? value * 2 : value, true, true, true);
            soundManger->PlayFullGetSound();
            return true;
    }
}

std::string Server::PlayTimePopupText(const std::string& remaining) const {
    return "우리 팬의 조공이다냥!\n<size=45><color=#D23953>다음 보상까지 남은 시간</color>\n" + remaining + "</size>";
}

// Opens the popup in one of three states: claimable when the timer is at zero, finished when the
// highest level is reached, or waiting. The routine that follows the timer is started for the
// waiting state alone.
void Server::ActiveConnectionTimePopUp() {
    uIManager->ActiveAndAddFloatList(popUpBG);
    uIManager->ActiveAndAddFloatList(ConnectionTimePopup);
    connectionTimeFishAmount->text = std::to_string(ReturnConnectionTimeLevelReward());
    Show(FirstChild(&connectionTimeFishAmount->gameObject()), true);
    Show(&ConnectionTimeButton.at(1)->gameObject(), false);
    if (hour == 0 && min == 0 && sec == 0) {
        if (connectionTimeLevel < connectionTimeMaxLevel) {
            ConnectionTimePopupText->text = PlayTimePopupText(timeText->text);
            ActivateConnectionTimeButton();
        } else {
            DeactivateConnectionTimeButton();
            connectionTimeFishAmount->text = "역시 우리 팬이다냥";
            ConnectionTimePopupText->text = PlayTimePopupText(timeText->text);
        }
        return;
    }
    DeactivateConnectionTimeButton();
    StartRoutine("CheckPopupActive", CheckPopupActive());
}

// Copies the remaining time into the popup once per frame. It ends when the popup closes, or when
// the timer reaches zero and the buttons light up.
engine::Routine Server::CheckPopupActive() {
    while (ConnectionTimePopup->activeSelf()) {
        if (hour == 0 && min == 0 && sec == 0) {
            ConnectionTimePopupText->text = PlayTimePopupText("00:00");
            ActivateConnectionTimeButton();
            co_return;
        }
        ConnectionTimePopupText->text = PlayTimePopupText(timeText->text);
        // Handing the frame back here is essential: without it the loop would spin with nothing
        // able to advance the timer or close the popup.
        co_await engine::NextFrame();
    }
}

// The grey state is just a colour and does not block a press, so the condition is tested again
// before anything is paid.
void Server::ClcikConnectionTimeButton(bool isAd) {
    if (!CheckConnectionTimeCondition()) return;
    GetConnectionTimeReward(isAd);
}

bool Server::CheckConnectionTimeCondition() {
    if (hour == 0 && min == 0 && sec == 0 && connectionTimeLevel < connectionTimeMaxLevel) return true;
    uIManager->ActivePuchaseFailedPopup(99, "아직 대기 시간이 남았습니다.");
    return false;
}

// The order matters: the reward is read at the current level, then the level rises, and the label
// and the new wait are read at the next one. Going from level 1 to 2, row 0 is paid and row 1 sets
// the wait.
void Server::GetConnectionTimeReward(bool isAd) {
    currentTimeAnimator->SetEnabled(false);
    // Disabling an animator leaves the transforms where the animation stopped, so rotation and
    // scale are put back by hand.
    if (engine::GameObject* labelParent = timeText->gameObject().parent()) labelParent->transform.localRotation = 0;
    timeText->gameObject().transform.localScale = {1, 1, 1};
    Ads::etc = "접속시간 보상";
    ConnectionTimePopup->SetActive(false);
    DeactivateConnectionTimeButton();
    int num = ReturnConnectionTimeLevelReward();
    if (isAd) {
        AddFish(num * 2, false, true, false);
        Param fields = {{"광고 시청", "접속시간 보상"}};
        // The fields are captured by copy because the reply arrives after this method has
        // returned.
        backend->InsertLogAsync("AD", fields, Guarded([this, fields](const Reply& reply) { CheckResult(reply, fields); }));
    } else {
        AddFish(num, false, true, false);
    }
    bDisableBG = true;
    soundManger->PlayFullGetSound();
    timecheck = false;
    ++connectionTimeLevel;
    connectionTimeFishAmount->text = std::to_string(ReturnConnectionTimeLevelReward());
    hour = 0;
    min = ReturnConnectionTime();
    sec = 0;
    GameTimenewIcon->SetActive(false);
    // The fish total and the new level belong to different tables but are handed over in one call,
    // after both have changed.
    ASaveTParam("item", "time", itemInDate, timeInDate, {{"fish", fishManager->fish}},
                {{"connectionTimeLevel", connectionTimeLevel}});
}

// Levels start at 1 and chart rows at 0, hence the minus one. The chart amount is doubled here,
// and an ad doubles it once more: 50 in the chart pays 100, or 200 with an ad.
int Server::ReturnConnectionTimeLevelReward() {
    return 2 * chart::Int(dwellData, connectionTimeLevel - 1, "Dwell_Give_Count");
}

// The chart holds seconds and the timer is set in whole minutes, so the division drops the rest:
// 600 gives 10, 90 gives 1.
int Server::ReturnConnectionTime() { return chart::Int(dwellData, connectionTimeLevel - 1, "Dwell_Sec_Time") / 60; }

void Server::ActivateConnectionTimeButton() {
    ConnectionTimeButton.at(0)->color = engine::Color::White();
    ConnectionTimeButton.at(1)->color = engine::Color::White();
    if (auto* icon = FirstChild(&ConnectionTimeButton.at(1)->gameObject()))
        if (auto* image = icon->GetComponent<engine::Image>()) image->color = engine::Color::White();
}

// Tints both buttons and the second one's icon grey, and changes nothing else about them. The at()
// calls throw if the scene supplies fewer than two buttons, whereas the icon is optional.
void Server::DeactivateConnectionTimeButton() {
    ConnectionTimeButton.at(0)->color = kClaimGrey;
    ConnectionTimeButton.at(1)->color = kClaimGrey;
    if (auto* icon = FirstChild(&ConnectionTimeButton.at(1)->gameObject()))
        if (auto* image = icon->GetComponent<engine::Image>()) image->color = kClaimGrey;
}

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
    // The routine is registered through StartRoutine under the same name ActiveConnectionTimePopUp
    // uses, since calling the coroutine and dropping its result would not hand it to the
    // scheduler.
    entry.Op("CheckPopupActive", [this] { StartRoutine("CheckPopupActive", CheckPopupActive()); });
}
