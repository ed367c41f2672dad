/*
 * Loads the main scene in a real engine and lets a test lay out a player's collection and inspect
 * what the roster drew. SetUp loads the scene, finds the managers and fills in the charts and text
 * tables; a test then either calls Start with a Player or sets the roster's fields itself. The
 * accessors below reach into the scene through the manager pointers in m, so they work only after
 * SetUp and while the engine lives.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cats/CatCaching.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/UIManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/MapManager.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "game/cats/Shop.h"
#include "game/startup/ChartCell.h"
#include "support/ShippedCharts.h"

// The main scene with the shipped charts, and a player's collection laid out as the start-up
// would: the stored rows in Server's fields, the lists and layouts in CatCaching, then
// StartCatCaching.
class CatsFixture : public testing::Test {
public:
    // The defaults describe a first run: cat 0 at level 1, nothing on stage and no items. Layouts
    // hold an item number per place, with -1 for empty. The six stage slots belong to catLayout;
    // the seven wearing places start with the lead cat, so stage slot n wears what is at index n +
    // 1. Cat 5 on slot 2, for instance, wears accessoryLayout[3].
    struct Player {
        std::vector<int> holdingCat{0};
        std::vector<int> catLayout = std::vector<int>(6, -1);
        nlohmann::json catMap = {{"c0", {{"level", 1}, {"progress", 0}}}};
        std::vector<int> holdingAccessory;
        nlohmann::json accessoryMap = nlohmann::json::object();
        std::vector<int> holdingCostume;
        nlohmann::json costumeMap = nlohmann::json::object();
        std::vector<int> accessoryLayout = std::vector<int>(7, -1);
        std::vector<int> costumeLayout = std::vector<int>(7, -1);
    };

protected:
    void SetUp() override {
        // A static field that outlives the engine, so TearDown puts it back to 1 for the tests
        // that follow in the same process.
        MapManager::mapLevel = 3;
        RegisterGameScenes(engine);
        ASSERT_TRUE(engine.LoadSceneNow(kMainScene));
        m = FindGameManagers(*engine.scene());
        LoadShippedCharts(*m.server);
        // The text tables as the game ships them.
        roster().AccData = TextTable("AccData");
        roster().CostumeData = TextTable("CostumeData");
        ui().catData = TextTable("CatData");
    }
    static std::vector<CSVReader::Row> TextTable(const std::string& name) {
        std::ifstream file(std::string(PAWSTREET_SOURCE_DATA_DIR) + "/text/" + name + ".csv");
        std::stringstream text;
        text << file.rdbuf();
        return CSVReader::Parse(text.str());
    }
    void TearDown() override { MapManager::mapLevel = 1; }

    // Fills the fields first and calls StartCatCaching last, since that call builds the maps and
    // the stage from them.
    void Start(const Player& player) {
        CatCaching& r = roster();
        r.holdingCat = player.holdingCat;
        r.catLayout = player.catLayout;
        r.holdingAccessory = player.holdingAccessory;
        r.holdingCostume = player.holdingCostume;
        r.accessoryLayout = player.accessoryLayout;
        r.costumeLayout = player.costumeLayout;
        // The extra pair of braces makes rows an array holding one object, the shape of a stored
        // reply.
        m.server->itemJson = {{"rows", {{{"catMap", player.catMap}}}}};
        m.server->equipmentJson = {
            {"rows", {{{"accessoryMap", player.accessoryMap}, {"costumeMap", player.costumeMap}}}}};
        r.StartCatCaching();
    }

    CatCaching& roster() { return *m.catCaching; }
    UIManager& ui() { return *m.uIManager; }
    SetEquipment& dressUp() { return *m.setEquipment; }

    // Neither the cat number nor the name is checked: a name with no such child dereferences null.
    engine::GameObject& Part(int cat, const char* name) { return *roster().catEquipmentParent[cat]->Find(name); }
    engine::SpriteRenderer& PartSprite(int cat, const char* name) {
        return *Part(cat, name).GetComponent<engine::SpriteRenderer>();
    }
    engine::SpriteRenderer& FigureSprite(int cat) {
        return *roster().cat[cat]->GetComponent<engine::SpriteRenderer>();
    }
    engine::Color WaitingRoomColor(int cat) {
        return roster().waitingRoom_Cat[cat]->GetComponent<engine::Image>()->color;
    }
    bool OnStageMark(int cat) { return roster().waitingRoom_Cat[cat]->parent()->GetChild(1)->activeSelf(); }

    // The look of a waiting-room item cell: its label (empty when hidden), grey background, all-worn mark.
    struct Cell {
        std::string label;
        bool greyed;
        bool allWorn;
        friend bool operator==(const Cell&, const Cell&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Cell& c) {
            return os << "{label '" << c.label << "', greyed " << c.greyed << ", allWorn " << c.allWorn << "}";
        }
    };
    // The index is the cell's position, which follows the order of holdingAccessory, not the
    // accessory number.
    Cell AccessoryCell(int index) { return CellAt(roster().waitingRoom_accessorys, roster().accessoryCount, index); }
    Cell CostumeCell(int index) { return CellAt(roster().waitingRoom_costumes, roster().costumeCount, index); }

    engine::Engine engine;
    GameManagers m;

private:
    // The item image sits inside a cell whose background is its parent and whose all-worn mark is
    // its first child. A hidden label is reported as empty, so text left over in it does not
    // count.
    Cell CellAt(const std::vector<engine::Image*>& cells, const std::vector<engine::Text*>& labels, int index) {
        engine::GameObject& cell = cells[index]->gameObject();
        const engine::Text& label = *labels[index];
        return {label.gameObject().activeSelf() ? label.text : std::string{},
                cell.parent()->GetComponent<engine::Image>()->sprite == roster().disableBG,
                cell.GetChild(0)->activeSelf()};
    }
};
