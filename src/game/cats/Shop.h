/*
 * Declares the shop behaviour that sells boxes and packages and keeps the counts, tickets and
 * one-off markers their prices depend on. For the premium and equipment boxes the Draw method
 * takes the payment and the Open method carries out the draw, so a box that costs nothing can
 * start at the Open step. The Co methods come last and show a result that is already booked.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/Text.h"

class CatCaching;
class FishManager;
class GoldManager;
class Mission;
class Server;
class SoundManger;
class UIManager;
class UpgradeManager;

// The gacha shop: normal, premium and equipment boxes and the fish packages.
class Shop : public engine::Behaviour {
public:
    // From 200 opened boxes on, the price no longer moves.
    static constexpr int GOLD_BOX_MAX_COUNT = 200;  // the last price row of the normal box
    static constexpr int AD_EQUIMENT_NUM = 16;  // marker of one ad equipment box left today
    static constexpr int FREE_EQUIPMENT_BOX_COUNT = 5;
    static constexpr int kEquipmentBoxPrice = 200;  // fish; the shop's button shows it

    // Gacha shop
    int normalBoxOpenCount = 0;
    int premiumBoxOpenCount = 0;
    // While this is above zero, DrawPremiumBox takes a ticket and leaves the fish alone.
    int premiuBoxTicketCount = 0;
    std::vector<int> temp;  // one-off markers: 0..5 packages bought, 6 free draw, 16 ad boxes left
    float adEquipmentBoxSec = 0.0f;  // wait before the next ad equipment box
    engine::Text* adEquipmentBoxTimeText = nullptr;
    engine::Text* adEquipmentBoxCountText = nullptr;
    engine::GameObject* boxResultPopup = nullptr;
    engine::Text* boxResultcatName = nullptr;
    engine::Text* boxResultcatExplanation = nullptr;
    engine::Text* overLapRewardNum = nullptr;
    engine::GameObject* catNewIcon = nullptr;
    // More than a label: whether its object is switched on tells DrawOneMore to draw a normal box
    // again.
    engine::Text* boxResultButtonGoldText = nullptr;
    engine::Text* boxResultButtonFishText = nullptr;
    engine::GameObject* equipmentBoxResultPopup = nullptr;
    engine::Text* overLapEquipmentRewardNum = nullptr;
    engine::GameObject* equipmentNewIcon = nullptr;
    engine::Animator* normalBoxAnimator = nullptr;
    engine::Animator* premiumBoxAnimator = nullptr;
    engine::Animator* equipmentBoxAnimator = nullptr;
    engine::Text* normalBoxPrice = nullptr;
    engine::Image* premiumBoxPriceImage = nullptr;
    // Needs both entries, since the two ticket methods read them with at().
    std::vector<engine::SpriteId> premiumBoxPriceSprite;  // 0 fish, 1 ticket
    engine::Text* premiumBoxPriceText = nullptr;
    engine::GameObject* NormalPurchaseCompletionPopup = nullptr;
    engine::GameObject* PurchaseCompletionPopup = nullptr;
    engine::Text* PurchaseCompletionPopupTitle = nullptr;
    engine::Text* PurchaseCompletionPopup_Text = nullptr;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    GoldManager* goldManager = nullptr;
    FishManager* fishManager = nullptr;
    CatCaching* catCaching = nullptr;
    UIManager* uIManager = nullptr;
    Mission* mission = nullptr;
    SoundManger* soundManger = nullptr;

    void StartShop();
    std::string UpdateDrawNormalBoxPrice();
    void DrawNormalBox();
    void DrawPremiumBox();
    void OpenPremiumBox();
    void DrawEquipmentBox();
    void OpenEquipmentBox();
    void GetCat(int catNumber);
    // Tells whether the number is in the list; used for cats, items and package markers alike.
    bool CheckOverlap(int number, const std::vector<int>& list);
    void DrawAccessory();
    void DrawCostume();
    void DrawOneMore();
    void DrawEquipmentOneMore();
    engine::Routine DrawNormalBoxCo(int catNumber);
    engine::Routine DrawPremiumBoxCo(int catNumber);
    engine::Routine DrawEquipmentBoxCo();
    void OnPremiumBoxTicket();
    void OffPremiumBoxTicket();
    void BuyNangJellyClubPackage();
    void BuyNangJellyIndiePackage();
    void BuyNangJellyProPackage();
    void BuySilkClubPackage();
    void BuySilkIndiePackage();
    void BuySilkProPackage();
    void RefreshSilk(int amount);
    void AddShopFish(int amount, bool isAd);
    void AddInTemp(int num, bool isSave);

protected:
    void Register(engine::Registry& registry) override;

private:
    int NormalBoxPriceRow() const;
    // Shared body of DrawAccessory and DrawCostume.
    void DrawEquipment(bool isAccessory);
    // The index runs from 0 to 5 and is not checked, so callers must stay in that range.
    void BuyPackage(int index);
    // Common to the normal and premium box, which differ in their animator alone.
    engine::Routine ShowCatResult(engine::Animator* box, int catNumber);
};
