/*
 * Checks how the microphones, stages and donation boxes are bought, levelled, chosen and shown,
 * and how their levels turn into income. The fixture fills the level lists on a bare scene with
 * the shipped charts and runs the manager's start routine by hand; the tests then call the manager
 * directly and read back levels, gold, texts and colours. Gold is a list of base-10000 digits,
 * lowest first, so {0, 0, 1} is 10^8. The last test runs the whole game instead, to see what the
 * service has stored after a burst of taps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EconomyScene.h"
#include "game/cats/UIManager.h"
#include "game/economy/SoundManger.h"
#include "game/scene/GameManagers.h"
#include "game/scene/Theme.h"
#include "game/startup/Server.h"
#include "game/progress/TypeEffect.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/startup/ChartCell.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/ScrollRect.h"
#include "support/GameHarness.h"

namespace {

class BuskingToolsTest : public testing::Test {
protected:
    void SetUp() override {
        // Each kind has 31 items, and only item 0 of each is bought. The levels must be in place
        // before UpgrageManagerStart, so that the texts, locks and rates the tests read start from
        // them.
        tools.mikeLevels.assign(31, 0);
        tools.stageLevels.assign(31, 0);
        tools.donationBoxLevels.assign(31, 0);
        tools.mikeLevels[0] = tools.stageLevels[0] = tools.donationBoxLevels[0] = 1;
        // mapLevel is static and outlives the scene, so it is set for each test; otherwise a value
        // left by another test would change which items are locked.
        MapManager::mapLevel = 1;
        tools.UpgrageManagerStart();
    }
    EconomyScene game;
    // Both references are initialised from game.m, so game has to stay declared above them.
    UpgradeManager& tools = *game.m.upgradeManager;
    GoldManager& gold = *game.m.goldManager;
};

TEST_F(BuskingToolsTest, BuyingAMicrophoneChargesRowZeroOfItsGrade) {
    // The second microphone (grade F, 3 + 3 a level) is not bought yet: its price is row 0.
    EXPECT_EQ(tools.mikeLevelText[1]->text, "미획득");
    EXPECT_EQ(tools.mikeContentText[1]->text, "-");
    EXPECT_EQ(tools.mikeNeedGoldText[1]->text, "280원");
    // The price is 280, so 300 - 280 = 20 is left.
    gold.goldStorageList = {300};
    tools.ClickUpgradePerClick(1);
    EXPECT_EQ(tools.mikeLevels[1], 1);
    EXPECT_EQ(tools.mikeLevelText[1]->text, "Lv.1");
    EXPECT_EQ(tools.mikeContentText[1]->text, "클릭당 +6원");
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{20}));
    // Each bought item gives its base plus its level times its step. Item 0 gives 2 + 1 x 2 and
    // the new item 1 gives 3 + 1 x 3, 10 in all.
    EXPECT_EQ(gold.goldPerClick, (2 + 2) + (3 + 3));
}

TEST_F(BuskingToolsTest, NotEnoughGoldChangesNothing) {
    gold.goldStorageList = {100};
    tools.ClickUpgradePerClick(1);
    EXPECT_EQ(tools.mikeLevels[1], 0);
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{100}));
}

TEST_F(BuskingToolsTest, ItemsOfMapsNotReachedStayLocked) {
    const nlohmann::json& items = game.m.server->buskingItemData;
    // The search stops at the first row that needs a map above 1. The rows before it are open on
    // map 1, so the two lock checks below sit on either side of the boundary.
    int firstLocked = 0;
    while (chart::Int(items, firstLocked, "Item_Open_Stage") <= 1) ++firstLocked;
    EXPECT_FALSE(tools.mikeLock[firstLocked - 1]->activeSelf());
    EXPECT_TRUE(tools.mikeLock[firstLocked]->activeSelf());
    // The offset is 92 for each open row plus 35, made negative: five open rows, for example,
    // would give -(5 x 92 + 35) = -495.
    EXPECT_EQ(UpgradeManager::BottomOffset(*tools.buskingToolLayouts[0]), -(firstLocked * 92.0f + 35));
    tools.UnLockBuskingTools(99);
    // This is a fixed end value and not a result of the per-row formula, as 2619 - 35 is not a
    // multiple of 92.
    EXPECT_EQ(UpgradeManager::BottomOffset(*tools.buskingToolLayouts[0]), -2619);
}

// Touching edges count as inside, so a text exactly as large as the cover still passes.
bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// What each row of a list lets a player do: an item in hand is used or levelled; an open item not
// bought yet offers only its price; a locked one says only what opens it, its own texts beneath an
// opaque cover; the rows further down wait unseen.
TEST_F(BuskingToolsTest, EachRowOffersOnlyWhatCanBeDoneWithIt) {
    using Kind = UpgradeManager::EBuskingTool;
    const nlohmann::json& items = game.m.server->buskingItemData;
    for (Kind kind : {Kind::Mike, Kind::Stage, Kind::DonationBox}) {
        SCOPED_TRACE(static_cast<int>(kind));
        engine::GameObject& list = *tools.buskingToolLayouts[static_cast<int>(kind)];
        // The kinds share one chart table, while the children of each list count from 0. The
        // offset is the kind's first row in the table, such as 62 for the donation boxes.
        const int offset = tools.ReturnBuskingItemIndex(kind);
        int firstLocked = 0;
        while (chart::Int(items, offset + firstLocked, "Item_Open_Stage") <= 1) ++firstLocked;
        // Rows 0 and 1 must both be open for the checks on them. The three locked rows and the
        // hidden one after them must exist too, so firstLocked + 3 may be at most 30, the last of
        // the 31 rows.
        ASSERT_GE(firstLocked, 2);
        ASSERT_LE(firstLocked + 3, 30);
        const auto row = [&](int i) -> engine::GameObject& { return *list.GetChild(i); };
        const auto shown = [&](int i, const char* part) { return row(i).Find(part)->activeSelf(); };

        EXPECT_TRUE(row(0).activeSelf());
        EXPECT_TRUE(shown(0, "UseButton"));
        EXPECT_FALSE(shown(0, "Lock"));
        EXPECT_TRUE(row(1).activeSelf());
        EXPECT_FALSE(shown(1, "UseButton"));
        EXPECT_FALSE(shown(1, "Lock"));
        EXPECT_FALSE(row(1).Find("UpgradeButton/Price")->GetComponent<engine::Text>()->text.empty());

        for (int i = firstLocked; i < firstLocked + 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(row(i).activeSelf());
            ASSERT_TRUE(shown(i, "Lock"));
            const engine::GameObject& lock = *row(i).Find("Lock");
            // Opaque: not the translucent cover that lets the row's own words show through.
            EXPECT_EQ(lock.GetComponent<engine::Image>()->color.a, 1.0f);
            EXPECT_NE(lock.GetComponent<engine::Image>()->sprite, theme::kLock);
            const engine::Rect cover = engine::CanvasRect(lock);
            for (engine::Text* text : row(i).GetComponentsInChildren<engine::Text>()) {
                // A hidden or empty text draws nothing, so it has no need to lie beneath the
                // cover.
                if (!text->gameObject().ActiveInHierarchy() || text->text.empty()) continue;
                bool onTheLock = false;
                // Walks up the parents to see whether the text belongs to the lock itself; those
                // words are meant to be read and are left out of the cover check.
                for (const engine::GameObject* at = &text->gameObject(); at != nullptr; at = at->parent())
                    onTheLock = onTheLock || at == &lock;
                if (onTheLock) continue;
                EXPECT_TRUE(Within(engine::CanvasRect(text->gameObject()), cover)) << text->gameObject().Path();
            }
        }
        // Only three locked rows are shown after the open ones; the fourth is inactive.
        EXPECT_FALSE(row(firstLocked + 3).activeSelf());
    }

    // Bought, the item can be used.
    gold.goldStorageList = {0, 0, 1};
    tools.ClickUpgradePerClick(1);
    EXPECT_TRUE(tools.micButtonImage[1]->gameObject().activeSelf());
}

TEST_F(BuskingToolsTest, ReachingTheMaximumShowsMaxAtOnceAndSpendsNothingMore) {
    const int max = chart::Int(game.m.server->buskingItemData, 0, "Item_Max_Level");
    // One level short of the maximum, so a single purchase reaches it. The level is written
    // directly, so UpdatePrice has to be called to bring the shown price in line.
    tools.mikeLevels[0] = max - 1;
    tools.UpdatePrice(UpgradeManager::EBuskingTool::Mike, 0);
    // 9999 x 10^12, so a lack of gold cannot be what stops the second click.
    gold.goldStorageList = {0, 0, 0, 9999};
    tools.ClickUpgradePerClick(0);
    EXPECT_EQ(tools.mikeLevels[0], max);
    engine::Text& price = *tools.mikeNeedGoldText[0];
    EXPECT_EQ(price.text, "MAX");
    EXPECT_EQ(tools.mikeNeedGoldButton[0]->color, (engine::Color{0.725f, 0.725f, 0.725f, 1}));
    EXPECT_FALSE(price.gameObject().GetChild(0)->activeSelf());  // the coin icon
    EXPECT_EQ(price.gameObject().AnchoredPosition().x, 0);
    EXPECT_EQ(price.gameObject().AnchoredPosition().y, 3);

    // Taken after the purchase that reached the maximum, so the comparison covers only the click
    // after it.
    const std::vector<float> paid = gold.goldStorageList;
    tools.ClickUpgradePerClick(0);
    EXPECT_EQ(tools.mikeLevels[0], max);
    EXPECT_EQ(gold.goldStorageList, paid);
}

TEST_F(BuskingToolsTest, TutorialMicrophoneUpgradeFirstGrantsItsGoldThenCharges) {
    const nlohmann::json& prices = game.m.server->upgradeData;
    game.m.server->tutorialCheck = true;
    game.m.typeEffect->textNumber = 14;
    // The grant is row 1 of the F column, while the charge is row 1 of the item's own grade,
    // because item 0 stands at level 1. From 10 gold the balance ends at 10 + grant - price; if
    // the item's grade is F, the two cancel out and 10 is left.
    const int grant = chart::Int(prices, 1, "Upgrade_F_Gold");
    const std::string grade = chart::Text(game.m.server->buskingItemData, 0, "Item_Grade");
    const int price = chart::Int(prices, 1, "Upgrade_" + grade + "_Gold");  // item 0 at level 1
    gold.goldStorageList = {10};
    tools.ClickUpgradePerClick(0);  // affordable only because the grant comes first
    EXPECT_EQ(tools.mikeLevels[0], 2);
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{static_cast<float>(10 + grant - price)}));

    // Past step 14 the microphone buttons do nothing at all.
    game.m.typeEffect->textNumber = 15;
    gold.goldStorageList = {5000};
    tools.ClickUpgradePerClick(0);
    EXPECT_EQ(tools.mikeLevels[0], 2);
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{5000}));
}

TEST_F(BuskingToolsTest, ChoosingTheToolInUse) {
    UIManager& ui = *game.m.uIManager;
    // Counts the menu sounds among the scene's recorded audio events by the path of their source.
    // Earlier sounds are included, so the checks compare against a count taken beforehand.
    const auto menuSounds = [&] {
        int n = 0;
        for (const engine::AudioEvent& e : game.engine.scene()->audio().events())
            n += e.source == game.m.soundManger->menuButtonSound->gameObject().Path();
        return n;
    };
    // Not bought: refused with its notice, the microphone in use stays.
    tools.ChangeMic(1);
    EXPECT_EQ(ui.puchaseFailedText->text, "1렙 이상 착용 가능합니다.");
    EXPECT_EQ(tools.currentMic, 0);

    // Written directly instead of bought, so that no purchase can add to the sounds counted next.
    tools.mikeLevels[1] = 1;
    const int before = menuSounds();
    tools.ChangeMic(1);
    EXPECT_EQ(tools.currentMic, 1);
    EXPECT_EQ(tools.preMicButtonNum, 1);
    EXPECT_EQ(tools.catMic->sprite, tools.catMics[1]);
    // The button of the tool just left turns white again, and the one now in use is greyed.
    EXPECT_EQ(tools.micButtonImage[0]->color, engine::Color::White());
    EXPECT_EQ(tools.micButtonImage[1]->color, (engine::Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_TRUE(tools.ChangeToolParticle->isPlaying());
    EXPECT_EQ(menuSounds(), before + 1);

    // The one in use again: nothing to see or hear.
    tools.ChangeMic(1);
    EXPECT_EQ(menuSounds(), before + 1);
    EXPECT_EQ(tools.micButtonImage[0]->color, engine::Color::White());
}

TEST_F(BuskingToolsTest, DonationBoxesStandWhereTheirIndexSays) {
    // Every box is owned, so a level check like the one ChangeMic makes cannot get in the way of
    // the choice.
    tools.donationBoxLevels.assign(31, 1);
    struct Case {
        int index;
        engine::Vector2 at;
        float scale;
    };
    // Several cases sit on the edges where the layout changes, such as 3 to 4 and 18 to 19.
    // Indexes 0 and 3 share one place and scale, 15 and 18 another, and 4, 19 and 30 a third,
    // while 6 has its own.
    const Case cases[] = {{0, {-43.8f, -25}, 1.891016f},     {3, {-43.8f, -25}, 1.891016f},
                          {4, {-5.7891f, -12.9f}, 1.101f},   {6, {-5.7891f, -14.6f}, 1.288f},
                          {15, {-5.7891f, -12.9f}, 1.7f},    {18, {-5.7891f, -12.9f}, 1.7f},
                          {19, {-5.7891f, -12.9f}, 1.101f},  {30, {-5.7891f, -12.9f}, 1.101f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        tools.ChangeDonationBox(c.index);
        engine::GameObject& box = tools.donationBox->gameObject();
        EXPECT_EQ(tools.donationBox->sprite, tools.donationBoxs[static_cast<std::size_t>(c.index)]);
        EXPECT_FLOAT_EQ(box.AnchoredPosition().x, c.at.x);
        EXPECT_FLOAT_EQ(box.AnchoredPosition().y, c.at.y);
        EXPECT_FLOAT_EQ(box.transform.localScale.x, c.scale);
        EXPECT_FLOAT_EQ(box.transform.localScale.y, c.scale);
        EXPECT_EQ(tools.currentDonationBox, c.index);
    }
}

TEST_F(BuskingToolsTest, TabsShowOneKindAndTheStageTabMovesTheTutorialOn) {
    const engine::Color tan{0.792f, 0.721f, 0.596f, 1};
    // Raised first, so that opening the stage tab can be seen to clear it.
    game.m.typeEffect->stageCheck = true;
    // The argument counts button images, two to a tab: 2 belongs to the second tab, so images 2
    // and 3 turn white and layout 2 / 2 = 1 is the one shown and scrolled.
    tools.OnBuskingToolButton(2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tools.buskingToolButton[static_cast<std::size_t>(i)]->color,
                  i == 2 || i == 3 ? engine::Color::White() : tan)
            << i;
    EXPECT_FALSE(tools.buskingToolLayouts[0]->activeSelf());
    EXPECT_TRUE(tools.buskingToolLayouts[1]->activeSelf());
    EXPECT_FALSE(tools.buskingToolLayouts[2]->activeSelf());
    EXPECT_EQ(tools.buskingToolScrollRect->content, tools.buskingToolLayouts[1]);
    EXPECT_FALSE(game.m.typeEffect->stageCheck);
}

TEST_F(BuskingToolsTest, RatesSumEveryBoughtItem) {
    const nlohmann::json& items = game.m.server->buskingItemData;
    const auto income = [&](int row, const char* base, int level) {
        return chart::Int(items, row, base) + level * chart::Int(items, row, "Item_Upgrade_Gold");
    };
    tools.mikeLevels = std::vector<int>(31, 0);
    // Items 0 and 2 are bought and item 1 between them is not. An item at level 0 must add
    // nothing, not even its base amount.
    tools.mikeLevels[0] = 1;
    tools.mikeLevels[2] = 2;
    tools.UpdateGoldPerClick();
    EXPECT_EQ(gold.goldPerClick, income(0, "Item_Upgrade_Click_Gold", 1) + income(2, "Item_Upgrade_Click_Gold", 2));
    // Box 0 is already at level 1 from the fixture, so the sum covers the first two donation rows
    // of the chart, 62 at level 1 and 63 at level 3.
    tools.donationBoxLevels[1] = 3;
    tools.UpdateSpectatorGold();
    EXPECT_EQ(gold.spectatorGold,
              income(62, "Item_Upgrade_Spectator_Gold", 1) + income(63, "Item_Upgrade_Spectator_Gold", 3));
    EXPECT_EQ(gold.goldAmountSpectator_Text->text, std::to_string(static_cast<int>(gold.spectatorGold)) + "원");
}

// Scripts can name any item number; one that does not exist changes nothing and never crashes.
TEST_F(BuskingToolsTest, ItemsBeyondTheListsAreNoItems) {
    using Kind = UpgradeManager::EBuskingTool;
    // 10^12 gold, so the calls below cannot be turned down merely for want of money.
    gold.goldStorageList = {0, 0, 0, 1};
    const std::vector<int> mikes = tools.mikeLevels;
    const std::vector<float> balance = gold.goldStorageList;
    // -1 lies just below the first index and 31 just past the last one, 30; 99 is well outside.
    for (int num : {-1, 31, 99}) {
        SCOPED_TRACE(num);
        tools.ClickUpgradePerClick(num);
        tools.ClickUpgradeStage(num);
        tools.ClickUpgradeSpectatorGold(num);
        tools.UpgradePerClick(num);
        tools.UpgradePerSecond(num);
        tools.UpgradeSpectatorGold(num);
        tools.CalculatePrice(Kind::Mike, num);
        tools.UpdatePrice(Kind::Stage, num);
        tools.UpdateContentText(Kind::DonationBox, num);
        tools.ChangeMic(num);
        EXPECT_FALSE(tools.CheckUpgradeLimit(num, Kind::Mike));
        game.m.gaugeManager->ActiveGaugeEffect(num, true);
    }
    EXPECT_EQ(tools.mikeLevels, mikes);
    // The size would show a write past the end that had made the list grow.
    EXPECT_EQ(tools.stageLevels.size(), 31u);
    EXPECT_EQ(gold.goldStorageList, balance);
}

// On the real game: a burst of upgrades is saved once, levels and gold together, 0.3 s after the
// last tap of the burst.
TEST(BuskingToolSaves, ABurstOfUpgradesIsSavedOnceAfterTheLastTap) {
    GameHarness game;
    GameManagers m = FindGameManagers(game.scene());
    ASSERT_TRUE(game.FinishStartUp());
    m.server->tutorialCheck = false;  // the tutorial's own microphone step is not this test's
    // Reads the rows the service holds and not the manager's own levels, so an upgrade that is not
    // saved yet does not show.
    const auto storedMikes = [&] { return game.host()->backend().DumpMyRows()["upgrade"]["mike_Level"]; };
    const nlohmann::json before = storedMikes();
    m.goldManager->goldStorageList = {0, 0, 0, 1};
    // The taps are 0.2 s apart, less than the 0.3 s delay, so each one restarts the wait. After
    // the loop only 0.2 s have passed since the last tap and nothing is stored; the further 0.2 s
    // make 0.4 s, which is past the delay.
    for (int tap = 0; tap < 3; ++tap) {
        m.upgradeManager->ClickUpgradePerClick(0);
        game.Advance(0.2);
    }
    EXPECT_EQ(storedMikes(), before) << "the burst is still going";
    game.Advance(0.2);
    const nlohmann::json after = storedMikes();
    ASSERT_TRUE(after.is_array());
    EXPECT_EQ(after[0], before[0].get<int>() + 3);
    // The gold went with the levels: the three prices came out of the 10^12 we started with.
    const nlohmann::json gold = game.host()->backend().DumpMyRows()["item"]["goldStorageArray"];
    double stored = 0;
    // Goes from the highest digit down, multiplying by 10000 at each step: {0, 0, 0, 1} gives 1,
    // 10^4, 10^8 and then 10^12.
    for (auto digit = gold.rbegin(); digit != gold.rend(); ++digit) stored = stored * 10000 + digit->get<double>();
    // A full 10^12 here would mean the levels were stored without their cost. The lower bound
    // allows up to a million for the three prices together.
    EXPECT_LT(stored, 1e12);
    EXPECT_GT(stored, 1e12 - 1e6);
}

}  // namespace
