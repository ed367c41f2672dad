/*
 * Runs two skills, a gold-multiplying fever and an auto-clicker, each through Ready, Proceeding
 * and DuringCoolTime. Opening the popup for a skill sets isFever, and the start and reset paths
 * read that flag to know which skill they act on. Starting a skill fills its remaining time; a
 * timer that re-invokes itself every second counts that down, then the cooldown, then makes the
 * skill Ready again. CatManagerStart has to run once the charts, levels and cooldowns are in
 * place, since it derives durations and labels from them. Upgrades cost fish, and so does
 * resetting a cooldown unless isAd is set.
 */
#include "game/economy/CatManager.h"
#include "game/progress/PlayStatistics.h"

#include <cstdio>

#include "game/cats/ChatController.h"
#include "game/cats/UIManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/NumberText.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Mission.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace {

// Rows of the buff chart, one per skill; the cooldown, the top level and the step per level are
// read from them.
constexpr int kFeverRow = 0;
constexpr int kAutoClickRow = 1;
// Fish taken for skipping a cooldown. Holding exactly 10 is enough, as InitializeTimeRemaining
// refuses only below it.
constexpr int kResetFish = 10;
// Kinds passed to the failure popup: this one goes with an empty text, kOwnText with a message
// written here.
constexpr int kNotEnoughFish = 1;
constexpr int kOwnText = 99;
const engine::Color kYellow{1, 0.95f, 0, 1};
const engine::Color kButtonGrey{0.66f, 0.66f, 0.66f, 1};

engine::Color Grey(float level) { return {level, level, level, 1}; }

// A button and the picture inside it share one colour.
void Tint(engine::Image* button, engine::Color colour) {
    button->color = colour;
    // With no child, or a first child without an Image, only the button itself is coloured.
    if (engine::GameObject* picture = button->gameObject().GetChild(0))
        if (auto* image = picture->GetComponent<engine::Image>()) image->color = colour;
}

}  // namespace

void CatManager::CatManagerStart() {
    // Derived from the level, so it has to be worked out again whenever autoclickLevel changes, as
    // UpgradeAutoClick does.
    autoClickDuration = CalculateAutoClickTime(autoclickLevel);
    feverDuration = 30;
    feverFigures = 1;
    feverTimeText->text = ReturnMinAndSecFormat(feverRemainingTime);
    UpdateFeverText(chart::Text(server->upgradeData, feverLevel, "Upgrade_BUFF1000_Fish"));
    UpdateAutoClickText(chart::Text(server->upgradeData, autoclickLevel, "Upgrade_BUFF2000_Fish"));
    // A cooldown of 2 seconds or more is resumed: the label shows it in full and the first tick
    // comes a second later. With 0 or 1 left the state is not touched, so it stays at its default,
    // Ready.
    if (feverCooldownTime > 1) {
        eFieverState = EFieverState::DuringCoolTime;
        feverTimeText->gameObject().SetActive(true);
        feverTimeText->color = engine::Color::White();
        feverTimeText->text = ReturnMinAndSecFormat(feverCooldownTime);
        feverTimeImage->color = Grey(0.39f);
        feverIcon->color = Grey(0.39f);
        cooltimeIcon[0]->SetActive(true);
        Invoke("FeverCooldownTimer", 1, [this] { FeverCooldownTimer(); });
    }
    // The same resume for the auto-click. It has its own invoke name, so both cooldowns can tick
    // side by side.
    if (autoClickCooldownTime > 1) {
        eAutoClickState = EAutoClickState::DuringCoolTime;
        AutoClickTimeText->gameObject().SetActive(true);
        AutoClickTimeText->color = engine::Color::White();
        AutoClickTimeText->text = ReturnMinAndSecFormat(autoClickCooldownTime);
        AutoClickTimeImage->color = Grey(0.5f);
        autoclickIcon->color = Grey(0.5f);
        cooltimeIcon[1]->SetActive(true);
        Invoke("AutoClickCooldownTimer", 1, [this] { AutoClickCooldownTimer(); });
    }
}

