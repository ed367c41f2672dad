#include "game/cats/UIManager.h"

int UIManager::ReturnTemp(bool /*isCat*/, int /*level*/, int /*DrawNum*/) { return 0; }
int UIManager::ReturnLevelEXP(int /*level*/, bool /*isCat*/) { return 0; }
std::string UIManager::ReturnLevelGoldPer(int /*level*/, bool /*isCat*/, int /*catNum*/) { return {}; }
std::string UIManager::ReturnLevelGold(int /*level*/, bool /*isCat*/) { return {}; }
int UIManager::SetCatLevelJellyImage() { return 0; }
int UIManager::SetEquipmentLevelSilkImage(int /*tempNum*/, std::string /*_MaxLevel*/) { return 0; }
void UIManager::OnClicked(int /*catNumber*/) {}
void UIManager::SetCatInfo() {}
void UIManager::UpgradeCat() {}
void UIManager::MoveAccToUi(int /*index*/) {}
void UIManager::MoveCostumeToUi(int /*index*/) {}
void UIManager::UpgradeEquipment() {}
void UIManager::RefreshJelly(int /*amount*/) {}
void UIManager::ClickEquipmentSetButton() {}
void UIManager::UnclothingAccessory() {}
void UIManager::UnclothingCostume() {}
void UIManager::Unclothing() {}
void UIManager::ChangeSortingLayer(std::string /*layerName*/) {}
void UIManager::ChangeSortingLayerBackCat() {}
void UIManager::OnClickShadow(engine::GameObject* /*target*/) {}
void UIManager::OnCatPositioning() {}
void UIManager::RemovePreCat(int /*slot*/, int /*catNumber*/) {}
void UIManager::PlayCatLayoutSound(int /*slot*/) {}
