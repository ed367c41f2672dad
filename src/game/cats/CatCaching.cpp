/*
 * Rebuilds the cat roster from stored data and shows it: cats at their stage places, what they
 * wear, and the waiting-room cells with their counts. StartCatCaching is the main path; it fills
 * catMap, accessoryMap and costumeMap from the server's stored rows, and the item labels are then
 * worked out from the maps and the layouts. Both equipment layouts follow one index rule: entry 0
 * belongs to figure 0 and entry k to the cat in catLayout[k - 1], with -1 for nothing worn. Awake
 * loads the names and explanations shown with a box's equipment.
 */
#include "game/cats/CatCaching.h"

#include "game/cats/FigureLook.h"
#include "game/cats/UIManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/startup/RowValue.h"
#include "game/startup/Server.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

constexpr float kStageScale = 75.1148f;

// Accepts either an object that wraps its rows in a "rows" array, of which the first is used, or
// the row itself. If the row or the column is absent, the result is an empty object, so callers
// find no keys and need no error path.
nlohmann::json StoredColumn(const nlohmann::json& stored, const std::string& column) {
    const nlohmann::json* row = &stored;
    if (stored.is_object() && stored.contains("rows")) {
        const auto& rows = stored["rows"];
        if (!rows.is_array() || rows.empty()) return nlohmann::json::object();
        row = &rows[0];
    }
    if (!row->is_object() || !row->contains(column)) return nlohmann::json::object();
    return rowvalue::Plain((*row)[column]);
}

// Reads through double, so a number stored as 3.0 also works, and 3.7 becomes 3. A missing or
// non-numeric entry counts as 0.
int StoredNumber(const nlohmann::json& record, const char* name) {
    if (!record.is_object() || !record.contains(name) || !record[name].is_number()) return 0;
    return static_cast<int>(record[name].get<double>());
}

// Lays the owned items of one kind into the waiting-room cells with their stored records.
void FillItems(const std::vector<int>& holding, const nlohmann::json& stored, const char* letter,
               std::map<std::string, Upgrade>& map, const std::vector<engine::Text*>& labels) {
    // Cell i shows holding[i], so `labels` runs parallel to `holding`. Items past the last label
    // still enter the map.
    for (size_t i = 0; i < holding.size(); ++i) {
        const std::string key = letter + std::to_string(holding[i]);
        // contains comes first because operator[] on a const json must not be given a missing key.
        // An owned item without a record gets zeros.
        const nlohmann::json record = stored.is_object() && stored.contains(key) ? stored[key] : nlohmann::json{};
        Upgrade item{StoredNumber(record, "count"), StoredNumber(record, "level"), StoredNumber(record, "progress")};
        map[key] = item;
        if (i < labels.size()) {
            labels[i]->gameObject().SetActive(true);
            labels[i]->text = std::to_string(item.count);
        }
    }
}

// Free copies of each held item: owned minus worn. A cell whose copies are all worn greys out.
void RefreshItems(const std::vector<int>& holding, const std::vector<int>& layout, const char* letter,
                  const std::map<std::string, Upgrade>& map, const std::vector<engine::Image*>& cells,
                  const std::vector<engine::Text*>& labels, const std::vector<engine::SpriteId>& sprites,
                  const engine::SpriteId& disableBG) {
    for (size_t i = 0; i < holding.size() && i < cells.size() && i < labels.size(); ++i) {
        const int n = holding[i];
        engine::Image& cell = *cells[i];
        cell.gameObject().SetActive(true);
        if (n >= 0 && n < static_cast<int>(sprites.size())) cell.sprite = sprites[n];
        bool first = true;
        for (int worn : layout) {
            if (worn != n) continue;
            int remaining = 0;
            // The first wearer starts from the owned count, later ones from the label just
            // written: 3 copies worn twice give 3 - 1 = 2, then 2 - 1 = 1. An item nobody wears
            // keeps the label it had.
            if (first) {
                const auto found = map.find(letter + std::to_string(n));
                remaining = found == map.end() ? 0 : found->second.count;
            } else {
                remaining = figurelook::LabelNumber(labels[i]->text);
            }
            first = false;
            --remaining;
            labels[i]->text = std::to_string(remaining);
            // The background belongs to the cell's parent, and child 0 of the cell is switched on
            // as the all-worn mark; either may be absent. The number is hidden instead of showing
            // 0.
            if (remaining == 0) {
                engine::GameObject* slot = cell.gameObject().parent();
                if (auto* background = slot ? slot->GetComponent<engine::Image>() : nullptr)
                    background->sprite = disableBG;
                if (engine::GameObject* allWorn = cell.gameObject().GetChild(0)) allWorn->SetActive(true);
                labels[i]->gameObject().SetActive(false);
            }
        }
    }
}