// Level 0 already gives 1.5 times the gold and each level adds the chart's step. With a step of
// 0.5, level 3 would give 0.5 * 3 + 1.5 = 3.
float CatManager::CalculateFeverFigures(int Level) {
    return chart::Float(server->buffData, kFeverRow, "buff_Upgrade_Gold_per") * static_cast<float>(Level) + 1.5f;
}

// Seconds of auto-clicking: 20 at level 0 plus the chart's step per level, so a step of 2 would
// give 30 at level 5.
int CatManager::CalculateAutoClickTime(int Level) {
    return Level * chart::Int(server->buffData, kAutoClickRow, "buff_Upgrade_Buff_Time") + 20;
}

// 125 becomes "02:05". Minutes wrap at 60 and hours are dropped, so 3725 seconds reads "02:05" as
// well.
std::string CatManager::ReturnMinAndSecFormat(int RemainingTime) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", (RemainingTime / 60) % 60, RemainingTime % 60);
    return buffer;
}

// Levels count from 0 in the code and from 1 on screen. The price arrives as chart text and is
// shown unconverted, while the last line previews the multiplier of the next level.
void CatManager::UpdateFeverText(std::string needFish) {
    FeverLevel->text = "Lv." + std::to_string(feverLevel + 1);
    FeverUpgradeNeedFish->text = needFish;
    upgradeNextLevelContent->text =
        "강화 시 골드 " + numbertext::Shortest(CalculateFeverFigures(feverLevel + 1)) + "배 획득";
}

// Shows the current duration as well as the next one. Both are calculated from autoclickLevel, not
// read from autoClickDuration, so only the level must be up to date before the call.
void CatManager::UpdateAutoClickText(std::string needFish) {
    autoClickLevelText->text = "Lv." + std::to_string(autoclickLevel + 1);
    autoClickUpgradeNeedFish->text = needFish;
    upgradeAutoClcikText->text = "냥냥모드 " + std::to_string(CalculateAutoClickTime(autoclickLevel)) + "초";
    autoClickNextText->text =
        "강화 시 " + std::to_string(CalculateAutoClickTime(autoclickLevel + 1)) + "초 동안 자동 클릭";
}

// Does nothing while a fever runs. isFever must be set before the popup is filled, since
// ActiveRemainingTimePopup and later the start and reset methods pick the skill by it.
void CatManager::AcitveFeverPopup() {
    if (eFieverState == EFieverState::Proceeding) return;
    isFever = true;
    if (server->popUpBG) server->popUpBG->SetActive(true);
    soundManger->PlayMenuButtonSound();
    ActiveRemainingTimePopup(eFieverState != EFieverState::Ready);
}

// The auto-click counterpart, which clears isFever. Proceeding has already returned, so a state
// other than Ready can only be the cooldown here.
void CatManager::AcitveAutoClickPopup() {
    if (eAutoClickState == EAutoClickState::Proceeding) return;
    isFever = false;
    if (server->popUpBG) server->popUpBG->SetActive(true);
    soundManger->PlayMenuButtonSound();
    ActiveRemainingTimePopup(eAutoClickState != EAutoClickState::Ready);
}

// Mirrors a timer label into the popup every frame, so the popup needs no countdown of its own.
// The loop has no end; it runs until its routine is stopped by name.
engine::Routine CatManager::CopyTimeText(engine::Text* from) {
    while (true) {
        popupRemainingTime->text = from->text;
        co_await engine::NextFrame();
    }
}

// Stops both copies, so the caller need not know which skill the popup was opened for.
void CatManager::StopTimeCopy() {
    StopRoutine("CopyFeverTime");
    StopRoutine("CopyAutoClickTime");
}

