/*
 * Keeps the state of a dress-up screen between clicks: two lists of seven numbers, one for
 * accessories and one for costumes, beside pointers to the scene objects and managers it works
 * with. Several operations take a wearerSlot and so deal with one wearer at a time. The raw
 * pointers start out null, so the scene has to wire them before a method relies on them.
 */
#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

class CatCaching;
class GaugeManager;
class GoldManager;
class Server;
class SoundManger;
class UIManager;

// The dress-up screen: who wears which costume and accessory.
class SetEquipment : public engine::Behaviour {
public:
    // Dress-up screen
    std::vector<engine::Canvas*> canvases;
    engine::GameObject* equipmentSelection = nullptr;
    std::vector<engine::GameObject*> CatEquipmentShadows;
    int preNum = 0;
    int currentShadowNum = 0;
    engine::GameObject* first = nullptr;
    engine::GameObject* firstTemp = nullptr;
    // The size and fill value need round brackets: braces, as in {7, -1}, would build a list of
    // just the two numbers 7 and -1.
    std::vector<int> temporaryAccessorysLayer = std::vector<int>(7, -1);
    std::vector<int> temporaryCostumeLayer = std::vector<int>(7, -1);
    bool unclothingCheck = false;
    engine::Text* setEquipmentText = nullptr;

    // The managers this one calls, wired by the scene.
    CatCaching* catCaching = nullptr;
    UIManager* uIManager = nullptr;
    Server* server = nullptr;
    SoundManger* soundManger = nullptr;
    GoldManager* goldManager = nullptr;
    GaugeManager* gaugeManager = nullptr;

    void OnClickShadow(engine::GameObject* target);
    void ClickCancelButton();
    void ClickButtonConfirmation();
    void SetSortingLayerToBack();
    void ActiveWaitingRoomEquipment(int index, bool isAccessory);
    bool CheckLayout(int wearerSlot);
    void SetSortingLayerToBackCat7();
    void FillArray();
    void MoveEquipmentSelection(engine::GameObject* target);
    void DelAcc(int wearerSlot);
    void MakePreAcc(int wearerSlot);
    void MakePreCostume(int wearerSlot);

protected:
    void OnEnable() override;

private:
    void RestoreFromSnapshot(int wearerSlot);
    int OwnedCopies(int item, bool isAcc) const;
    void Register(engine::Registry& registry) override;
};