// With duplicates the highest index wins. A value that is not in the list gives 0, the same as one
// found at index 0, so callers must know that it is present.
int LastIndexOf(const std::vector<int>& values, int n) {
    int found = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == n) found = static_cast<int>(i);
    return found;
}

}  // namespace

void CatCaching::Awake() {
    AccData = CSVReader::Read("AccData");
    CostumeData = CSVReader::Read("CostumeData");
}

// The holding lists and layouts must be filled before this runs: it reads them and does not load
// them. Inside, each map is filled before the gold manager is asked for the matching bonus, and
// that order has to stay.
void CatCaching::StartCatCaching() {
    const nlohmann::json storedCats = StoredColumn(server->itemJson, "catMap");
    for (size_t i = 0; i < holdingCat.size(); ++i) {
        const int n = holdingCat[i];
        // The first held cat gets its record like the others, but its picture is left as it is.
        if (i > 0 && n >= 0 && n < static_cast<int>(waitingRoom_Cat.size()))
            figurelook::SetAlpha(*waitingRoom_Cat[n], 1);
        const std::string key = "c" + std::to_string(n);
        const nlohmann::json record = storedCats.contains(key) ? storedCats[key] : nlohmann::json{};
        catMap[key] = UpgradeCat{StoredNumber(record, "level"), StoredNumber(record, "progress")};
    }
    goldManager->CalculateCatBonus();

    // Ends as one more than the number of cats on stage: three cats give 4.
    gaugeManager->gaugeMaxLevel = 1;
    for (int slot = 0; slot < static_cast<int>(catLayout.size()); ++slot) {
        const int n = catLayout[slot];
        if (n == -1) continue;
        gaugeManager->gaugeMaxLevel += 1;
        SetPosition(slot, n);
        temporaryCatNumber = n;
        // ChangeSortingLayer gets only the layer name, so temporaryCatNumber is set to the cat
        // just placed before the call. Layers count from 1: slot 0 uses BackCat1.
        uIManager->ChangeSortingLayer("BackCat" + std::to_string(slot + 1));
        if (n < 0 || n >= static_cast<int>(waitingRoom_Cat.size())) continue;
        if (engine::GameObject* onStage = waitingRoom_Cat[n]->parent()->GetChild(1)) onStage->SetActive(true);
        figurelook::SetColor(*waitingRoom_Cat[n], figurelook::kOnStageGrey);
    }

    SettingAccessory();
    // With costumeLayout[2] = 5 and catLayout[1] = 7, cat 7 wears costume 5. catLayout needs an
    // entry for each k - 1; an empty stage slot gives -1, which SetCostum turns away.
    for (int k = 0; k < static_cast<int>(costumeLayout.size()); ++k)
        if (costumeLayout[k] != -1) SetCostum(costumeLayout[k], k == 0 ? 0 : catLayout[k - 1]);

    AddSpectator();
    StartRoutine("AddSpectatorCo", AddSpectatorCo());

    // FillItems writes the owned counts into the maps and labels, and the two refresh calls then
    // subtract what is worn, so they must come after it.
    FillItems(holdingAccessory, StoredColumn(server->equipmentJson, "accessoryMap"), "a", accessoryMap,
              accessoryCount);
    FillItems(holdingCostume, StoredColumn(server->equipmentJson, "costumeMap"), "c", costumeMap, costumeCount);
    RefreshCostume();
    RefreshAccessory();

    // The bonus steps take off what is worn but no longer owned; its picture goes with it.
    const std::vector<int> wornAccessories = accessoryLayout;
    const std::vector<int> wornCostumes = costumeLayout;
    goldManager->CalculateAccBonus();
    if (goldManager->CalculateCostumeBonus()) server->ASaveEquimentLayout();
    HideTakenOff(wornAccessories, wornCostumes);
}

// Hides a part only where an entry went from an item to -1; an entry that now holds another item
// is left alone. The part is looked up by the old number, as the new layout no longer has it.
void CatCaching::HideTakenOff(const std::vector<int>& wornAccessories, const std::vector<int>& wornCostumes) {
    const auto hide = [this](const std::vector<int>& worn, const std::vector<int>& now, auto partOf) {
        for (int k = 0; k < static_cast<int>(worn.size()) && k < static_cast<int>(now.size()); ++k) {
            const int wearer = k == 0 ? 0 : catLayout[k - 1];
            if (worn[k] == -1 || now[k] != -1 || wearer < 0 || wearer >= static_cast<int>(catEquipmentParent.size()))
                continue;
            if (engine::GameObject* part = catEquipmentParent[wearer]->Find(partOf(worn[k]))) part->SetActive(false);
        }
    };
    hide(wornAccessories, accessoryLayout, [this](int accessory) { return ReturnAccLocation(accessory); });
    hide(wornCostumes, costumeLayout, [](int) { return std::string("Costume"); });
}