// Fills the popup that both skills share. Despite its name, isProceeding is true for a skill that
// is cooling down, as the two callers above turn a running one away.
void CatManager::ActiveRemainingTimePopup(bool isProceeding) {
    // The fever's 30 seconds are written into the text and must be kept in step with
    // feverDuration; the auto-click's seconds are calculated.
    skillExplainText->text =
        isFever ? "30초 동안 골드 " + numbertext::Shortest(CalculateFeverFigures(feverLevel)) +
                      "배 획득\n<size=45>재사용 대기 시간:</size>"
                : std::to_string(CalculateAutoClickTime(autoclickLevel)) +
                      "초 동안 자동 클릭\n<size=45>재사용 대기 시간:</size>";
    if (isProceeding) {
        if (isFever)
            StartRoutine("CopyFeverTime", CopyTimeText(feverTimeText));
        else
            StartRoutine("CopyAutoClickTime", CopyTimeText(AutoClickTimeText));
        // InitializeButton is white only during a cooldown and skillAdButton only when the skill
        // is Ready. This is colour alone; the refusals are in StartSelectedSkill and
        // InitializeTimeRemaining.
        Tint(skillAdButton, kButtonGrey);
        Tint(InitializeButton, engine::Color::White());
    } else {
        popupRemainingTime->text = timeOff;
        Tint(skillAdButton, engine::Color::White());
        Tint(InitializeButton, kButtonGrey);
    }
    // Sprites are stored in pairs, 0 and 1 for the fever, 2 and 3 for the auto-click, so the list
    // needs at least four entries.
    const int first = isFever ? 0 : 2;
    popupSkillImage[0]->sprite = popupSkillSprite[first];
    popupSkillImage[1]->sprite = popupSkillSprite[first + 1];
    uIManager->ActiveRemainingTimePopup();
}

void CatManager::InactiveRemainingTimePopup() {
    // The picture on show tells which copy to stop, so this relies on sprite 0 differing from
    // sprite 2.
    if (popupSkillImage[0]->sprite == popupSkillSprite[0])
        StopRoutine("CopyFeverTime");
    else
        StopRoutine("CopyAutoClickTime");
    RemainingTimePopup->SetActive(false);
    if (server->popUpBG) server->popUpBG->SetActive(false);
    soundManger->PlayMenuButtonSound();
}

bool CatManager::CheckSkillReady() {
    return isFever ? eFieverState == EFieverState::Ready : eAutoClickState == EAutoClickState::Ready;
}

// Checks readiness first, because ActivateSkill starts the skill in whatever state it is.
void CatManager::StartSelectedSkill() {
    if (!CheckSkillReady()) {
        uIManager->ActivePuchaseFailedPopup(kOwnText, "아직 대기 시간이 남았습니다.");
        return;
    }
    ActivateSkill(false);
}

// Starts the skill isFever points at, then closes the popup. The parameter is unnamed because the
// steps are the same with or without an ad.
void CatManager::ActivateSkill(bool /*isAD*/) {
    if (isFever)
        ActivateFever();
    else
        ActivateAutoClick();
    Tint(InitializeButton, engine::Color::White());
    InactiveRemainingTimePopup();
}

// ---------------------------------------------------------------- fever

void CatManager::ActivateFever() {
    eFieverState = EFieverState::Proceeding;
    chatController->ActiveNormalCatChat();
    feverTimeParticle->Play();
    feverTimeText->color = kYellow;
    goldManager->goldAmountPerClick_Text->color = {0.9f, 0, 0, 1};
    // The order matters: the multiplier is set, the gold manager refreshes, and only then is
    // totalGoldPerClick read for the label. Reading it sooner would show the amount from before
    // the refresh.
    feverFigures = CalculateFeverFigures(feverLevel);
    goldManager->RefreshTotalGoldPerClick(false);
    goldManager->upgradeManager->LoadGoldAmount(numbertext::WholeAmount(goldManager->totalGoldPerClick));
    goldManager->upgradeManager->ConvertToSuitably(goldManager->goldAmountPerClick_Text);
    feverTimeText->gameObject().SetActive(true);
    feverTimeText->text = ReturnMinAndSecFormat(feverDuration);
    feverTimeImage->color = Grey(0.39f);
    feverIcon->color = Grey(0.39f);
    // FeverTimer takes the first second off at once, so the label goes straight to 00:29, yet the
    // fever still lasts its full 30 seconds.
    feverRemainingTime = feverDuration;
    FeverTimer();
    // Without a clip or an audio source the fever starts silently.
    if (!soundManger->sfxClips.empty() && soundManger->sfxAudioSource)
        soundManger->sfxAudioSource->PlayOneShot(soundManger->sfxClips[0]);
    mission->AddFeverTimeCount();
    if (server->playStatistics) server->playStatistics->CountFever();
}

