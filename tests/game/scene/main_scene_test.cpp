/*
 * Builds the game's scenes on a headless-style engine object and checks the result from three
 * sides: the typed pointers collected by FindGameManagers, the name-based registry that the scene
 * exposes, and the object paths behind the registry's references. The main-scene tests share a
 * fixture that registers the scenes, loads the main one and then looks the managers up, in that
 * order, because the lookup needs a loaded scene. Two tests stand outside the fixture: one has to
 * hand over services at registration, the other loads a different scene. A manager, field or
 * object that is renamed has to be renamed in the matching table here as well.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/cats/CatCaching.h"
#include "game/cats/ChatController.h"
#include "game/cats/MenuButton.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/chat/Chat.h"
#include "game/chat/ChatStart.h"
#include "game/economy/Ads.h"
#include "game/economy/CatManager.h"
#include "game/economy/CoinMoveManager.h"
#include "game/economy/Coupon.h"
#include "game/economy/FishManager.h"
#include "game/economy/FixedResolution.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/Logo.h"
#include "game/economy/MapManager.h"
#include "game/economy/Rating.h"
#include "game/economy/Share.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/CutScene.h"
#include "game/progress/Mission.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Gpgs.h"
#include "game/startup/Server.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/RewardedAdProvider.h"
#include "platform/backend/EmbeddedBackendClient.h"
#include "platform/engine/Engine.h"
#include "platform/signin/SignInClient.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own engine and its own
// loaded scene. Clicks, purchases or frames run by one test therefore leave nothing behind for the
// next, and the tests can run in any order.
class MainSceneTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterGameScenes(engine);
        // Has to be a fatal assertion: on failure it leaves SetUp before the scene is
        // dereferenced, and GoogleTest then skips the test body, so no test reads an m that was
        // never filled.
        ASSERT_TRUE(engine.LoadSceneNow(kMainScene));
        m = FindGameManagers(scene());
    }
    // Asks the engine on each call and keeps no copy, so the reference belongs to the scene the
    // engine holds at that moment. It dereferences the pointer, so a scene must be loaded first.
    engine::Scene& scene() { return *engine.scene(); }

    engine::Engine engine;
    GameManagers m;
};

// Checks two separate things about a manager type: that the lookup found an instance, and that the
// scene holds exactly one. T is deduced from the pointer, so passing m.server counts objects of
// type Server and the type can't drift from the pointer. The name is only for the failure message,
// since the type itself wouldn't be readable there.
template <class T>
void ExpectOnlyOne(const engine::Scene& scene, const T* found, const char* name) {
    EXPECT_NE(found, nullptr) << name;
    // A second instance would pass the null check above, yet leave it open which one the other
    // managers are wired to. The count catches that: two Shop objects give 2 against the expected
    // 1u. The u keeps the comparison with size() unsigned on both sides.
    EXPECT_EQ(scene.FindObjectsOfType<T>(true).size(), 1u) << name;
}

// The checks don't stop at the first failure, so one run names all managers that are missing or
// doubled. The other main-scene tests build on this result, because they dereference the pointers
// in m without testing them; when several tests fail together, start with this one.
TEST_F(MainSceneTest, HasEveryManagerOnce) {
    EXPECT_EQ(scene().name(), "Main");
    ExpectOnlyOne(scene(), m.server, "Server");
    ExpectOnlyOne(scene(), m.gpgs, "Gpgs");
    ExpectOnlyOne(scene(), m.goldManager, "GoldManager");
    ExpectOnlyOne(scene(), m.upgradeManager, "UpgradeManager");
    ExpectOnlyOne(scene(), m.fishManager, "FishManager");
    ExpectOnlyOne(scene(), m.gaugeManager, "GaugeManager");
    ExpectOnlyOne(scene(), m.catManager, "CatManager");
    ExpectOnlyOne(scene(), m.mapManager, "MapManager");
    ExpectOnlyOne(scene(), m.ads, "Ads");
    ExpectOnlyOne(scene(), m.coupon, "Coupon");
    ExpectOnlyOne(scene(), m.soundManger, "SoundManger");
    ExpectOnlyOne(scene(), m.rating, "Rating");
    ExpectOnlyOne(scene(), m.share, "Share");
    ExpectOnlyOne(scene(), m.fixedResolution, "FixedResolution");
    ExpectOnlyOne(scene(), m.coinMoveManager, "CoinMoveManager");
    ExpectOnlyOne(scene(), m.catCaching, "CatCaching");
    ExpectOnlyOne(scene(), m.uIManager, "UIManager");
    ExpectOnlyOne(scene(), m.setEquipment, "SetEquipment");
    ExpectOnlyOne(scene(), m.shop, "Shop");
    ExpectOnlyOne(scene(), m.menuButton, "MenuButton");
    ExpectOnlyOne(scene(), m.chatController, "ChatController");
    ExpectOnlyOne(scene(), m.mission, "Mission");
    ExpectOnlyOne(scene(), m.tutorial, "Tutorial");
    ExpectOnlyOne(scene(), m.typeEffect, "TypeEffect");
    ExpectOnlyOne(scene(), m.cutScene, "CutScene");
    ExpectOnlyOne(scene(), m.chat, "Chat");
    ExpectOnlyOne(scene(), m.chatStart, "ChatStart");
}

// Compares the pointer a manager holds for a colleague with the pointer the lookup found for that
// colleague. Matching addresses prove that both speak to the same object and so share its state; a
// field that pointed at another instance would be non-null and still wrong. Only the fields listed
// are covered, so a manager that gains a reference needs a new row here.
TEST_F(MainSceneTest, WiresEveryManagerReferenceToItsManager) {
    // One row of the table. The managers have unrelated types, so both pointers are kept as const
    // void*, which lets a single loop compare them all by address.
    struct Reference {
        // Printed on failure, because two raw addresses wouldn't tell which reference is meant.
        const char* field;
        const void* wired;
        const void* manager;
    };
    // The left-hand managers are dereferenced while this list is being built, before any check
    // runs, so they all have to exist by now. Some rows come in pairs that point at each other,
    // such as Server.gpgs and Gpgs.server, or Tutorial.typeEffect and TypeEffect.tutorial: such
    // wiring can't be complete until both objects exist.
    const std::vector<Reference> references = {
        {"Server.catManager", m.server->catManager, m.catManager},
        {"Server.catCaching", m.server->catCaching, m.catCaching},
        {"Server.mission", m.server->mission, m.mission},
        {"Server.mapManager", m.server->mapManager, m.mapManager},
        {"Server.upgradeManager", m.server->upgradeManager, m.upgradeManager},
        {"Server.goldManager", m.server->goldManager, m.goldManager},
        {"Server.shop", m.server->shop, m.shop},
        {"Server.fishManager", m.server->fishManager, m.fishManager},
        {"Server.chat", m.server->chat, m.chat},
        {"Server.gpgs", m.server->gpgs, m.gpgs},
        {"Server.uIManager", m.server->uIManager, m.uIManager},
        {"Server.soundManger", m.server->soundManger, m.soundManger},
        {"Server.tutorial", m.server->tutorial, m.tutorial},
        {"Server.typeEffect", m.server->typeEffect, m.typeEffect},
        {"Server.ads", m.server->ads, m.ads},
        {"Gpgs.server", m.gpgs->server, m.server},
        {"GoldManager.server", m.goldManager->server, m.server},
        {"GoldManager.upgradeManager", m.goldManager->upgradeManager, m.upgradeManager},
        {"GoldManager.gaugeManager", m.goldManager->gaugeManager, m.gaugeManager},
        {"GoldManager.catManager", m.goldManager->catManager, m.catManager},
        {"GoldManager.catCaching", m.goldManager->catCaching, m.catCaching},
        {"GoldManager.mission", m.goldManager->mission, m.mission},
        {"GoldManager.soundManger", m.goldManager->soundManger, m.soundManger},
        {"GoldManager.uIManager", m.goldManager->uIManager, m.uIManager},
        {"GoldManager.ads", m.goldManager->ads, m.ads},
        {"UpgradeManager.server", m.upgradeManager->server, m.server},
        {"UpgradeManager.goldManager", m.upgradeManager->goldManager, m.goldManager},
        {"UpgradeManager.mapManager", m.upgradeManager->mapManager, m.mapManager},
        {"UpgradeManager.mission", m.upgradeManager->mission, m.mission},
        {"UpgradeManager.soundManger", m.upgradeManager->soundManger, m.soundManger},
        {"UpgradeManager.uIManager", m.upgradeManager->uIManager, m.uIManager},
        {"UpgradeManager.tutorial", m.upgradeManager->tutorial, m.tutorial},
        {"UpgradeManager.typeEffect", m.upgradeManager->typeEffect, m.typeEffect},
        {"FishManager.uIManager", m.fishManager->uIManager, m.uIManager},
        {"GaugeManager.goldManager", m.gaugeManager->goldManager, m.goldManager},
        {"GaugeManager.mapManager", m.gaugeManager->mapManager, m.mapManager},
        {"GaugeManager.catCaching", m.gaugeManager->catCaching, m.catCaching},
        {"GaugeManager.soundManger", m.gaugeManager->soundManger, m.soundManger},
        {"GaugeManager.uIManager", m.gaugeManager->uIManager, m.uIManager},
        {"CatManager.server", m.catManager->server, m.server},
        {"CatManager.goldManager", m.catManager->goldManager, m.goldManager},
        {"CatManager.fishManager", m.catManager->fishManager, m.fishManager},
        {"CatManager.mission", m.catManager->mission, m.mission},
        {"CatManager.soundManger", m.catManager->soundManger, m.soundManger},
        {"CatManager.uIManager", m.catManager->uIManager, m.uIManager},
        {"CatManager.chatController", m.catManager->chatController, m.chatController},
        {"MapManager.server", m.mapManager->server, m.server},
        {"MapManager.upgradeManager", m.mapManager->upgradeManager, m.upgradeManager},
        {"MapManager.fishManager", m.mapManager->fishManager, m.fishManager},
        {"MapManager.catCaching", m.mapManager->catCaching, m.catCaching},
        {"MapManager.mission", m.mapManager->mission, m.mission},
        {"MapManager.soundManger", m.mapManager->soundManger, m.soundManger},
        {"MapManager.uIManager", m.mapManager->uIManager, m.uIManager},
        {"MapManager.setEquipment", m.mapManager->setEquipment, m.setEquipment},
        {"MapManager.cutScene", m.mapManager->cutScene, m.cutScene},
        {"MapManager.menuButton", m.mapManager->menuButton, m.menuButton},
        {"Ads.server", m.ads->server, m.server},
        {"Ads.goldManager", m.ads->goldManager, m.goldManager},
        {"Ads.shop", m.ads->shop, m.shop},
        {"Ads.uIManager", m.ads->uIManager, m.uIManager},
        {"Coupon.shop", m.coupon->shop, m.shop},
        {"Coupon.server", m.coupon->server, m.server},
        {"Rating.typeEffect", m.rating->typeEffect, m.typeEffect},
        {"Rating.tutorial", m.rating->tutorial, m.tutorial},
        {"Rating.server", m.rating->server, m.server},
        {"Rating.soundManger", m.rating->soundManger, m.soundManger},
        {"CatCaching.server", m.catCaching->server, m.server},
        {"CatCaching.goldManager", m.catCaching->goldManager, m.goldManager},
        {"CatCaching.gaugeManager", m.catCaching->gaugeManager, m.gaugeManager},
        {"CatCaching.uIManager", m.catCaching->uIManager, m.uIManager},
        {"CatCaching.mapManager", m.catCaching->mapManager, m.mapManager},
        {"UIManager.server", m.uIManager->server, m.server},
        {"UIManager.catCaching", m.uIManager->catCaching, m.catCaching},
        {"UIManager.goldManager", m.uIManager->goldManager, m.goldManager},
        {"UIManager.gaugeManager", m.uIManager->gaugeManager, m.gaugeManager},
        {"UIManager.catManager", m.uIManager->catManager, m.catManager},
        {"UIManager.mapManager", m.uIManager->mapManager, m.mapManager},
        {"UIManager.mission", m.uIManager->mission, m.mission},
        {"UIManager.shop", m.uIManager->shop, m.shop},
        {"UIManager.menuButton", m.uIManager->menuButton, m.menuButton},
        {"UIManager.setEquipment", m.uIManager->setEquipment, m.setEquipment},
        {"UIManager.soundManger", m.uIManager->soundManger, m.soundManger},
        {"UIManager.typeEffect", m.uIManager->typeEffect, m.typeEffect},
        {"UIManager.coinMoveManager", m.uIManager->coinMoveManager, m.coinMoveManager},
        {"SetEquipment.catCaching", m.setEquipment->catCaching, m.catCaching},
        {"SetEquipment.uIManager", m.setEquipment->uIManager, m.uIManager},
        {"SetEquipment.server", m.setEquipment->server, m.server},
        {"SetEquipment.soundManger", m.setEquipment->soundManger, m.soundManger},
        {"SetEquipment.goldManager", m.setEquipment->goldManager, m.goldManager},
        {"SetEquipment.gaugeManager", m.setEquipment->gaugeManager, m.gaugeManager},
        {"Shop.server", m.shop->server, m.server},
        {"Shop.upgradeManager", m.shop->upgradeManager, m.upgradeManager},
        {"Shop.goldManager", m.shop->goldManager, m.goldManager},
        {"Shop.fishManager", m.shop->fishManager, m.fishManager},
        {"Shop.catCaching", m.shop->catCaching, m.catCaching},
        {"Shop.uIManager", m.shop->uIManager, m.uIManager},
        {"Shop.mission", m.shop->mission, m.mission},
        {"Shop.soundManger", m.shop->soundManger, m.soundManger},
        {"MenuButton.soundManger", m.menuButton->soundManger, m.soundManger},
        {"MenuButton.catCaching", m.menuButton->catCaching, m.catCaching},
        {"MenuButton.uIManager", m.menuButton->uIManager, m.uIManager},
        {"MenuButton.gaugeManager", m.menuButton->gaugeManager, m.gaugeManager},
        {"Mission.server", m.mission->server, m.server},
        {"Mission.upgradeManager", m.mission->upgradeManager, m.upgradeManager},
        {"Mission.catCaching", m.mission->catCaching, m.catCaching},
        {"Mission.mapManager", m.mission->mapManager, m.mapManager},
        {"Mission.uIManager", m.mission->uIManager, m.uIManager},
        {"Mission.soundManger", m.mission->soundManger, m.soundManger},
        {"Tutorial.goldManager", m.tutorial->goldManager, m.goldManager},
        {"Tutorial.typeEffect", m.tutorial->typeEffect, m.typeEffect},
        {"Tutorial.menuButton", m.tutorial->menuButton, m.menuButton},
        {"Tutorial.server", m.tutorial->server, m.server},
        {"Tutorial.upgradeManager", m.tutorial->upgradeManager, m.upgradeManager},
        {"TypeEffect.tutorial", m.typeEffect->tutorial, m.tutorial},
        {"TypeEffect.server", m.typeEffect->server, m.server},
        {"TypeEffect.shop", m.typeEffect->shop, m.shop},
        {"TypeEffect.menuButton", m.typeEffect->menuButton, m.menuButton},
        {"TypeEffect.chat", m.typeEffect->chat, m.chat},
        {"TypeEffect.soundManger", m.typeEffect->soundManger, m.soundManger},
        {"CutScene.rating", m.cutScene->rating, m.rating},
        {"CutScene.mapManager", m.cutScene->mapManager, m.mapManager},
        {"Chat.server", m.chat->server, m.server},
        {"Chat.uIManager", m.chat->uIManager, m.uIManager},
        {"ChatStart.chat", m.chatStart->chat, m.chat},
    };
    for (const Reference& reference : references) {
        // Needed beside the equality check, because two null pointers are equal. If the scene had
        // no CoinMoveManager, UIManager.coinMoveManager and m.coinMoveManager would both be null,
        // and the next line alone would accept that row.
        EXPECT_NE(reference.wired, nullptr) << reference.field;
        EXPECT_EQ(reference.wired, reference.manager) << reference.field;
    }
}

// Checks the state view that the registry offers by name. AllState gives a JSON object keyed by
// manager name, and each entry is keyed by field name, so Shop's temp is found at
// all["Shop"]["temp"]. The test asks only whether the names are present: values aren't compared,
// and a field that is registered but not listed here doesn't fail it.
TEST_F(MainSceneTest, RegistryListsEveryManagerWithItsFields) {
    struct Expected {
        const char* manager;
        const char* fields;  // separated by spaces
    };
    // Adjacent string literals are joined without anything between them, so each piece that is
    // followed by another has to end in a space. Without the one after fileIds, the test would
    // look for a single field called fileIdsconnectionTimeMaxLevel. Names are matched letter for
    // letter, so spellings such as mbNxetDay, saveAmout and currrentLevel must stay as they are
    // registered. An empty string means that only the manager's own entry is checked.
    const std::vector<Expected> expected = {
        {"Server",
         "aCount insertCount isReadEnd isSuccess bro isLogin tutorialCheck bFirstCheck fileIds "
         "connectionTimeMaxLevel catData equipmentData levelData dwellData gatchaData "
         "dailyAttendanceData buffData upgradeData spectatorData stageData buskingItemData "
         "missionData timeInDate itemInDate upgradeInDate rankingInDate missionInDate "
         "equipmentInDate informationInDate equipmentJson itemJson jelly silk saveCount "
         "isSavingMikeLevel isSavingStageLevel isSavingDonationBoxLevel saveNum bQuitCheck "
         "saveAmout bDisableBG currentTime currentTimeDate mbNxetDay hour min sec timecheck "
         "connectionMin connectionSec seconds offlineRewardCheck isPaused isReadyAdEquipmentBox "
         "rankUuid rankUuid2 rankUuid3 rankUuid4 connectionTimeLevel"},
        {"Gpgs", ""},
        {"GoldManager",
         "goldStorageList index unitStorageArray goldPerClick goldPerSecond "
         "spectatorGold totalGoldPerClick gaugeFigures catBonus accBonus costumeBonus stageBonus "
         "fixedGold offlineRewardGold textNumber touchCount"},
        {"UpgradeManager",
         "temps tempsCopy mikeLevels stageLevels donationBoxLevels currentMic currentStage "
         "currentDonationBox preMicButtonNum preStageButtonNum preDonationBoxButtonNum "
         "firstCheck"},
        {"FishManager", "fish"},
        {"GaugeManager", "currrentLevel gaugeMaxLevel isDecrease"},
        {"CatManager",
         "eFieverState eAutoClickState feverLevel autoclickLevel feverDuration autoClickDuration "
         "feverRemainingTime autoClickRemainingTime feverCooldownTime autoClickCooldownTime "
         "feverFigures isFever timeOff"},
        {"MapManager", "mapLevel currentActivePopupMapNum currentMap"},
        {"Ads",
         "rewardedAdFirst rewardedAdSecond isSecond adUnitId testAdUnitId userAdUnitId testMode "
         "eReward etc"},
        {"Coupon", ""},
        {"SoundManger", "coinSoundCount"},
        {"Rating", "eState"},
        {"Share", ""},
        {"FixedResolution", ""},
        {"CoinMoveManager", "coinsNumber"},
        {"CatCaching",
         "catMap holdingCat catLayout holdingAccessory accessoryMap holdingCostume costumeMap "
         "accessoryLayout costumeLayout temporaryCatNumber temporaryAccessoryNumber "
         "temporaryCostumeNumber temporaryXY AccData CostumeData maxCatNumber "
         "currentSpectatorCount SpectatorTouchCounter crowdCatSpeed"},
        {"UIManager",
         "isAnimationPlay MenuNewIconCount ePopUpItem isAcc equipmentSettingNum isWear isZero "
         "catData"},
        {"SetEquipment", "preNum currentShadowNum temporaryAccessorysLayer temporaryCostumeLayer unclothingCheck"},
        {"Shop", "normalBoxOpenCount premiumBoxOpenCount premiuBoxTicketCount temp adEquipmentBoxSec"},
        {"MenuButton", "state"},
        {"ChatController", ""},
        {"Mission",
         "missionLevel maxMissionLevel missionClear missionListIndex feverTimeCount "
         "autoClickCount missionMicIndexs missionStageIndexs missionDonationBoxIndexs temp "
         "missionNewCount dailyMissionClear dailyClickCount dailyFeverTimeCount "
         "dailyAutoClickCount dailySilverCatClickCount dailyGoldCatClickCount "
         "dailyMissionNewCount"},
        {"Tutorial", ""},
        {"TypeEffect", "textNumber isNormalCat sliderCheck stageCheck"},
        {"CutScene", "mCurrentCutNum bPurchaseCheck"},
        {"Chat", "errorInfo CHAT_COUNT CHAT_NUM"},
        {"ChatStart", ""},
    };
    // Taken once, so that all rows are compared with the same snapshot. It is const, so looking up
    // a key can't add it by accident.
    const nlohmann::json all = scene().registry().AllState();
    for (const Expected& each : expected) {
        // Fatal, because the const operator[] used below requires the key to exist; looking up an
        // absent manager would be undefined behaviour and not a test failure.
        ASSERT_TRUE(all.contains(each.manager)) << each.manager;
        std::istringstream names(each.fields);
        // Reading with >> splits on whitespace and ends when the stream runs out. "currrentLevel
        // gaugeMaxLevel isDecrease" gives three checks, while the empty string for Gpgs gives
        // none.
        for (std::string name; names >> name;)
            EXPECT_TRUE(all[each.manager].contains(name)) << each.manager << "." << name;
    }
}

// The paths a script or a test can rely on: @Manager.field resolves to the object built for it.
TEST_F(MainSceneTest, WiredObjectsResolveToTheirSceneObjects) {
    // A reference is written as Manager.field, with an index in brackets when the field holds
    // several objects. The path is the chain of object names from the scene's root, joined by
    // slashes.
    struct Case {
        const char* reference;
        const char* path;
    };
    // Indexes count from zero, but object names don't always follow them: Server.disabledImage[6]
    // is under Day7 and MapManager.MapPopups[1] is Pin2, while CatCaching.catShadows[2] is named 2
    // and Mission.missionButton[3] is in Mission3. An off-by-one in the wiring shows up as a
    // neighbour's path. Two managers may share one object, as Server.popUpBG and UIManager.popUpBG
    // do. Names count exactly, including the space in "[Popup] Shop" and its absence in
    // "[Popup]WaitingRoom".
    const Case cases[] = {
        {"Server.titleBG", "Canvas/Title"},
        {"Server.serverText", "Canvas/Title/ServerText"},
        {"Server.serverReconnectPopup", "Canvas/Title/ReconnectPopup"},
        {"Server.nicknameInputField", "Canvas/Popups/NicknamePopup/NicknameInput"},
        {"Server.popUpBG", "Canvas/Popups/PopupBG"},
        {"UIManager.popUpBG", "Canvas/Popups/PopupBG"},
        {"Server.rtRankObjects[0]", "Canvas/Popups/IntroRanking"},
        {"Server.disabledImage[6]", "Canvas/Popups/AttendancePopup/Day7/Cover"},
        {"GoldManager.backGroundGoldClick", "Canvas/Main/StageTap"},
        {"GoldManager.donationBoxSlider", "Canvas/Main/Gauge"},
        {"UpgradeManager.mikeNeedGoldButton[0]",
         "Canvas/Menu/Panels/BuskingTools/ScrollView/Microphones/Item0/UpgradeButton"},
        {"UIManager.mapPopUp", "Canvas/Popups/[Popup] Map"},
        {"MapManager.MapPopups[1]", "Canvas/Popups/[Popup] Map/Pins/Pin2"},
        {"MenuButton.WaitingRoomPopup", "Canvas/Menu/Panels/[Popup]WaitingRoom"},
        {"MenuButton.popUpShop", "Canvas/Menu/Panels/[Popup] Shop"},
        {"CatCaching.catEquipmentParent[5]", "Street/Cats/Cat5/Equipment"},
        {"CatCaching.catShadows[2]", "Street/Band/Shadows/2"},
        {"SetEquipment.CatEquipmentShadows[0]", "DressUp/Targets/1"},
        {"UIManager.puchaseFailedText", "Canvas/Overlay/PuchaseFailedPopup/Text"},
        {"Mission.missionButton[3]", "Canvas/Popups/MissionPopup/Normal/List/Mission3/Button"},
        {"Tutorial.canvas", "TutorialCanvas"},
        {"Chat.chatting", "Canvas/Main/Chatting"},
    };
    for (const Case& c : cases) {
        const auto found = scene().registry().Resolve(c.reference);
        // Fatal, because the next line calls Path() on the object. The resolver's own error text
        // is added, so that a failure says why the reference didn't resolve.
        ASSERT_NE(found.object, nullptr) << c.reference << ": " << found.error;
        EXPECT_EQ(found.object->Path(), c.path) << c.reference;
    }
    // The same object that CatCaching.catEquipmentParent[5] resolves to above, this time found by
    // its path. Its three parts are looked up by name below it, so a cat built without one of them
    // is caught even though the parent resolves.
    engine::GameObject* equipment = scene().Find("Street/Cats/Cat5/Equipment");
    ASSERT_NE(equipment, nullptr);
    for (const char* part : {"Costume", "AccFront", "Accback"}) EXPECT_NE(equipment->Find(part), nullptr) << part;
}

// Calls operations the way a script would, with a name and text arguments, and requires that the
// registry reports no error. This covers the name and the conversion of the arguments; what an
// operation changes in the game isn't checked. SetUp hands over no services, so the operations
// also have to get through without any being passed in.
TEST_F(MainSceneTest, OperationsAreReachableByName) {
    struct Case {
        const char* op;
        engine::Registry::Args args;
    };
    // Arguments are passed as strings, including numbers: "99" and "text" are both text here. The
    // rows run in this order on one engine, so a later operation meets whatever state the earlier
    // ones left.
    const Case cases[] = {
        {"Server.ReLoadScene", {}},
        {"Server.GetRTRankingUserInfo", {"1", "leader", "nick"}},
        {"GoldManager.ClickAddGoldPerClick", {}},
        {"UpgradeManager.ClickUpgradePerClick", {"0"}},
        {"UIManager.ActivePuchaseFailedPopup", {"99", "text"}},
        {"Mission.CheckMissionClear", {"3"}},
        {"Chat.SendChat", {}},
    };
    // An empty error string means success, and comparing with it prints the actual message when a
    // call is refused. scene() is evaluated again for each row, so every call goes to the scene
    // the engine holds at that point.
    for (const Case& c : cases) EXPECT_EQ(scene().registry().Invoke(c.op, c.args).error, "") << c.op;
}

// Loading a scene alone doesn't show that its behaviours can run together. Ten frames of a
// sixtieth of a second, about 16,667 microseconds each, advance the game by roughly a sixth of a
// second and give per-frame code repeated chances to trip over a missing reference.
TEST_F(MainSceneTest, RunsFramesWithEveryBehaviourAwake) {
    for (int frame = 0; frame < 10; ++frame) engine.RunFrame(engine::SecondsToMicros(1.0 / 60));
    EXPECT_EQ(engine.scene(), &scene());
}

// Checks that services given at registration arrive at the managers that use them. It can't use
// the fixture, whose SetUp has already registered the scenes without services. Addresses are
// compared, not just tested for null, so a manager that was given some other client would fail. No
// frame is run and no service is called through a manager: only the hand-over is tested.
TEST(MainSceneServices, ReachTheManagersThatCallOutOfTheGame) {
    std::string error;
    std::shared_ptr<backend::Service> service = backend::Service::Open({.databasePath = ":memory:"}, error);
    // Open reports failure through a null pointer and fills error, so this has to stop the test
    // before the client is built on the service.
    ASSERT_NE(service, nullptr) << error;
    // The client, sign-in, ads and settings objects are passed on by address, so they must outlive
    // the engine. Locals are destroyed in reverse order of declaration; with engine declared after
    // them, it goes first and its managers never hold pointers to dead services. Keep that order
    // when adding a service.
    platform::EmbeddedBackendClient backendClient(service, {.delivery = platform::DeliveryMode::Deterministic});
    platform::SignInClient signIn;
    platform::RewardedAdProvider ads;
    const platform::AdSettings adSettings;
    engine::Engine engine;
    RegisterGameScenes(engine, {.backend = &backendClient, .signIn = &signIn, .ads = &ads, .adSettings = &adSettings});
    ASSERT_TRUE(engine.LoadSceneNow(kMainScene));
    const GameManagers m = FindGameManagers(*engine.scene());
    // Converted once to the base class, so that the six checks below compare pointers to the
    // interface and not to the embedded implementation.
    const platform::BackendClient* backend = &backendClient;
    EXPECT_EQ(m.server->backend, backend);
    EXPECT_EQ(m.gpgs->backend, backend);
    EXPECT_EQ(m.goldManager->backend, backend);
    EXPECT_EQ(m.ads->backend, backend);
    EXPECT_EQ(m.coupon->backend, backend);
    EXPECT_EQ(m.chat->backend, backend);
    EXPECT_EQ(m.gpgs->signIn, &signIn);
    EXPECT_EQ(m.ads->provider, &ads);
    EXPECT_EQ(m.ads->adSettings, &adSettings);
}

// The logo scene is registered by the same call as the main scene but loaded by its own name, so
// this also shows that it can be loaded first, without the main scene. It has its own registry,
// where the reference starts with Logo.
TEST(LogoSceneTest, BuildsTheLogoWithItsImage) {
    engine::Engine engine;
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("Logo"));
    const auto found = engine.scene()->registry().Resolve("Logo.logoImage");
    // Stops here if the reference doesn't resolve, since Path() is called on the object next.
    ASSERT_NE(found.object, nullptr) << found.error;
    EXPECT_EQ(found.object->Path(), "Canvas/LogoImage");
}

}  // namespace