// The figure is shown and scaled even when the slot is out of range; it then stays where it was.
void CatCaching::SetPosition(int slot, int catNumber) {
    if (catNumber < 0 || catNumber >= static_cast<int>(cat.size())) return;
    engine::GameObject& figure = *cat[catNumber];
    figure.SetActive(true);
    figure.transform.localScale = {kStageScale, kStageScale, 0};
    if (slot >= 0 && slot < static_cast<int>(catPoistions.size()))
        figure.SetWorldPosition(catPoistions[slot]->WorldPosition());
}

void CatCaching::SettingAccessory() {
    for (int k = 0; k < static_cast<int>(accessoryLayout.size()); ++k)
        if (accessoryLayout[k] != -1) SetAccessory(accessoryLayout[k], k == 0 ? 0 : catLayout[k - 1]);
}

// A cat number of -1, as an empty stage slot gives, is ignored. An accessory number outside the
// sprite list still shows the part, with the sprite it already has. The child must carry a
// SpriteRenderer, as the component is used directly.
void CatCaching::SetAccessory(int accessoryNumber, int catNumber) {
    if (catNumber < 0 || catNumber >= static_cast<int>(catEquipmentParent.size())) return;
    engine::GameObject* child = catEquipmentParent[catNumber]->Find(ReturnAccLocation(accessoryNumber));
    if (!child) return;
    child->SetActive(true);
    if (accessoryNumber >= 0 && accessoryNumber < static_cast<int>(accessorys.size()))
        child->GetComponent<engine::SpriteRenderer>()->sprite = accessorys[accessoryNumber];
}

void CatCaching::SetCostum(int costumeNumber, int catNumber) {
    if (catNumber < 0 || catNumber >= static_cast<int>(catEquipmentParent.size())) return;
    engine::GameObject* child = catEquipmentParent[catNumber]->Find("Costume");
    if (!child) return;
    child->SetActive(true);
    if (costumeNumber >= 0 && costumeNumber < static_cast<int>(costumes.size()))
        child->GetComponent<engine::SpriteRenderer>()->sprite = costumes[costumeNumber];
}

// Names the child of a cat's equipment parent that holds the picture; accessories 2 and 16 use the
// back one. SetAccessory and HideTakenOff both ask here, so showing and hiding reach the same
// child.
std::string CatCaching::ReturnAccLocation(int accessoryNumber) {
    return accessoryNumber == 2 || accessoryNumber == 16 ? "Accback" : "AccFront";
}

void CatCaching::RefreshCatCaching(int catNumber) {
    if (catNumber >= 0 && catNumber < static_cast<int>(waitingRoom_Cat.size()))
        figurelook::SetAlpha(*waitingRoom_Cat[catNumber], 1);
}

void CatCaching::RefreshCostume() {
    RefreshItems(holdingCostume, costumeLayout, "c", costumeMap, waitingRoom_costumes, costumeCount, costumes,
                 disableBG);
}

void CatCaching::RefreshAccessory() {
    RefreshItems(holdingAccessory, accessoryLayout, "a", accessoryMap, waitingRoom_accessorys, accessoryCount,
                 accessorys, disableBG);
}

// The first two search the held items, which gives the waiting-room cell; the last two search the
// layouts, which gives the wearer's entry.
int CatCaching::ReturnAccNum(int accessoryNumber) { return LastIndexOf(holdingAccessory, accessoryNumber); }
int CatCaching::ReturnCostumeNum(int costumeNumber) { return LastIndexOf(holdingCostume, costumeNumber); }
int CatCaching::ReturnAccLayoutNum(int accessoryNumber) { return LastIndexOf(accessoryLayout, accessoryNumber); }
int CatCaching::ReturnCostumeLayoutNum(int costumeNumber) { return LastIndexOf(costumeLayout, costumeNumber); }

namespace {

// Row n of the table describes item n. Picture and texts are bounded separately, so an item with a
// sprite but no table row changes the picture and leaves the old texts.
void ShowBoxEquipment(CatCaching& roster, int n, const std::vector<engine::SpriteId>& sprites,
                      const std::vector<CSVReader::Row>& texts) {
    if (roster.boxEquipment && n >= 0 && n < static_cast<int>(sprites.size())) roster.boxEquipment->sprite = sprites[n];
    if (n < 0 || n >= static_cast<int>(texts.size())) return;
    const auto cell = [&](const char* column) {
        const auto found = texts[n].find(column);
        return found == texts[n].end() ? std::string{} : found->second;
    };
    if (roster.boxEquipmentTitle) roster.boxEquipmentTitle->text = cell("name");
    if (roster.boxEquipmentContent) roster.boxEquipmentContent->text = cell("explanation");
}

}  // namespace

