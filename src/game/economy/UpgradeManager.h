#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

class GoldManager;
class MapManager;
class Mission;
class Server;
class SoundManger;
class Tutorial;
class TypeEffect;
class UIManager;

// The busking tools (microphones, stages, donation boxes): levels, prices, upgrades, unlocking by
// map and the item in use; also the price side of the gold ledger.
class UpgradeManager : public engine::Behaviour {
public:
    enum class EBuskingTool { Mike = 0, Stage = 1, DonationBox = 2 };

    // Price buffer
    std::vector<int> temps;  // a loaded price, base-10,000 digits, least significant first
    std::vector<float> tempsCopy;  // the would-be balance of the last CheckGold

    // Busking tools
    std::vector<int> mikeLevels;
    std::vector<int> stageLevels;
    std::vector<int> donationBoxLevels;
    int currentMic = 0;
    int currentStage = 0;
    int currentDonationBox = 0;
    int preMicButtonNum = 0;
    int preStageButtonNum = 0;
    int preDonationBoxButtonNum = 0;
    bool firstCheck = false;  // the start-up pass is over: choosing an item saves
    std::vector<engine::Text*> mikeLevelText;
    std::vector<engine::Text*> stageLevelText;
    std::vector<engine::Text*> donationBoxLevelText;
    std::vector<engine::Text*> mikeContentText;
    std::vector<engine::Text*> stageContentText;
    std::vector<engine::Text*> donationBoxContentText;
    std::vector<engine::Text*> mikeNeedGoldText;
    std::vector<engine::Text*> stageNeedGoldText;
    std::vector<engine::Text*> donationBoxNeedGoldText;
    std::vector<engine::Image*> mikeNeedGoldButton;
    std::vector<engine::Image*> stageNeedGoldButton;
    std::vector<engine::Image*> donationBoxNeedGoldButton;
    std::vector<engine::GameObject*> mikeLock;
    std::vector<engine::GameObject*> stageLock;
    std::vector<engine::GameObject*> donationBoxLock;
    std::vector<engine::Image*> micButtonImage;
    std::vector<engine::Image*> stageButtonImage;
    std::vector<engine::Image*> donationBoxButtonImage;
    std::vector<engine::GameObject*> buskingToolLayouts;  // 0 microphones, 1 stages, 2 donation boxes
    engine::ScrollRect* buskingToolScrollRect = nullptr;
    std::vector<engine::Image*> buskingToolButton;
    engine::SpriteRenderer* catMic = nullptr;
    std::vector<engine::SpriteId> catMics;
    engine::SpriteRenderer* catStage = nullptr;
    std::vector<engine::SpriteId> catStages;
    engine::Image* donationBox = nullptr;
    std::vector<engine::SpriteId> donationBoxs;
    std::vector<engine::SpriteId> micIcons;
    engine::ParticleSystem* ChangeToolParticle = nullptr;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    GoldManager* goldManager = nullptr;
    MapManager* mapManager = nullptr;
    Mission* mission = nullptr;
    SoundManger* soundManger = nullptr;
    UIManager* uIManager = nullptr;
    Tutorial* tutorial = nullptr;
    TypeEffect* typeEffect = nullptr;

    // Price buffer
    void ConvertGoldUnit(std::string _gold);
    // ConvertGoldUnit for a whole number worked out here (a tap's gold, a rate): the same digits,
    // without writing the number out as text first.
    void LoadGoldAmount(std::uint64_t amount);
    void ConvertToSuitably(engine::Text* needGoldText);
    bool CheckGold();
    bool CheckAndDecreaseGold();

    // Income rates
    void UpdateGoldPerClick();
    void UpdateGoldPerSecond();
    void UpdateSpectatorGold();

    // Busking tools
    void UpgrageManagerStart();
    void ClickUpgradePerClick(int num);
    void ClickUpgradeStage(int num);
    void ClickUpgradeSpectatorGold(int num);
    void UpgradePerClick(int num);
    void UpgradePerSecond(int num);
    void UpgradeSpectatorGold(int num);
    bool CheckUpgradeLimit(int num, EBuskingTool eBuskingTool);
    void CalculatePrice(EBuskingTool eBuskingTool, int buskingToolIndex);
    void UpdatePrice(EBuskingTool eBuskingTool, int num);
    void ChangeUi(int levelIndex, int level, std::vector<engine::Text*>& levelText,
            std::vector<engine::Text*>& needGoldText);
    void UpdateContentText(EBuskingTool eBuskingTool, int index);
    void UnLockBuskingTools(int mapLevel);
    void ChangeMic(int num);
    void ChangeStage(int num);
    void ChangeDonationBox(int num);
    void OnBuskingToolButton(int num);
    int ReturnBuskingItemIndex(EBuskingTool eBuskingTool);

    // The bottom edge of a tool list relative to its anchor (how far the scroll view reaches).
    static float BottomOffset(const engine::GameObject& list);

protected:
    void Register(engine::Registry& registry) override;

private:
    // One kind's levels, texts and buttons, and how its content text reads.
    struct ToolViews {
        std::vector<int>& levels;
        std::vector<engine::Text*>& level;
        std::vector<engine::Text*>& content;
        std::vector<engine::Text*>& price;
        std::vector<engine::Image*>& priceButton;
        std::vector<engine::GameObject*>& lock;
        std::vector<engine::Image*>& inUse;
        const char* baseColumn;
        const char* contentLabel;
    };
    ToolViews Views(EBuskingTool kind);
    bool PayForUpgrade(EBuskingTool kind, int num);  // limit, price and payment; false: stop
    void ChooseInUse(int num, std::vector<engine::Image*>& buttons, int& marked, int& inUse,
                     engine::Vector2 particleAt);
};