// One tick a second. From 30, the calls at 0 to 29 seconds bring the count down to 0, and the call
// at 30 seconds ends the fever and begins the cooldown, whose first tick also runs at once.
void CatManager::FeverTimer() {
    if (feverRemainingTime > 0) {
        --feverRemainingTime;
        feverTimeText->text = ReturnMinAndSecFormat(feverRemainingTime);
        Invoke("FeverTimer", 1, [this] { FeverTimer(); });
        return;
    }
    feverTimeParticle->Stop();
    EndFiver();
    feverCooldownTime = chart::Int(server->buffData, kFeverRow, "buff_Upgrade_Cool");
    FeverCooldownTimer();
}

// Resets the multiplier and moves to the cooldown state, but does not start the countdown;
// FeverTimer does that right after.
void CatManager::EndFiver() {
    eFieverState = EFieverState::DuringCoolTime;
    feverFigures = 1;
    goldManager->goldAmountPerClick_Text->color = Grey(0.196f);
    // The label goes back to goldPerClick; during the fever it showed totalGoldPerClick.
    goldManager->upgradeManager->LoadGoldAmount(numbertext::WholeAmount(goldManager->goldPerClick));
    goldManager->upgradeManager->ConvertToSuitably(goldManager->goldAmountPerClick_Text);
    feverTimeText->color = engine::Color::White();
}

void CatManager::FeverCooldownTimer() {
    if (feverCooldownTime > 0) {
        --feverCooldownTime;
        // While a fever runs, the label belongs to FeverTimer, so a cooldown tick leaves it alone.
        if (eFieverState != EFieverState::Proceeding) {
            feverTimeText->text = ReturnMinAndSecFormat(feverCooldownTime);
            cooltimeIcon[0]->SetActive(true);
        }
        Invoke("FeverCooldownTimer", 1, [this] { FeverCooldownTimer(); });
        return;
    }
    FeverReady();
}

void CatManager::FeverReady() {
    eFieverState = EFieverState::Ready;
    feverTimeImage->color = engine::Color::White();
    feverIcon->color = engine::Color::White();
    feverTimeText->gameObject().SetActive(false);
    cooltimeIcon[0]->SetActive(false);
    // The copy has to end before timeOff is written, or its next frame would put the timer label's
    // text back over it.
    StopRoutine("CopyFeverTime");
    popupRemainingTime->text = timeOff;
    Tint(InitializeButton, kButtonGrey);
    Tint(skillAdButton, engine::Color::White());
}

// ---------------------------------------------------------------- auto-click

void CatManager::ActivateAutoClick() {
    // Must be set before the tapping routine starts, since that loop runs only while the state is
    // Proceeding.
    eAutoClickState = EAutoClickState::Proceeding;
    AutoClickTimeImage->color = Grey(0.5f);
    autoclickIcon->color = Grey(0.5f);
    AutoClickTimeText->color = kYellow;
    AutoClickTimeText->gameObject().SetActive(true);
    StartRoutine("AutoClickTapping", AutoClickTapping());
    StartRoutine("AutoClickPaw", AutoClickPaw());
    // Copied at the start, so an upgrade bought during a run lengthens the next run, not this one.
    autoClickRemainingTime = autoClickDuration;
    AutoClickTimer();
    mission->AddAutoClickCount();
    if (server->playStatistics) server->playStatistics->CountAutoClick();
}

