/*
 * Drives the shop against the loaded scene and checks its draws, prices, refusals, duplicate
 * rewards and package sales. A test usually sets gold, fish, markers or the collection directly on
 * the managers in m, calls one shop method, then reads back the collection, the counters and the
 * popup texts. Expected prices and experience come from the same data tables the game loads, so
 * most tests follow a change in those tables. The shop's temp list is shared state: it holds both
 * the numbers of bought packages and the free draw marker. Results that appear after an animation
 * need time advanced before they are checked.
 */
#include <algorithm>
#include <set>
#include <string>

#include "CatsSceneFixture.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/ChartCell.h"
#include "platform/engine/Button.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace {

class ShopTest : public CatsSceneTest {
protected:
    Shop& shop() { return *m.shop; }
    CatCaching& roster() { return *m.catCaching; }
    // For items (isCat false) the row also depends on m.uIManager->isAcc, which picks the costume
    // or the accessory section, so that flag has to be set before this is called.
    int LevelExp(bool isCat, int level, int number) {
        return chart::Int(m.server->levelData, m.uIManager->ReturnTemp(isCat, level, number), "Level_EXP");
    }
    int SameExp(int row) { return chart::Int(m.server->gatchaData, row, "Gatcha_Same_EXP"); }
    std::string Price(int row) { return chart::Text(m.server->upgradeData, row, "Upgrade_GatchaGoldUp"); }
    // Invokes the button's handler directly, so neither the button's position nor anything
    // covering it matters. The control must exist under parent and carry a Button, as nothing here
    // checks for null.
    static void Press(engine::GameObject& parent, const char* control) {
        parent.Find(control)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Every draw is saved with the whole collection, so the collection is emptied after each one
    // (keeping the saves small) and what came out is gathered here.
    static constexpr int kDraws = 100000;
    template <class Open>
    std::set<int> DrawnCats(Open open) {
        // Each call of open must add a cat, because back() on an empty list is undefined.
        // holdingCat and catMap are cleared together so that the two stay in step and no draw
        // counts as a duplicate. No frame passes inside the loop, so routines started by the draws
        // would pile up; they are stopped on every thousandth pass.
        std::set<int> cats;
        for (int i = 0; i < kDraws; ++i) {
            open();
            cats.insert(roster().holdingCat.back());
            roster().holdingCat.clear();
            roster().catMap.clear();
            if (i % 1000 == 0) shop().StopAllRoutines();
        }
        return cats;
    }
    // Draws a normal box and waits for its result; the drawn cat.
    int DrawAndShowResult() {
        // The caller has to make the draw possible without gold first, through the free draw
        // marker or the tutorial. The two seconds cover the box's opening, after which the result
        // popup is up.
        shop().DrawNormalBox();
        Advance(2);
        EXPECT_TRUE(shop().boxResultPopup->activeSelf());
        return roster().holdingCat.back();
    }
};

// Both ends are included; a from above to gives an empty set.
std::set<int> Numbers(int from, int to) {
    std::set<int> all;
    for (int n = from; n <= to; ++n) all.insert(n);
    return all;
}

TEST_F(ShopTest, NormalBoxesGiveOnlyCats1To56) {
    m.server->tutorialCheck = true;  // the normal box opens without gold
    // Comparing whole sets checks both directions: a number outside the range fails, and so does a
    // cat that never comes out. If the 56 cats are equally likely, 100000 draws give each about
    // 1785 chances to appear, so a missing one is not bad luck.
    EXPECT_EQ(DrawnCats([&] { shop().DrawNormalBox(); }), Numbers(1, 56));
    EXPECT_EQ(shop().normalBoxOpenCount, kDraws);
}

TEST_F(ShopTest, PremiumBoxesGiveOnlyCats58To98) {
    EXPECT_EQ(DrawnCats([&] { shop().OpenPremiumBox(); }), Numbers(58, 98));
    EXPECT_EQ(shop().premiumBoxOpenCount, kDraws);
}

TEST_F(ShopTest, EquipmentBoxesGiveCostumesOrAccessoriesAboutHalfEach) {
    const int draws = kDraws;
    int accessories = 0;
    std::set<int> accessoryNumbers, costumeNumbers;
    for (int i = 0; i < draws; ++i) {
        shop().OpenEquipmentBox();
        // The draw itself leaves isAcc telling which kind came out, so it is read after each box
        // to know which list to look in.
        if (m.uIManager->isAcc) {
            ++accessories;
            ASSERT_EQ(roster().holdingAccessory.size(), 1u);
            // accessoryMap was emptied after the previous draw, so its first entry is the
            // accessory just drawn, and a first copy has count 1.
            ASSERT_EQ(roster().accessoryMap.begin()->second.count, 1);
            accessoryNumbers.insert(roster().holdingAccessory[0]);
        } else {
            ASSERT_EQ(roster().holdingCostume.size(), 1u);
            costumeNumbers.insert(roster().holdingCostume[0]);
        }
        // Both kinds are emptied whichever was drawn. Otherwise a later draw could be a duplicate,
        // and the size and count checks above would fail.
        roster().holdingAccessory.clear();
        roster().accessoryMap.clear();
        roster().holdingCostume.clear();
        roster().costumeMap.clear();
        if (i % 1000 == 0) shop().StopAllRoutines();
    }
    // The allowed range is 50000 plus or minus 2000. For a fair choice the standard deviation over
    // 100000 draws is about 158, so chance alone practically never leaves it.
    EXPECT_NEAR(accessories, draws / 2, draws / 50);
    EXPECT_EQ(accessoryNumbers, Numbers(0, 63));
    EXPECT_EQ(costumeNumbers, Numbers(0, 51));
}

TEST_F(ShopTest, TheNormalBoxPriceStopsAtRow200) {
    // Each pair is the number of boxes opened and the price row expected. Up to 200 the row equals
    // the count; 201 and 5000 both stay at row 200.
    const std::pair<int, int> cases[] = {{1, 1}, {199, 199}, {200, 200}, {201, 200}, {5000, 200}};
    for (const auto& [opened, row] : cases) {
        shop().normalBoxOpenCount = opened;
        EXPECT_EQ(shop().UpdateDrawNormalBoxPrice(), Price(row)) << opened;
        EXPECT_EQ(shop().boxResultButtonGoldText->text, "<size=38>한 번 더 뽑기</size>\n" + Price(row));
    }
    // Guards the cases above: if rows 199 and 200 had the same price, stopping one row too early
    // would go unnoticed.
    EXPECT_NE(Price(199), Price(200));
}

TEST_F(ShopTest, TheFreeDrawSpendsNoGoldAndThePriceReturns) {
    shop().normalBoxOpenCount = 3;
    // A package number sits beside the free draw marker, so the check after the draw shows that
    // only the marker is removed and the 2 survives.
    shop().temp = {2, Server::FREE_DRAW_TEMP_NUM};
    m.goldManager->goldStorageList = {5000, 12};
    shop().normalBoxPrice->text = "무료 뽑기";
    engine::GameObject& coin = *shop().normalBoxPrice->gameObject().parent()->Find("PriceImage");
    m.menuButton->popUpShop->SetActive(true);
    // The coin follows the price text only when a frame runs, with the shop popup open; the same
    // holds for the frame after the draw.
    Frames(1);
    EXPECT_FALSE(coin.activeSelf()) << "no coin beside the words of a free draw";

    shop().DrawNormalBox();
    Frames(1);
    EXPECT_TRUE(coin.activeSelf()) << "the coin beside the price again";
    EXPECT_EQ(shop().temp, std::vector<int>{2});
    EXPECT_EQ(m.goldManager->goldStorageList, (std::vector<float>{5000, 12}));
    // A free draw still counts as an opened box, so the count goes from 3 to 4 and the next price
    // comes from row 4.
    EXPECT_EQ(shop().normalBoxOpenCount, 4);
    EXPECT_EQ(roster().holdingCat.size(), 1u);
    EXPECT_EQ(shop().boxResultButtonGoldText->text, "<size=38>한 번 더 뽑기</size>\n" + Price(4));
    EXPECT_NE(shop().normalBoxPrice->text, "무료 뽑기");
    EXPECT_FALSE(shop().normalBoxPrice->text.empty());
}

TEST_F(ShopTest, WithoutGoldTheNormalBoxIsRefused) {
    shop().normalBoxOpenCount = 3;
    m.goldManager->goldStorageList = {0};
    // The dim is switched on beforehand so that finding it off afterwards proves the refusal
    // itself turned it off.
    m.uIManager->popUpBG->SetActive(true);
    shop().DrawNormalBox();
    EXPECT_EQ(m.uIManager->puchaseFailedText->text, "냥코인이 부족합니다.");
    EXPECT_FALSE(m.uIManager->popUpBG->activeSelf());
    EXPECT_EQ(shop().normalBoxOpenCount, 3);
    EXPECT_TRUE(roster().holdingCat.empty());
}

TEST_F(ShopTest, InTheTutorialTheBoxOpensWithoutGoldAndKeepsTheFreeMarker) {
    m.server->tutorialCheck = true;
    m.goldManager->goldStorageList = {0};
    shop().temp = {Server::FREE_DRAW_TEMP_NUM};
    shop().DrawNormalBox();
    // Outside the tutorial a free draw uses up this marker. Here it has to stay, so that the
    // player still has the free draw later.
    EXPECT_EQ(shop().temp, std::vector<int>{Server::FREE_DRAW_TEMP_NUM});
    EXPECT_EQ(roster().holdingCat.size(), 1u);
}

TEST_F(ShopTest, ATicketIsUsedBeforeFish) {
    m.fishManager->fish = 1000;
    shop().premiuBoxTicketCount = 1;
    // With a ticket and enough fish both at hand, the draw takes the ticket: the count goes from 1
    // to 0 and the fish stay at 1000. With no ticket left, the button returns to the fish price of
    // 250 and its sprite.
    shop().OnPremiumBoxTicket();
    shop().DrawPremiumBox();
    EXPECT_EQ(shop().premiuBoxTicketCount, 0);
    EXPECT_EQ(m.fishManager->fish, 1000);
    EXPECT_EQ(shop().premiumBoxPriceText->text, "250");
    EXPECT_EQ(shop().premiumBoxPriceImage->sprite, shop().premiumBoxPriceSprite[0]);
    EXPECT_EQ(shop().premiumBoxOpenCount, 1);
}

TEST_F(ShopTest, FishBoxesAreRefusedWithoutFish) {
    // 199 fish are too few for either box, so both draws must leave the counter and the three
    // collections untouched.
    m.fishManager->fish = 199;
    shop().DrawPremiumBox();
    EXPECT_EQ(m.uIManager->puchaseFailedText->text, "생선이 부족합니다.");
    shop().DrawEquipmentBox();
    EXPECT_EQ(shop().premiumBoxOpenCount, 0);
    EXPECT_TRUE(roster().holdingCat.empty());
    EXPECT_TRUE(roster().holdingCostume.empty());
    EXPECT_TRUE(roster().holdingAccessory.empty());
}

TEST_F(ShopTest, ACatDuplicateLevelsUpAtLevelExpOnceAndKeepsTheRest) {
    const int cat = 5;  // a normal cat
    const int exp = SameExp(0);
    // The experience needed to leave level 0, which is the level every case below starts from.
    const int needed = LevelExp(true, 0, cat);
    ASSERT_GT(needed, 0);
    struct Case {
        int progress;
        int level;
        int progressAfter;
        bool levelUp;
    };
    // Suppose needed is 100 and exp is 10. Progress 89 becomes 99 and stays at level 0; 90 reaches
    // exactly 100, giving level 1 with 0 left; 190 becomes 200, giving level 1 with 100 left. A
    // single duplicate raises at most one level, however much remains.
    const Case cases[] = {
        {needed - exp - 1, 0, needed - 1, false},
        {needed - exp, 1, 0, true},
        {2 * needed - exp, 1, needed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        roster().holdingCat = {cat};
        // The record is keyed by "c" and the cat's number and holds level, then progress. It is
        // rewritten for each case, so no progress carries over from the one before.
        roster().catMap["c5"] = {0, c.progress};
        shop().GetCat(cat);
        EXPECT_EQ(roster().catMap["c5"].level, c.level);
        EXPECT_EQ(roster().catMap["c5"].progress, c.progressAfter);
        const std::string label = "[중복보상] 경험치 +" + std::to_string(exp);
        EXPECT_EQ(shop().overLapRewardNum->text, c.levelUp ? label + " <color=#FD8000>레벨업!!</color>" : label);
        EXPECT_FALSE(shop().catNewIcon->activeSelf());
        EXPECT_EQ(roster().holdingCat.size(), 1u);
    }
}

TEST_F(ShopTest, ACatAtItsHighestLevelGivesJellyInstead) {
    const int cat = 60;  // a premium cat
    const int maxLevel = chart::Int(m.server->catData, cat, "Cat_Max_Level");
    roster().holdingCat = {cat};
    // At the highest level the duplicate must change neither level nor progress; the reward shown
    // is the count from row 1 of the gatcha table instead of experience.
    roster().catMap["c60"] = {maxLevel, 0};
    shop().GetCat(cat);
    EXPECT_EQ(roster().catMap["c60"].level, maxLevel);
    EXPECT_EQ(roster().catMap["c60"].progress, 0);
    EXPECT_EQ(shop().overLapRewardNum->text,
              "[중복보상]         +" + std::to_string(chart::Int(m.server->gatchaData, 1, "Gatcha_Max_Gift_Count")));
    EXPECT_TRUE(shop().overLapRewardNum->gameObject().GetChild(0)->activeSelf());
    // The draw again button has a fish face and a gold face. A premium cat shows the fish one, a
    // normal cat the gold one.
    EXPECT_TRUE(shop().boxResultButtonFishText->gameObject().activeSelf());
    EXPECT_FALSE(shop().boxResultButtonGoldText->gameObject().activeSelf());
}

TEST_F(ShopTest, ANewCatJoinsTheCollectionWithItsMarks) {
    shop().GetCat(12);
    EXPECT_EQ(roster().holdingCat, std::vector<int>{12});
    EXPECT_EQ(roster().catMap.count("c12"), 1u);
    // The icons are indexed from 0 while this cat's number is 12, so its icon is at number minus
    // one.
    EXPECT_TRUE(m.uIManager->catNewIcon[11]->activeSelf());
    EXPECT_TRUE(m.uIManager->waitingRoomNewIcon->activeSelf());
    EXPECT_TRUE(shop().catNewIcon->activeSelf());
    EXPECT_FALSE(shop().overLapRewardNum->gameObject().activeSelf());
    EXPECT_TRUE(shop().boxResultButtonGoldText->gameObject().activeSelf());
    EXPECT_TRUE(m.uIManager->popUpBG->activeSelf());
}

TEST_F(ShopTest, AnItemDuplicateNeedsMoreThanLevelExp) {
    // Every accessory is owned alike, so whichever is drawn is a duplicate.
    m.uIManager->isAcc = true;
    const int exp = SameExp(3);
    // Relies on isAcc being set above; with it off, the row would come from the costume section.
    const int needed = LevelExp(false, 0, 0);
    struct Case {
        int progress;
        int level;
        int progressAfter;
    };
    // Unlike a cat, an item that lands exactly on needed stays at its level. With needed 100 and
    // exp 10, progress 90 becomes 100 at level 0, 91 becomes 101 and gives level 1 with 1 left,
    // and 190 becomes 200 and gives level 1 with 100 left.
    const Case cases[] = {
        {needed - exp, 0, needed},
        {needed - exp + 1, 1, 1},
        {2 * needed - exp, 1, needed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        roster().holdingAccessory.clear();
        for (int a = 0; a < 64; ++a) {
            roster().holdingAccessory.push_back(a);
            // The fields are count, level and progress. All 64 records are rewritten for each
            // case, so a count of 2 can only come from this case's draw.
            roster().accessoryMap["a" + std::to_string(a)] = {1, 0, c.progress};
        }
        shop().DrawAccessory();
        int drawn = -1;
        for (int a = 0; a < 64; ++a)
            if (roster().accessoryMap["a" + std::to_string(a)].count == 2) drawn = a;
        // Stops the test before the lookup below, where a drawn of -1 would make operator[] insert
        // an empty record under "a-1".
        ASSERT_GE(drawn, 0);
        const Upgrade& item = roster().accessoryMap["a" + std::to_string(drawn)];
        EXPECT_EQ(item.level, c.level);
        EXPECT_EQ(item.progress, c.progressAfter);
        EXPECT_EQ(shop().overLapEquipmentRewardNum->text, "[중복보상] 경험치 +" + std::to_string(exp));
    }
}

TEST_F(ShopTest, ADrawAgainFollowsTheCatShown) {
    m.fishManager->fish = 1000;
    shop().GetCat(70);  // premium: the button shows its fish face
    shop().DrawOneMore();
    EXPECT_EQ(shop().premiumBoxOpenCount, 1);
    EXPECT_EQ(shop().normalBoxOpenCount, 0);

    // Lets the normal box open without gold, so the second half depends only on which cat was
    // shown last.
    m.server->tutorialCheck = true;
    shop().GetCat(3);
    shop().DrawOneMore();
    EXPECT_EQ(shop().normalBoxOpenCount, 1);
    EXPECT_EQ(shop().premiumBoxOpenCount, 1);
}

TEST_F(ShopTest, TheResultShowsWhenTheBoxHasAlmostOpened) {
    shop().temp = {Server::FREE_DRAW_TEMP_NUM};
    shop().DrawNormalBox();
    engine::GameObject& box = shop().normalBoxAnimator->gameObject();
    EXPECT_TRUE(box.activeSelf());
    // Two moments are sampled: at 0.5 seconds the box is still opening and the result hidden, and
    // at 2 seconds they have changed places.
    Advance(0.5);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_FALSE(shop().boxResultPopup->activeSelf());
    Advance(1.5);
    EXPECT_FALSE(box.activeSelf());
    EXPECT_TRUE(shop().boxResultPopup->activeSelf());
}

TEST_F(ShopTest, ClosingTheResultPutsTheCatBackAndLiftsTheDim) {
    shop().temp = {Server::FREE_DRAW_TEMP_NUM};
    const int cat = DrawAndShowResult();
    // The result shows the cat's own scene object by moving it under the popup, which is why
    // closing has to hand it back to the roster.
    EXPECT_EQ(roster().cat[cat]->parent(), shop().boxResultPopup);
    EXPECT_TRUE(m.uIManager->popUpBG->activeSelf());

    Press(*shop().boxResultPopup, "CloseButton");
    EXPECT_FALSE(shop().boxResultPopup->activeSelf());
    EXPECT_FALSE(m.uIManager->popUpBG->activeSelf());
    EXPECT_EQ(roster().cat[cat]->parent(), roster().catRoster);
    EXPECT_FALSE(roster().cat[cat]->activeSelf());  // not on stage
    EXPECT_FALSE(m.tutorial->selectPlace->activeSelf());
}

// The tutorial's box is drawn at step 25; closing its result is where the drawn cat's placement
// starts (step 26), and confirming a slot ends it (step 27).
TEST_F(ShopTest, InTheTutorialClosingTheResultStartsTheDrawnCatsPlacement) {
    m.tutorial->canvas->SetActive(true);
    TypeEffect& script = *m.typeEffect;
    // textNumber runs one ahead of the steps named above: 26 during step 25, 27 once the placement
    // starts and 28 after the slot is confirmed.
    script.textNumber = 26;
    m.tutorial->chat->SetActive(false);
    // With no gold at all, the draw can succeed only because the tutorial makes it free.
    m.goldManager->goldStorageList = {0};
    const int cat = DrawAndShowResult();

    Press(*shop().boxResultPopup, "CloseButton");
    EXPECT_EQ(script.textNumber, 27);
    EXPECT_FALSE(shop().boxResultPopup->activeSelf());
    EXPECT_TRUE(m.tutorial->selectPlace->activeSelf());
    EXPECT_TRUE(m.uIManager->popUpBG->activeSelf());
    EXPECT_TRUE(m.uIManager->selection->activeSelf());
    // The selection's name carries the chosen slot as text, so confirming writes the cat into
    // catLayout[0].
    EXPECT_EQ(m.uIManager->selection->name(), "0");
    EXPECT_TRUE(roster().cat[cat]->activeSelf());
    EXPECT_EQ(roster().cat[cat]->parent(), roster().catRoster);
    EXPECT_EQ(roster().cat[cat]->GetComponent<engine::SpriteRenderer>()->sortingLayerName, "UI");

    Press(*m.tutorial->selectPlace, "ConfirmButton");
    EXPECT_EQ(roster().catLayout[0], cat);
    EXPECT_EQ(script.textNumber, 28);
    EXPECT_FALSE(m.tutorial->selectPlace->activeSelf());
    EXPECT_TRUE(m.tutorial->selectPlaceCancelButton->interactable);
}

TEST_F(ShopTest, EachPackageIsSoldOnce) {
    m.fishManager->fish = 100000;
    shop().BuySilkIndiePackage();
    // The package's number in temp is the record of the sale, and the second attempt is refused
    // because of it.
    EXPECT_EQ(shop().temp, std::vector<int>{4});
    EXPECT_TRUE(shop().NormalPurchaseCompletionPopup->activeSelf());
    EXPECT_EQ(m.uIManager->packages[4]->color, (engine::Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(m.server->silk, 20);

    // Hidden again so that the check after the second attempt can tell whether that attempt showed
    // it.
    shop().NormalPurchaseCompletionPopup->SetActive(false);
    shop().BuySilkIndiePackage();
    EXPECT_EQ(m.uIManager->puchaseFailedText->text, "이미 구매하셨습니다.");
    EXPECT_EQ(shop().temp, std::vector<int>{4});
    EXPECT_FALSE(shop().NormalPurchaseCompletionPopup->activeSelf());
    EXPECT_EQ(m.server->silk, 20);

    m.fishManager->fish = 599;
    shop().BuyNangJellyClubPackage();
    EXPECT_EQ(m.uIManager->puchaseFailedText->text, "생선이 부족합니다.");
    EXPECT_EQ(shop().temp, std::vector<int>{4});
}

TEST_F(ShopTest, BoughtFishShowsItsPopup) {
    shop().AddShopFish(300, false);
    EXPECT_TRUE(shop().PurchaseCompletionPopup->activeSelf());
    EXPECT_EQ(shop().PurchaseCompletionPopupTitle->text, "구매완료");
    EXPECT_EQ(shop().PurchaseCompletionPopup_Text->text, "300");
    EXPECT_TRUE(m.uIManager->popUpBG->activeSelf());
}

TEST_F(ShopTest, MarkersAreAddedOnce) {
    // temp serves as a set kept in a vector: adding a marker that is already there must leave a
    // single entry.
    shop().AddInTemp(6, true);
    shop().AddInTemp(6, true);
    EXPECT_EQ(shop().temp, std::vector<int>{6});
}

}  // namespace
