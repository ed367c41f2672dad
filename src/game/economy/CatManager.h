/*
 * Holds the state of two timed skills together with the labels, icons and popup that show it. Each
 * skill has its own state, level, remaining time and cooldown, so both can run or cool down at
 * once, while the popup is shared and isFever tells whose it is. Levels, cooldowns and pointers
 * must be filled in before CatManagerStart, which prepares the rest. The pointers are borrowed;
 * nothing here frees them.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/Text.h"

class ChatController;
class FishManager;
class GoldManager;
class Mission;
class Server;
class SoundManger;
class UIManager;

// The two timed skills: the fever and the auto-click mode.
class CatManager : public engine::Behaviour {
public:
    // Goes from Ready to Proceeding to DuringCoolTime and back. The auto-click has a type of its
    // own, so the compiler rejects mixing the two.
    enum class EFieverState { Ready = 0, Proceeding = 1, DuringCoolTime = 2 };
    enum class EAutoClickState { Ready = 0, Proceeding = 1, DuringCoolTime = 2 };

    // Fever and auto-click skills
    EFieverState eFieverState = EFieverState::Ready;
    EAutoClickState eAutoClickState = EAutoClickState::Ready;
    // Counted from 0, with the screen showing one more. It is also the row of the upgrade chart
    // that holds the next price.
    int feverLevel = 0;
    int autoclickLevel = 0;
    int feverDuration = 30;
    // Seconds, worked out from autoclickLevel; 0 until CatManagerStart has run.
    int autoClickDuration = 0;
    int feverRemainingTime = 0;
    int autoClickRemainingTime = 0;
    // Seconds left; CatManagerStart resumes a cooldown above 1.
    int feverCooldownTime = 0;
    int autoClickCooldownTime = 0;
    float feverFigures = 1.0f;  // multiplier of tap gold; 1 outside a fever
    bool isFever = false;  // the skill popup is about the fever (else the auto-click)
    // Shown in the popup instead of a time when the skill is Ready.
    std::string timeOff = "사용 가능";
    engine::Image* feverIcon = nullptr;
    engine::Image* autoclickIcon = nullptr;
    engine::Image* feverTimeImage = nullptr;
    engine::Image* AutoClickTimeImage = nullptr;
    engine::Text* feverTimeText = nullptr;
    engine::Text* AutoClickTimeText = nullptr;
    std::vector<engine::GameObject*> cooltimeIcon;  // 0 fever, 1 auto-click
    engine::ParticleSystem* feverTimeParticle = nullptr;
    engine::Image* AutoClickCatFoot = nullptr;
    engine::Text* FeverLevel = nullptr;
    engine::Text* autoClickLevelText = nullptr;
    engine::Text* FeverUpgradeNeedFish = nullptr;
    engine::Text* autoClickUpgradeNeedFish = nullptr;
    engine::Text* upgradeNextLevelContent = nullptr;
    engine::Text* upgradeAutoClcikText = nullptr;
    engine::Text* autoClickNextText = nullptr;
    engine::Image* feverUpgradeButton = nullptr;
    engine::Image* autoClickUpgradeButton = nullptr;
    engine::GameObject* RemainingTimePopup = nullptr;
    engine::Text* skillExplainText = nullptr;
    engine::Text* popupRemainingTime = nullptr;
    std::vector<engine::Image*> popupSkillImage;
    // Two per skill: 0 and 1 for the fever, 2 and 3 for the auto-click.
    std::vector<engine::SpriteId> popupSkillSprite;
    engine::Image* skillAdButton = nullptr;
    engine::Image* InitializeButton = nullptr;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    GoldManager* goldManager = nullptr;
    FishManager* fishManager = nullptr;
    Mission* mission = nullptr;
    SoundManger* soundManger = nullptr;
    UIManager* uIManager = nullptr;
    ChatController* chatController = nullptr;

    void CatManagerStart();
    float CalculateFeverFigures(int Level);
    int CalculateAutoClickTime(int Level);
    std::string ReturnMinAndSecFormat(int RemainingTime);
    void UpdateFeverText(std::string needFish);
    void UpdateAutoClickText(std::string needFish);
    void AcitveFeverPopup();
    void AcitveAutoClickPopup();
    void ActiveRemainingTimePopup(bool isProceeding);
    void InactiveRemainingTimePopup();
    bool CheckSkillReady();
    // Does not check the state; ask CheckSkillReady first.
    void ActivateSkill(bool isAD);
    void ActivateFever();
    void ActivateAutoClick();
    void FeverTimer();
    void AutoClickTimer();
    void EndFiver();
    void FeverCooldownTimer();
    void AutoClickCooldownTimer();
    void UpgradeFeverTime();
    void UpgradeAutoClick();
    void InitializeTimeRemaining(bool isAd);

protected:
    void Register(engine::Registry& registry) override;
};