// Taps about 14 times a second, so the 20 seconds of level 0 give roughly 285 taps. It needs no
// stop call: it ends by itself once AutoClickTimer moves the state on.
engine::Routine CatManager::AutoClickTapping() {
    while (eAutoClickState == EAutoClickState::Proceeding) {
        goldManager->AddGoldPerClick(false, true);
        co_await engine::Wait(0.07f);
    }
}

engine::Routine CatManager::AutoClickPaw() {
    engine::GameObject& paw = AutoClickCatFoot->gameObject();
    paw.SetActive(true);
    AutoClickCatFoot->color.a = 1;
    paw.transform.localScale = {0.691f, 0.691f, 0.691f};
    co_await engine::Wait(0.4f);
    // After 0.4 seconds fully opaque, the fade begins at 0.691, not at 1. Losing 0.8 a second it
    // takes about 0.86 seconds, while the scale shrinks from 0.691 to about 0.35. deltaTime keeps
    // that pace the same at any frame rate.
    float a = 0.691f;
    float s = 0.691f;
    while (AutoClickCatFoot->color.a > 0) {
        a -= 0.8f * engine::Time::deltaTime();
        s -= 0.4f * engine::Time::deltaTime();
        AutoClickCatFoot->color.a = a;
        paw.transform.localScale = {s, s, s};
        co_await engine::NextFrame();
    }
    if (AutoClickCatFoot->color.a < 0.01f) paw.SetActive(false);
}

// Counts like FeverTimer: a 20-second run shows 00:19 at once and still lasts 20 seconds.
void CatManager::AutoClickTimer() {
    if (autoClickRemainingTime > 0) {
        --autoClickRemainingTime;
        AutoClickTimeText->text = ReturnMinAndSecFormat(autoClickRemainingTime);
        Invoke("AutoClickTimer", 1, [this] { AutoClickTimer(); });
        return;
    }
    // This change is also what ends AutoClickTapping, at its next check.
    eAutoClickState = EAutoClickState::DuringCoolTime;
    AutoClickTimeText->color = engine::Color::White();
    StopRoutine("CopyAutoClickTime");
    autoClickCooldownTime = chart::Int(server->buffData, kAutoClickRow, "buff_Upgrade_Cool");
    AutoClickCooldownTimer();
}

// A cooldown of 60 shows 00:59 at once and reaches AutoClickReady after 60 seconds; a chart value
// of 0 gets there right away.
void CatManager::AutoClickCooldownTimer() {
    if (autoClickCooldownTime > 0) {
        --autoClickCooldownTime;
        Invoke("AutoClickCooldownTimer", 1, [this] { AutoClickCooldownTimer(); });
        AutoClickTimeText->text = ReturnMinAndSecFormat(autoClickCooldownTime);
        cooltimeIcon[1]->SetActive(true);
        return;
    }
    AutoClickReady();
}

void CatManager::AutoClickReady() {
    eAutoClickState = EAutoClickState::Ready;
    AutoClickTimeText->gameObject().SetActive(false);
    AutoClickTimeImage->color = engine::Color::White();
    autoclickIcon->color = engine::Color::White();
    cooltimeIcon[1]->SetActive(false);
    popupRemainingTime->text = timeOff;
    Tint(InitializeButton, kButtonGrey);
    Tint(skillAdButton, engine::Color::White());
}

// ---------------------------------------------------------------- upgrades and reset

void CatManager::UpgradeFeverTime() {
    // The current level is the row, so this is the price of the step from this level to the next.
    const int price = chart::Int(server->upgradeData, feverLevel, "Upgrade_BUFF1000_Fish");
    const int max = chart::Int(server->buffData, kFeverRow, "Item_Max_Level");
    // Tested before the fish, so at the top level the call ends without a charge or a popup.
    if (feverLevel >= max) return;
    if (fishManager->fish < price) {
        uIManager->ActivePuchaseFailedPopup(kNotEnoughFish, "");
        return;
    }
    // feverFigures is not touched here: a running fever keeps its multiplier and the new level
    // counts from the next ActivateFever.
    ++feverLevel;
    if (feverLevel >= max) feverUpgradeButton->color = kButtonGrey;
    // Reads the row of the raised level, so the panel now shows the price of the following step.
    UpdateFeverText(chart::Text(server->upgradeData, feverLevel, "Upgrade_BUFF1000_Fish"));
    soundManger->PlayFullGetSound();
    fishManager->RefreshFish(price);
    server->ASaveFeverLevel();
    server->SendShopLog("열창타임 업그레이드", price);
}

