#include "game/cats/Shop.h"

#include "platform/engine/Registry.h"

void Shop::StartShop() {}
std::string Shop::UpdateDrawNormalBoxPrice() { return {}; }
void Shop::DrawNormalBox() {}
void Shop::DrawPremiumBox() {}
void Shop::OpenPremiumBox() {}
void Shop::DrawEquipmentBox() {}
void Shop::OpenEquipmentBox() {}
void Shop::GetCat(int /*catNumber*/) {}
bool Shop::CheckOverlap(int /*number*/, const std::vector<int>& /*list*/) { return false; }
void Shop::DrawAccessory() {}
void Shop::DrawCostume() {}
void Shop::DrawOneMore() {}
void Shop::DrawEquipmentOneMore() {}
engine::Routine Shop::DrawNormalBoxCo(int /*catNumber*/) { co_return; }
engine::Routine Shop::DrawPremiumBoxCo(int /*catNumber*/) { co_return; }
engine::Routine Shop::DrawEquipmentBoxCo() { co_return; }
void Shop::OnPremiumBoxTicket() {}
void Shop::OffPremiumBoxTicket() {}
void Shop::BuyNangJellyClubPackage() {}
void Shop::BuyNangJellyIndiePackage() {}
void Shop::BuyNangJellyProPackage() {}
void Shop::BuySilkClubPackage() {}
void Shop::BuySilkIndiePackage() {}
void Shop::BuySilkProPackage() {}
void Shop::RefreshSilk(int /*amount*/) {}
void Shop::AddShopFish(int /*amount*/, bool /*isAd*/) {}
void Shop::AddInTemp(int /*num*/, bool /*isSave*/) {}

void Shop::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Shop", *this);
    entry.Field("normalBoxOpenCount", normalBoxOpenCount);
    entry.Field("premiumBoxOpenCount", premiumBoxOpenCount);
    entry.Field("premiuBoxTicketCount", premiuBoxTicketCount);
    entry.Field("temp", temp);
    entry.Field("adEquipmentBoxSec", adEquipmentBoxSec);
    entry.Object("adEquipmentBoxTimeText", adEquipmentBoxTimeText);
    entry.Object("adEquipmentBoxCountText", adEquipmentBoxCountText);
    entry.Object("boxResultPopup", boxResultPopup);
    entry.Object("boxResultcatName", boxResultcatName);
    entry.Object("boxResultcatExplanation", boxResultcatExplanation);
    entry.Object("overLapRewardNum", overLapRewardNum);
    entry.Object("catNewIcon", catNewIcon);
    entry.Object("boxResultButtonGoldText", boxResultButtonGoldText);
    entry.Object("boxResultButtonFishText", boxResultButtonFishText);
    entry.Object("equipmentBoxResultPopup", equipmentBoxResultPopup);
    entry.Object("overLapEquipmentRewardNum", overLapEquipmentRewardNum);
    entry.Object("equipmentNewIcon", equipmentNewIcon);
    entry.Object("normalBoxAnimator", normalBoxAnimator);
    entry.Object("premiumBoxAnimator", premiumBoxAnimator);
    entry.Object("equipmentBoxAnimator", equipmentBoxAnimator);
    entry.Object("normalBoxPrice", normalBoxPrice);
    entry.Object("premiumBoxPriceImage", premiumBoxPriceImage);
    entry.Object("premiumBoxPriceText", premiumBoxPriceText);
    entry.Object("NormalPurchaseCompletionPopup", NormalPurchaseCompletionPopup);
    entry.Object("PurchaseCompletionPopup", PurchaseCompletionPopup);
    entry.Object("PurchaseCompletionPopupTitle", PurchaseCompletionPopupTitle);
    entry.Object("PurchaseCompletionPopup_Text", PurchaseCompletionPopup_Text);
    entry.Op("StartShop", [this] { StartShop(); });
    entry.Op("UpdateDrawNormalBoxPrice", [this] { return UpdateDrawNormalBoxPrice(); });
    entry.Op("DrawNormalBox", [this] { DrawNormalBox(); });
    entry.Op("DrawPremiumBox", [this] { DrawPremiumBox(); });
    entry.Op("OpenPremiumBox", [this] { OpenPremiumBox(); });
    entry.Op("DrawEquipmentBox", [this] { DrawEquipmentBox(); });
    entry.Op("OpenEquipmentBox", [this] { OpenEquipmentBox(); });
    entry.Op("GetCat", [this](int catNumber) { GetCat(catNumber); });
    entry.Op("DrawAccessory", [this] { DrawAccessory(); });
    entry.Op("DrawCostume", [this] { DrawCostume(); });
    entry.Op("DrawOneMore", [this] { DrawOneMore(); });
    entry.Op("DrawEquipmentOneMore", [this] { DrawEquipmentOneMore(); });
    entry.Op("DrawNormalBoxCo", [this](int catNumber) { StartRoutine("DrawNormalBoxCo", DrawNormalBoxCo(catNumber)); });
    entry.Op("DrawPremiumBoxCo",
             [this](int catNumber) { StartRoutine("DrawPremiumBoxCo", DrawPremiumBoxCo(catNumber)); });
    entry.Op("DrawEquipmentBoxCo", [this] { StartRoutine("DrawEquipmentBoxCo", DrawEquipmentBoxCo()); });
    entry.Op("OnPremiumBoxTicket", [this] { OnPremiumBoxTicket(); });
    entry.Op("OffPremiumBoxTicket", [this] { OffPremiumBoxTicket(); });
    entry.Op("BuyNangJellyClubPackage", [this] { BuyNangJellyClubPackage(); });
    entry.Op("BuyNangJellyIndiePackage", [this] { BuyNangJellyIndiePackage(); });
    entry.Op("BuyNangJellyProPackage", [this] { BuyNangJellyProPackage(); });
    entry.Op("BuySilkClubPackage", [this] { BuySilkClubPackage(); });
    entry.Op("BuySilkIndiePackage", [this] { BuySilkIndiePackage(); });
    entry.Op("BuySilkProPackage", [this] { BuySilkProPackage(); });
    entry.Op("RefreshSilk", [this](int amount) { RefreshSilk(amount); });
    entry.Op("AddShopFish", [this](int amount, bool isAd) { AddShopFish(amount, isAd); });
    entry.Op("AddInTemp", [this](int num, bool isSave) { AddInTemp(num, isSave); });
}