void CatCaching::ChangeAccessorySprite(int accessoryNumber) {
    ShowBoxEquipment(*this, accessoryNumber, accessorys, AccData);
}

void CatCaching::ChangeCostumeSprite(int costumeNumber) { ShowBoxEquipment(*this, costumeNumber, costumes, CostumeData); }

// The strings repeat the members' own spelling, catPoistions and SetCostum included. The lambdas
// capture `this`, so the object must outlive every use of its registry entry.
void CatCaching::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("CatCaching", *this);
    entry.Field("catMap", catMap);
    entry.Field("holdingCat", holdingCat);
    entry.Field("catLayout", catLayout);
    entry.Field("holdingAccessory", holdingAccessory);
    entry.Field("accessoryMap", accessoryMap);
    entry.Field("holdingCostume", holdingCostume);
    entry.Field("costumeMap", costumeMap);
    entry.Field("accessoryLayout", accessoryLayout);
    entry.Field("costumeLayout", costumeLayout);
    entry.Field("temporaryCatNumber", temporaryCatNumber);
    entry.Field("temporaryAccessoryNumber", temporaryAccessoryNumber);
    entry.Field("temporaryCostumeNumber", temporaryCostumeNumber);
    entry.Field("temporaryXY", temporaryXY);
    entry.Computed("AccData", [this] { return AccData.size(); });
    entry.Computed("CostumeData", [this] { return CostumeData.size(); });
    entry.Field("maxCatNumber", maxCatNumber);
    entry.Field("currentSpectatorCount", currentSpectatorCount);
    entry.Field("SpectatorTouchCounter", SpectatorTouchCounter);
    entry.Field("crowdCatSpeed", crowdCatSpeed);
    entry.Object("cat", cat);
    entry.Object("catRoster", catRoster);
    entry.Object("waitingRoom_Cat", waitingRoom_Cat);
    entry.Object("catEquipmentParent", catEquipmentParent);
    entry.Object("catPoistions", catPoistions);
    entry.Object("catShadows", catShadows);
    entry.Object("waitingRoom_costumes", waitingRoom_costumes);
    entry.Object("waitingRoom_accessorys", waitingRoom_accessorys);
    entry.Object("costumeCount", costumeCount);
    entry.Object("accessoryCount", accessoryCount);
    entry.Object("boxEquipment", boxEquipment);
    entry.Object("boxEquipmentTitle", boxEquipmentTitle);
    entry.Object("boxEquipmentContent", boxEquipmentContent);
    entry.Object("crowdCats", crowdCats);
    entry.Object("SpecialCats", SpecialCats);
    entry.Object("cam", cam);
    entry.Op("StartCatCaching", [this] { StartCatCaching(); });
    entry.Op("SetPosition", [this](int slot, int catNumber) { SetPosition(slot, catNumber); });
    entry.Op("SettingAccessory", [this] { SettingAccessory(); });
    entry.Op("SetAccessory", [this](int accessoryNumber, int catNumber) { SetAccessory(accessoryNumber, catNumber); });
    entry.Op("SetCostum", [this](int costumeNumber, int catNumber) { SetCostum(costumeNumber, catNumber); });
    entry.Op("ReturnAccLocation", [this](int accessoryNumber) { return ReturnAccLocation(accessoryNumber); });
    entry.Op("RefreshCatCaching", [this](int catNumber) { RefreshCatCaching(catNumber); });
    entry.Op("RefreshCostume", [this] { RefreshCostume(); });
    entry.Op("RefreshAccessory", [this] { RefreshAccessory(); });
    entry.Op("ReturnAccNum", [this](int accessoryNumber) { return ReturnAccNum(accessoryNumber); });
    entry.Op("ReturnCostumeNum", [this](int costumeNumber) { return ReturnCostumeNum(costumeNumber); });
    entry.Op("ReturnAccLayoutNum", [this](int accessoryNumber) { return ReturnAccLayoutNum(accessoryNumber); });
    entry.Op("ReturnCostumeLayoutNum", [this](int costumeNumber) { return ReturnCostumeLayoutNum(costumeNumber); });
    entry.Op("ChangeAccessorySprite", [this](int accessoryNumber) { ChangeAccessorySprite(accessoryNumber); });
    entry.Op("ChangeCostumeSprite", [this](int costumeNumber) { ChangeCostumeSprite(costumeNumber); });
    entry.Op("AddSpectator", [this] { AddSpectator(); });
    entry.Op("AddSpecialSpectator", [this](bool isGold) { AddSpecialSpectator(isGold); });
    // Starts the routine under the same name as StartCatCaching does, where the other operations
    // call their method directly.
    entry.Op("AddSpectatorCo", [this] { StartRoutine("AddSpectatorCo", AddSpectatorCo()); });
    entry.Op("CheckTouchCount", [this] { CheckTouchCount(); });
}