void CatManager::UpgradeAutoClick() {
    const int price = chart::Int(server->upgradeData, autoclickLevel, "Upgrade_BUFF2000_Fish");
    const int max = chart::Int(server->buffData, kAutoClickRow, "Item_Max_Level");
    if (autoclickLevel >= max) return;
    if (fishManager->fish < price) {
        uIManager->ActivePuchaseFailedPopup(kNotEnoughFish, "");
        return;
    }
    ++autoclickLevel;
    // ActivateAutoClick starts from this field, so it has to follow the level straight away.
    autoClickDuration = CalculateAutoClickTime(autoclickLevel);
    UpdateAutoClickText(chart::Text(server->upgradeData, autoclickLevel, "Upgrade_BUFF2000_Fish"));
    if (autoClickRemainingTime <= 1) AutoClickTimeText->text = ReturnMinAndSecFormat(autoClickDuration);
    if (autoclickLevel >= max) autoClickUpgradeButton->color = kButtonGrey;
    soundManger->PlayFullGetSound();
    fishManager->RefreshFish(price);
    server->ASaveAutoClickLevel();
    server->SendShopLog("냥냥타임 업그레이드", price);
}

// Ends the cooldown of the popup's skill early, for 10 fish or, with isAd, for none. The cooldown
// is checked before the payment, so no fish are taken when there is nothing to reset.
void CatManager::InitializeTimeRemaining(bool isAd) {
    const bool cooling = isFever ? eFieverState == EFieverState::DuringCoolTime
                                 : eAutoClickState == EAutoClickState::DuringCoolTime;
    if (!cooling) {
        uIManager->ActivePuchaseFailedPopup(kOwnText, "재사용 대기 시간이 없습니다.");
        return;
    }
    if (!isAd && fishManager->fish < kResetFish) {
        RemainingTimePopup->SetActive(false);
        uIManager->ActivePuchaseFailedPopup(kNotEnoughFish, "");
        soundManger->PlayMenuButtonSound();
        return;
    }
    if (!isAd) {
        fishManager->RefreshFish(kResetFish);
        server->ASaveFish();
        server->SendShopLog(isFever ? "열창타임 시간 초기화" : "냥냥모드 시간 초기화", kResetFish);
    }
    if (isFever) {
        // The pending tick has to go. It would still fire within a second, find 0 and call
        // FeverReady, which would mark a fever started in the meantime as Ready.
        CancelInvoke("FeverCooldownTimer");
        feverCooldownTime = 0;
        FeverReady();
    } else {
        CancelInvoke("AutoClickCooldownTimer");
        autoClickCooldownTime = 0;
        AutoClickReady();
    }
    // The popup is closing, so neither copy may go on writing its label.
    StopTimeCopy();
    RemainingTimePopup->SetActive(false);
    if (server->popUpBG) server->popUpBG->SetActive(false);
    soundManger->PlayFullGetSound();
}

