/*
 * Sells gacha boxes and one-off packages: a draw checks that it can be paid for, takes the
 * payment, books the result and then starts an animation that ends in a result popup. The result
 * is booked in catCaching before the animation starts, so the routines merely show what is already
 * owned. Cats go through GetCat, costumes and accessories through DrawEquipment, and both turn a
 * duplicate into experience, or into jelly or silk at the top level. The temp list holds the
 * one-off markers, such as a bought package or a waiting free draw.
 */
#include "game/cats/Shop.h"
#include "game/progress/PlayStatistics.h"

#include <algorithm>

#include "game/Records.h"
#include "game/cats/CatCaching.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/UIManager.h"
#include "game/economy/Balance.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Mission.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"

namespace {

// OffPremiumBoxTicket writes this price as the fixed text "250", so the two have to change
// together.
constexpr int kPremiumBoxFish = 250;
constexpr const char* kDuplicateExp = "[중복보상] 경험치 +";
constexpr const char* kDuplicateGift = "[중복보상]         +";

// Gatcha_Data rows of a duplicate's reward.
constexpr int kNormalCatRow = 0;
constexpr int kPremiumCatRow = 1;
constexpr int kCostumeRow = 2;
constexpr int kAccessoryRow = 3;

// Does nothing without a sound manager, an audio source or enough clips, so a draw still works in
// a silent scene. The index is checked against the upper end alone and must not be negative; the
// calls here pass 1, 2 and 3.
void PlayEffect(SoundManger* sound, int index) {
    if (sound && sound->sfxAudioSource && index < static_cast<int>(sound->sfxClips.size()))
        sound->sfxAudioSource->PlayOneShot(sound->sfxClips[index]);
}

// Accepts a null object, which lets optional icons stay unwired. A caller that passes the address
// of a label's gameObject() still needs the label itself to exist.
void Show(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The duplicate label's first child is the jelly or silk icon.
void ShowRewardIcon(engine::Text* label, bool on) {
    if (label && label->gameObject().childCount() > 0) label->gameObject().GetChild(0)->SetActive(on);
}

// The cat number is used directly as the row of catData. Any text other than exactly "Premium"
// makes the cat a normal one.
bool IsPremiumCat(const Server& server, int catNumber) {
    return chart::Text(server.catData, catNumber, "Cat_type") == "Premium";
}

// One package: its price in fish and what it grants. The marker goes into Shop::temp once it is
// bought, and amount counts jelly when isJelly is set and silk otherwise.
struct Package {
    int marker;
    int fish;
    double gold;
    int amount;
    bool isJelly;
    const char* logName;
    int loggedFish;  // the price as the shop log takes it; -1 leaves the balance before out
};

// BuyPackage uses the position in this table both to find the package and as the
// UIManager::EPackages value to grey out, so the order of rows must keep matching that enum. The
// markers end up in saved data, so renumbering them would change which packages count as bought.
constexpr Package kPackages[] = {
    {0, 600, 100000, 10, true, "냥젤리 동아리 패키지", 600},
    {1, 1500, 500000, 20, true, "냥젤리 인디 패키지", 1500},
    {2, 3000, 1000000, 30, true, "냥젤리 프로 패키지", 3000},
    {3, 600, 100000, 10, false, "냥타래 동아리 패키지", 600},
    {4, 1500, 500000, 20, false, "냥타래 인디 패키지", 1500},
    {5, 3000, 1000000, 30, false, "냥타래 프로 패키지", -1},
};

}  // namespace

// Paints the price once at the start; after that each normal draw repaints it.
void Shop::StartShop() { UpdateDrawNormalBoxPrice(); }

// Reads the price of the next normal box as text and shows it on the shop label and on the
// draw-again button. ConvertToSuitably is handed just the label, so ConvertGoldUnit has to run
// before it with the price.
std::string Shop::UpdateDrawNormalBoxPrice() {
    const std::string price = chart::Text(server->upgradeData, NormalBoxPriceRow(), "Upgrade_GatchaGoldUp");
    upgradeManager->ConvertGoldUnit(price);
    upgradeManager->ConvertToSuitably(normalBoxPrice);
    boxResultButtonGoldText->text = "<size=38>한 번 더 뽑기</size>\n" + price;
    return price;
}

// The price row follows the number of boxes opened and stops at the last one: 3 opened boxes give
// row 3, while 250 give row 200.
int Shop::NormalBoxPriceRow() const { return std::min(normalBoxOpenCount, GOLD_BOX_MAX_COUNT); }

// Opens a normal box, paid by a free-draw marker if there is one and otherwise by gold. The price
// is loaded into upgradeManager first, because CheckAndDecreaseGold takes no amount.
void Shop::DrawNormalBox() {
    upgradeManager->ConvertGoldUnit(chart::Text(server->upgradeData, NormalBoxPriceRow(), "Upgrade_GatchaGoldUp"));
    const auto freeDraw = std::find(temp.begin(), temp.end(), Server::FREE_DRAW_TEMP_NUM);
    // The marker is used up and saved before the draw, and the gold check is skipped by the else.
    // During the tutorial the marker is left alone for later.
    if (freeDraw != temp.end() && !server->tutorialCheck) {
        temp.erase(freeDraw);
        server->SaveTemp();
    } else if (!upgradeManager->CheckAndDecreaseGold() && !server->tutorialCheck) {
        // Reached when the gold is short outside the tutorial. In the tutorial
        // CheckAndDecreaseGold is still called, since it stands first in the condition, but a
        // refusal does not stop the draw.
        uIManager->ActivePuchaseFailedPopup(0, "");
        uIManager->popUpBG->SetActive(false);
        return;
    }
    const int catNumber = engine::Random::Range(1, 57);
    GetCat(catNumber);
    // Free and tutorial draws count too, so they also move the price on. The count must rise
    // before the price is repainted: after the fifth box the label shows row 5.
    normalBoxOpenCount += 1;
    if (server->playStatistics) server->playStatistics->CountNormalBox();
    UpdateDrawNormalBoxPrice();
    StartRoutine("DrawNormalBoxCo", DrawNormalBoxCo(catNumber));
    server->UpdateNormalBoxOpenCount();
}

// Opens a premium box for a ticket or for fish, and refuses only when both are lacking. With 100
// fish and one ticket the box opens and the 100 fish remain.
void Shop::DrawPremiumBox() {
    if (fishManager->fish < kPremiumBoxFish && premiuBoxTicketCount <= 0) {
        uIManager->ActivePuchaseFailedPopup(1, "");
        uIManager->popUpBG->SetActive(false);
        return;
    }
    if (premiuBoxTicketCount <= 0) {
        fishManager->RefreshFish(kPremiumBoxFish);
        server->SendShopLog("프리미엄 박스 오픈", kPremiumBoxFish);
    } else {
        // A ticket goes first, even with the fish at hand.
        premiuBoxTicketCount -= 1;
        // The last ticket is gone, so the button changes back to the fish price.
        if (premiuBoxTicketCount <= 0) OffPremiumBoxTicket();
        server->ASavePremiumboxTicket();
    }
    OpenPremiumBox();
}

// Draws a premium cat without taking a payment; DrawPremiumBox settles that before it calls here.
// The cat is booked first, and the routine then gets its number for the popup.
void Shop::OpenPremiumBox() {
    const int catNumber = engine::Random::Range(58, 99);
    GetCat(catNumber);
    StartRoutine("DrawPremiumBoxCo", DrawPremiumBoxCo(catNumber));
    premiumBoxOpenCount += 1;
    if (server->playStatistics) server->playStatistics->CountPremiumBox();
    server->UpdatePremiumBoxOpenCount();
}

// Takes the fish before the box is opened, so the draw itself can no longer fail for lack of
// money. A refusal returns before anything is changed.
void Shop::DrawEquipmentBox() {
    if (fishManager->fish < kEquipmentBoxPrice) {
        uIManager->ActivePuchaseFailedPopup(1, "");
        uIManager->popUpBG->SetActive(false);
        return;
    }
    uIManager->popUpBG->SetActive(true);
    fishManager->RefreshFish(kEquipmentBoxPrice);
    OpenEquipmentBox();
    server->SendShopLog("장비 상자 오픈", kEquipmentBoxPrice);
}

// Picks between accessory and costume, with no payment of its own. The order inside each branch
// matters: the item is drawn into catCaching first, and the save and the mission check that follow
// then find it there.
void Shop::OpenEquipmentBox() {
    if (server->playStatistics) server->playStatistics->CountEquipmentBox();
    if (engine::Random::Range(0, 2) == 1) {
        // Tells the UI which kind of item is being shown, so it is set before the draw.
        uIManager->isAcc = true;
        DrawAccessory();
        server->ASaveDrawAcc();
        mission->CheckAccHaveLevelMission();
    } else {
        uIManager->isAcc = false;
        DrawCostume();
        server->ASaveDrawCostume();
        mission->CheckCostumeHaveLevelMission();
    }
    StartRoutine("DrawEquipmentBoxCo", DrawEquipmentBoxCo());
}

// Books one drawn cat and prepares the labels of the result popup. A new cat is added to the
// holdings; a duplicate gives experience below the top level and jelly at it. The popup itself
// opens later, from ShowCatResult.
void Shop::GetCat(int catNumber) {
    PlayEffect(soundManger, 1);
    const bool premium = IsPremiumCat(*server, catNumber);
    const int row = premium ? kPremiumCatRow : kNormalCatRow;
    const std::string key = "c" + std::to_string(catNumber);

    if (CheckOverlap(catNumber, catCaching->holdingCat)) {
        Show(catNewIcon, false);
        Show(&overLapRewardNum->gameObject(), true);
        // The key is the letter c and the number, such as c12, in the same form the branch for a
        // new cat uses. Indexing a map adds an empty entry for an unknown key, so a different
        // spelling would quietly start a second record.
        UpgradeCat& cat = catCaching->catMap[key];
        if (cat.level < chart::Int(server->catData, catNumber, "Cat_Max_Level")) {
            ShowRewardIcon(overLapRewardNum, false);
            const int exp = chart::Int(server->gatchaData, row, "Gatcha_Same_EXP");
            cat.progress += exp;
            overLapRewardNum->text = kDuplicateExp + std::to_string(exp);
            // The row is looked up with the level before the rise, as it gives the experience
            // needed to leave that level.
            const int levelRow = uIManager->ReturnTemp(true, cat.level, catNumber);
            const int needed = chart::Int(server->levelData, levelRow, "Level_EXP");
            // Reaching the needed amount exactly is enough for a cat. The rest carries over: with
            // 100 needed, 95 plus 30 makes 125, so the cat goes up one level and keeps 25. One
            // draw raises the level by one at most, even if the rest would pay for another.
            if (cat.progress >= needed) {
                cat.progress -= needed;
                cat.level += 1;
                overLapRewardNum->text += " <color=#FD8000>레벨업!!</color>";
            }
        } else {
            ShowRewardIcon(overLapRewardNum, true);
            // At the top level the experience is left as it is and the duplicate pays out jelly
            // instead.
            const int jelly = chart::Int(server->gatchaData, row, "Gatcha_Max_Gift_Count");
            overLapRewardNum->text = kDuplicateGift + std::to_string(jelly);
            uIManager->RefreshJelly(jelly);
        }
    } else {
        // Cat numbers start at 1 and the icon list at 0, so cat 1 lights icon 0. A number beyond
        // the list just gets no icon there.
        if (catNumber >= 1 && catNumber <= static_cast<int>(uIManager->catNewIcon.size()))
            Show(uIManager->catNewIcon[catNumber - 1], true);
        Show(uIManager->waitingRoomNewIcon, true);
        Show(&overLapRewardNum->gameObject(), false);
        Show(catNewIcon, true);
        // The record and the holding list must be filled together: CheckOverlap looks at the list,
        // and the next duplicate then reads the record.
        catCaching->catMap[key] = UpgradeCat{0, 0};
        catCaching->holdingCat.push_back(catNumber);
        server->ASaveCatCountRanking();
    }
    // Runs after either branch, so that it sees the new level, experience or holding.
    catCaching->RefreshCatCaching(catNumber);

    // The draw-again button pays as the box of the cat just shown did.
    if (engine::GameObject* button = boxResultButtonGoldText->gameObject().parent()) button->SetActive(true);
    // DrawOneMore later reads which of these two texts is on to choose the box, so exactly one of
    // them is switched on here.
    Show(&boxResultButtonGoldText->gameObject(), !premium);
    Show(&boxResultButtonFishText->gameObject(), premium);

    uIManager->popUpBG->SetActive(true);
    mission->CheckCatHaveLevelMission();
    server->ASaveDrawBox();
}

// A plain search from the front; an empty list gives false.
bool Shop::CheckOverlap(int number, const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

void Shop::DrawAccessory() { DrawEquipment(true); }
void Shop::DrawCostume() { DrawEquipment(false); }

// Draws one accessory or costume and books it, choosing the list, map, key and reward row by kind
// so that both share the same steps. A duplicate is finished in the first branch, which returns; a
// new item goes on below it.
void Shop::DrawEquipment(bool isAccessory) {
    const int number = engine::Random::Range(0, isAccessory ? 64 : 52);
    std::vector<int>& holding = isAccessory ? catCaching->holdingAccessory : catCaching->holdingCostume;
    std::map<std::string, Upgrade>& items = isAccessory ? catCaching->accessoryMap : catCaching->costumeMap;
    // Costumes use the letter c just as cats do. Costume 12 and cat 12 are both c12, but they live
    // in different maps and do not collide.
    const std::string key = (isAccessory ? "a" : "c") + std::to_string(number);
    const int giftRow = isAccessory ? kAccessoryRow : kCostumeRow;
    const auto showSprite = [&] {
        if (isAccessory)
            catCaching->ChangeAccessorySprite(number);
        else
            catCaching->ChangeCostumeSprite(number);
    };
    // Gives the position in the holding list, which is also the item's position in the waiting
    // room. For an item not yet in the list it gives the list's size, so a new item has to be
    // added before this is called.
    const auto indexInHolding = [&] {
        return static_cast<int>(std::find(holding.begin(), holding.end(), number) - holding.begin());
    };

    if (CheckOverlap(number, holding)) {
        Upgrade& item = items[key];
        // The copy is counted at every level, apart from the experience or silk it brings.
        item.count += 1;
        showSprite();
        uIManager->setEquipment->ActiveWaitingRoomEquipment(indexInHolding(), isAccessory);
        Show(&overLapEquipmentRewardNum->gameObject(), true);
        Show(equipmentNewIcon, false);
        const int maxLevel =
            chart::Int(server->equipmentData, number, isAccessory ? "Accessory_Max_Level" : "Costume_Max_Level");
        if (item.level < maxLevel) {
            ShowRewardIcon(overLapEquipmentRewardNum, false);
            const int exp = chart::Int(server->gatchaData, giftRow, "Gatcha_Same_EXP");
            item.progress += exp;
            overLapEquipmentRewardNum->text = kDuplicateExp + std::to_string(exp);
            const int levelRow = uIManager->ReturnTemp(false, item.level, number);
            const int needed = chart::Int(server->levelData, levelRow, "Level_EXP");
            // Items need more than the level's experience; reaching it exactly is not enough.
            if (item.progress > needed) {
                item.level += 1;
                // With 100 needed, an item at 100 stays on its level, while one at 101 goes up and
                // keeps 1.
                item.progress -= needed;
            }
        } else {
            // At the top level the copy pays out silk, as a duplicate cat pays out jelly.
            ShowRewardIcon(overLapEquipmentRewardNum, true);
            const int silk = chart::Int(server->gatchaData, giftRow, "Gatcha_Max_Gift_Count");
            overLapEquipmentRewardNum->text = kDuplicateGift + std::to_string(silk);
            RefreshSilk(silk);
        }
        return;
    }

    Show(&overLapEquipmentRewardNum->gameObject(), false);
    Show(equipmentNewIcon, true);
    Show(uIManager->waitingRoomNewIcon, true);
    // The item must be in both the list and the map before the refresh, which is not told the
    // number and so cannot add it itself.
    holding.push_back(number);
    items[key] = Upgrade{1, 0, 0};
    if (isAccessory)
        catCaching->RefreshAccessory();
    else
        catCaching->RefreshCostume();
    showSprite();
    std::vector<engine::Text*>& labels = isAccessory ? catCaching->accessoryCount : catCaching->costumeCount;
    // The count labels follow the order of the holding list, not the item numbers. If the third
    // item owned is number 40, its label is at index 2.
    const int index = indexInHolding();
    if (index < static_cast<int>(labels.size())) {
        labels[index]->gameObject().SetActive(true);
        labels[index]->text = "1";
    }
}

// Repeats the kind of draw whose result is on screen. The new draw goes through the usual payment
// and can be refused like the first.
void Shop::DrawOneMore() {
    uIManager->ChangeSortingLayerBackCat();
    // GetCat left this text switched on for a normal cat and off for a premium one. It is read
    // before the next draw, which sets it anew.
    const bool goldFace = boxResultButtonGoldText->gameObject().activeSelf();
    boxResultPopup->SetActive(false);
    if (goldFace)
        DrawNormalBox();
    else
        DrawPremiumBox();
}

void Shop::DrawEquipmentOneMore() {
    equipmentBoxResultPopup->SetActive(false);
    DrawEquipmentBox();
}

engine::Routine Shop::DrawNormalBoxCo(int catNumber) { return ShowCatResult(normalBoxAnimator, catNumber); }
engine::Routine Shop::DrawPremiumBoxCo(int catNumber) { return ShowCatResult(premiumBoxAnimator, catNumber); }

// Plays the given box, then swaps it for the popup and fills that with the cat. It books nothing,
// so a routine that is cut short does not lose the cat.
engine::Routine Shop::ShowCatResult(engine::Animator* box, int catNumber) {
    box->gameObject().SetActive(true);
    // The popup takes over at 85 percent of the animation, and the box is hidden before the rest
    // has played. The lambda copies the pointer, so it does not depend on a local that may be
    // gone.
    co_await engine::WaitUntil([box] { return box->normalizedTime() >= 0.85f; });
    PlayEffect(soundManger, 2);
    box->gameObject().SetActive(false);
    boxResultPopup->SetActive(true);
    uIManager->OnClicked(catNumber);
}

// Same course as ShowCatResult, except that the texts of the popup were already set by
// DrawEquipment and nothing has to be filled in at the end.
engine::Routine Shop::DrawEquipmentBoxCo() {
    PlayEffect(soundManger, 3);
    engine::Animator* box = equipmentBoxAnimator;
    box->gameObject().SetActive(true);
    // Here the whole animation plays out, unlike the 85 percent of the cat boxes.
    co_await engine::WaitUntil([box] { return box->normalizedTime() >= 1.0f; });
    PlayEffect(soundManger, 2);
    box->gameObject().SetActive(false);
    equipmentBoxResultPopup->SetActive(true);
}

// Sets the price button to the ticket face. The sprite list needs two entries, as at() throws on a
// missing one.
void Shop::OnPremiumBoxTicket() {
    premiumBoxPriceImage->sprite = premiumBoxPriceSprite.at(1);
    premiumBoxPriceText->text = "   티켓 사용";
}

void Shop::OffPremiumBoxTicket() {
    premiumBoxPriceImage->sprite = premiumBoxPriceSprite.at(0);
    premiumBoxPriceText->text = "250";
}

void Shop::BuyNangJellyClubPackage() { BuyPackage(0); }
void Shop::BuyNangJellyIndiePackage() { BuyPackage(1); }
void Shop::BuyNangJellyProPackage() { BuyPackage(2); }
void Shop::BuySilkClubPackage() { BuyPackage(3); }
void Shop::BuySilkIndiePackage() { BuyPackage(4); }
void Shop::BuySilkProPackage() { BuyPackage(5); }

// Sells a package once. Both refusals come before the first change, so a failed purchase leaves
// nothing half done. Index 1, for example, takes 1500 fish and gives 500000 gold and 20 jelly. The
// index must lie within the table of six rows, from 0 to 5.
void Shop::BuyPackage(int index) {
    const Package& package = kPackages[index];
    if (CheckOverlap(package.marker, temp)) {
        // Code 99 has no text of its own in the UI, so the message is passed along; it also leaves
        // the backdrop as it is, which codes 0 to 2 switch off.
        uIManager->ActivePuchaseFailedPopup(99, "이미 구매하셨습니다.");
        return;
    }
    if (fishManager->fish < package.fish) {
        uIManager->ActivePuchaseFailedPopup(1, "");
        return;
    }
    Show(NormalPurchaseCompletionPopup, true);
    uIManager->popUpBG->SetActive(true);
    soundManger->PlayFullGetSound();
    uIManager->ChangePackageColor(static_cast<UIManager::EPackages>(index));
    goldManager->ConvertToSuitably(package.gold);
    fishManager->RefreshFish(package.fish);
    server->ASaveFish();
    if (package.isJelly)
        uIManager->RefreshJelly(package.amount);
    else
        RefreshSilk(package.amount);
    // The marker is what blocks a second purchase. It is added before ASavePackage, which is told
    // just whether jelly or silk was bought and not which package.
    temp.push_back(package.marker);
    server->ASavePackage(package.isJelly);
    server->SendShopLog(package.logName, package.loggedFish);
}

// Adds to the silk balance through AddToBalance and then repaints the label. Without a label the
// balance still changes.
void Shop::RefreshSilk(int amount) {
    server->silk = AddToBalance(server->silk, amount);
    if (server->silkText) server->silkText->text = std::to_string(server->silk);
}

// Credits fish that were paid for elsewhere: nothing is charged here. The popup shows the amount
// and the server books it.
void Shop::AddShopFish(int amount, bool /*isAd*/) {
    PurchaseCompletionPopup->SetActive(true);
    PurchaseCompletionPopupTitle->text = "구매완료";
    PurchaseCompletionPopup_Text->text = std::to_string(amount);
    uIManager->popUpBG->SetActive(true);
    soundManger->PlayFullGetSound();
    server->AddFish(amount, false, false, true);
}

// Keeps each marker in the list at most once. That matters for the free draw, where DrawNormalBox
// erases a single entry, so a second copy would grant a second free box.
void Shop::AddInTemp(int num, bool isSave) {
    if (!CheckOverlap(num, temp)) temp.push_back(num);
    // The save is held back until the server has set isReadEnd. With isSave set it runs even when
    // the marker was there already.
    if (isSave && server->isReadEnd) server->ASaveTemp();
}

// Publishes the shop's state, objects and operations under fixed text names, so renaming a member
// does not rename its key. The lambdas hold this, and must not be called once the shop is gone.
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
    // A routine is handed to StartRoutine under the same name DrawNormalBox uses, so the engine
    // runs it rather than the caller.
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