// Publishes the state, the scene objects and the methods under fixed names. The operations capture
// this, so they can be called only while the manager is alive.
void CatManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("CatManager", *this);
    entry.Op("StartSelectedSkill", [this] { StartSelectedSkill(); });
    entry.Field("eFieverState", eFieverState);
    entry.Field("eAutoClickState", eAutoClickState);
    entry.Field("feverLevel", feverLevel);
    entry.Field("autoclickLevel", autoclickLevel);
    entry.Field("feverDuration", feverDuration);
    entry.Field("autoClickDuration", autoClickDuration);
    entry.Field("feverRemainingTime", feverRemainingTime);
    entry.Field("autoClickRemainingTime", autoClickRemainingTime);
    entry.Field("feverCooldownTime", feverCooldownTime);
    entry.Field("autoClickCooldownTime", autoClickCooldownTime);
    entry.Field("feverFigures", feverFigures);
    entry.Field("isFever", isFever);
    entry.Field("timeOff", timeOff);
    entry.Object("feverIcon", feverIcon);
    entry.Object("autoclickIcon", autoclickIcon);
    entry.Object("feverTimeImage", feverTimeImage);
    entry.Object("AutoClickTimeImage", AutoClickTimeImage);
    entry.Object("feverTimeText", feverTimeText);
    entry.Object("AutoClickTimeText", AutoClickTimeText);
    entry.Object("cooltimeIcon", cooltimeIcon);
    entry.Object("feverTimeParticle", feverTimeParticle);
    entry.Object("AutoClickCatFoot", AutoClickCatFoot);
    entry.Object("FeverLevel", FeverLevel);
    entry.Object("autoClickLevelText", autoClickLevelText);
    entry.Object("FeverUpgradeNeedFish", FeverUpgradeNeedFish);
    entry.Object("autoClickUpgradeNeedFish", autoClickUpgradeNeedFish);
    entry.Object("upgradeNextLevelContent", upgradeNextLevelContent);
    entry.Object("upgradeAutoClcikText", upgradeAutoClcikText);
    entry.Object("autoClickNextText", autoClickNextText);
    entry.Object("feverUpgradeButton", feverUpgradeButton);
    entry.Object("autoClickUpgradeButton", autoClickUpgradeButton);
    entry.Object("RemainingTimePopup", RemainingTimePopup);
    entry.Object("skillExplainText", skillExplainText);
    entry.Object("popupRemainingTime", popupRemainingTime);
    entry.Object("popupSkillImage", popupSkillImage);
    entry.Object("skillAdButton", skillAdButton);
    entry.Object("InitializeButton", InitializeButton);
    entry.Op("CatManagerStart", [this] { CatManagerStart(); });
    entry.Op("CalculateFeverFigures", [this](int Level) { return CalculateFeverFigures(Level); });
    entry.Op("CalculateAutoClickTime", [this](int Level) { return CalculateAutoClickTime(Level); });
    entry.Op("ReturnMinAndSecFormat", [this](int RemainingTime) { return ReturnMinAndSecFormat(RemainingTime); });
    entry.Op("UpdateFeverText", [this](std::string needFish) { UpdateFeverText(needFish); });
    entry.Op("UpdateAutoClickText", [this](std::string needFish) { UpdateAutoClickText(needFish); });
    entry.Op("AcitveFeverPopup", [this] { AcitveFeverPopup(); });
    entry.Op("AcitveAutoClickPopup", [this] { AcitveAutoClickPopup(); });
    entry.Op("ActiveRemainingTimePopup", [this](bool isProceeding) { ActiveRemainingTimePopup(isProceeding); });
    entry.Op("InactiveRemainingTimePopup", [this] { InactiveRemainingTimePopup(); });
    entry.Op("CheckSkillReady", [this] { return CheckSkillReady(); });
    entry.Op("ActivateSkill", [this](bool isAD) { ActivateSkill(isAD); });
    entry.Op("ActivateFever", [this] { ActivateFever(); });
    entry.Op("ActivateAutoClick", [this] { ActivateAutoClick(); });
    entry.Op("FeverTimer", [this] { FeverTimer(); });
    entry.Op("AutoClickTimer", [this] { AutoClickTimer(); });
    entry.Op("EndFiver", [this] { EndFiver(); });
    entry.Op("FeverCooldownTimer", [this] { FeverCooldownTimer(); });
    entry.Op("AutoClickCooldownTimer", [this] { AutoClickCooldownTimer(); });
    entry.Op("UpgradeFeverTime", [this] { UpgradeFeverTime(); });
    entry.Op("UpgradeAutoClick", [this] { UpgradeAutoClick(); });
    entry.Op("InitializeTimeRemaining", [this](bool isAd) { InitializeTimeRemaining(isAd); });
}
