#include <string>
#include <utility>

#include "game/cats/MenuButton.h"
#include "game/cats/PriceIcon.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;
using namespace catsviews;

namespace {

constexpr const char* kShopTabCaptions[] = {"뽑기", "패키지", "생선"};

// What the shop says of each fish package; the names are those its purchase logs carry.
struct PackageCard {
    const char* name;
    const char* contents;
    const char* fish;
};
constexpr PackageCard kPackageCards[] = {
    {"냥젤리 동아리 패키지", "10만원 + 젤리 10개", "600"},
    {"냥젤리 인디 패키지", "50만원 + 젤리 20개", "1500"},
    {"냥젤리 프로 패키지", "100만원 + 젤리 30개", "3000"},
    {"냥타래 동아리 패키지", "10만원 + 실타래 10개", "600"},
    {"냥타래 인디 패키지", "50만원 + 실타래 20개", "1500"},
    {"냥타래 프로 패키지", "100만원 + 실타래 30개", "3000"},
};

}  // namespace

void BuildShop(const MainSceneRoots& roots, const GameManagers& m) {
    Shop& shop = *m.shop;
    UIManager& ui = *m.uIManager;
    engine::GameObject& panel = roots.shopPanel;
    // The shop sells for fish as well as gold, so it stands where the menu's panels do, under the
    // whole balances row.
    panel.transform.sizeDelta = kMenuPanelSize;
    panel.SetAnchoredPosition(kMenuPanelCentre);
    ui.shopAnimator = &panel.AddComponent<engine::Animator>();
    m.menuButton->popUpShop = &panel;
    // The shop's own backdrop: the menu's shared one is not shown with it.
    panel.AddComponent<engine::Image>().sprite = theme::kFrame;
    CloseButton(panel, [menu = m.menuButton, &ui] {
                menu->ClcikMainMenuXButton();
                ui.CloseUI(ui.shopAnimator);
            });

    engine::GameObject& tabs = Rect(panel, "Tabs", {0, kMenuPanelSize.y / 2 - 180}, {1080, 110});
    const Grid tabRow = Grid::Row({-340, 0}, 340);
    for (int t = 0; t < 3; ++t)
        ui.topButtons.push_back(Control(tabs, "Tab" + std::to_string(t), tabRow.At(t), {330, 100},
                                        theme::kTab, [&ui, t] { ui.ChangeTopButton(t); })
                                    .gameObject()
                                    .GetComponent<engine::Image>());
    for (int t = 0; t < 3; ++t) Caption(ui.topButtons[t]->gameObject(), kShopTabCaptions[t]);
    ui.topButtonSprites = {Sprite("ui", 26), Sprite("ui", 25)};  // a tab, the selected tab
    ui.topButtons[0]->sprite = ui.topButtonSprites[1];          // the boxes come first
    // The contents stand under the tabs, from the top of the view down.
    constexpr engine::Vector2 kViewSize{1040, kMenuPanelSize.y - 250};
    constexpr float kViewTop = kViewSize.y / 2;  // from the centre of the view and of its contents
    engine::GameObject& content =
        Rect(panel, "ScrollView", {0, kMenuPanelSize.y / 2 - 235 - kViewTop}, kViewSize).CreateChild("Content");
    ui.scrollRectTransform = &content;
    for (int t = 0; t < 3; ++t)
        ui.shopContent.push_back(&Rect(content, "Content" + std::to_string(t), {0, 0}, {1040, 1400}));
    ui.shopContent[1]->SetActive(false);
    ui.shopContent[2]->SetActive(false);

    // The boxes, two to a row, each opening with its price beside the icon of what it costs.
    engine::GameObject& boxes = *ui.shopContent[0];
    constexpr engine::Vector2 kBoxSize{480, 520};
    const Grid boxGrid{{-260, kViewTop - 10 - kBoxSize.y / 2}, {520, kBoxSize.y + 60}, 2};
    engine::Button& normal =
        Control(boxes, "NormalBox", boxGrid.At(0), kBoxSize, Sprite("box", 0), [&shop] { shop.DrawNormalBox(); });
    engine::GameObject& goldIcon = Picture(normal.gameObject(), "PriceImage", {-120, -200}, {60, 60}, theme::kGoldIcon).gameObject();
    shop.normalBoxPrice = &Label(normal.gameObject(), "Price", {30, -200}, {300, 70});
    // A free draw reads words instead of a price: no coin beside them.
    shop.normalBoxPrice->gameObject().AddComponent<PriceIcon>().icon = &goldIcon;
    engine::Button& premium =
        Control(boxes, "PremiumBox", boxGrid.At(1), kBoxSize, Sprite("box", 1), [&shop] { shop.DrawPremiumBox(); });
    shop.premiumBoxPriceImage = &Picture(premium.gameObject(), "PriceImage", {-120, -200}, {60, 60}, theme::kFishIcon);
    shop.premiumBoxPriceText = &Label(premium.gameObject(), "Price", {30, -200}, {300, 70}, "250");
    shop.premiumBoxPriceSprite = {theme::kFishIcon, Sprite("icon", 19)};
    engine::Button& equipmentBox =
        Control(boxes, "EquipmentBox", boxGrid.At(2), kBoxSize, Sprite("box", 2), [&shop] { shop.DrawEquipmentBox(); });
    // Its price is fixed: no rule changes it.
    Picture(equipmentBox.gameObject(), "PriceImage", {-120, -200}, {60, 60}, theme::kFishIcon);
    Label(equipmentBox.gameObject(), "Price", {30, -200}, {300, 70}, std::to_string(Shop::kEquipmentBoxPrice));
    // The free equipment box paid by a video: the label's parent image and that image's first child
    // turn grey while it waits.
    engine::Button& adBox = Control(boxes, "AdEquipmentBox", boxGrid.At(3), kBoxSize, Sprite("box", 2), [ads = m.ads] {
        ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::AdEquipmentBox));
    });
    Picture(adBox.gameObject(), "Icon", {0, 40}, {200, 200}, theme::kVideoIcon);
    shop.adEquipmentBoxTimeText = &Label(adBox.gameObject(), "Label", {0, -200}, {400, 70}, "무료 뽑기");
    shop.adEquipmentBoxCountText = &Label(adBox.gameObject(), "Count", {0, -140}, {400, 60});
    m.typeEffect->normalBox = &normal.gameObject();
    // Each box's name over it, after what the shop's rules reach by child number.
    for (auto [box, name] : {std::pair{&normal, "일반 뽑기"}, std::pair{&premium, "고급 뽑기"},
                             std::pair{&equipmentBox, "장비 뽑기"},
                             std::pair{&adBox, "광고 보고 장비 뽑기"}})
        Label(box->gameObject(), "Name", {0, 230}, {460, 60}, name).color = theme::kInk;

    engine::GameObject& packages = *ui.shopContent[1];
    void (Shop::*const buy[6])() = {&Shop::BuyNangJellyClubPackage, &Shop::BuyNangJellyIndiePackage,
                                    &Shop::BuyNangJellyProPackage,  &Shop::BuySilkClubPackage,
                                    &Shop::BuySilkIndiePackage,     &Shop::BuySilkProPackage};
    // Six cards from the top of the view down, all in sight at once.
    constexpr engine::Vector2 kCardSize{1000, 190};
    const Grid packageColumn = Grid::Column({0, kViewTop - 10 - kCardSize.y / 2}, kCardSize.y + 15);
    for (int p = 0; p < 6; ++p) {
        // A card per package: its picture on the left, what it brings and what it costs beside it.
        engine::Button& card = Control(packages, "Package" + std::to_string(p), packageColumn.At(p), kCardSize,
                                       theme::kCard, [&shop, op = buy[p]] { (shop.*op)(); });
        ui.packages.push_back(card.gameObject().GetComponent<engine::Image>());
        const PackageCard& about = kPackageCards[p];
        Picture(card.gameObject(), "Picture", {-380, 0}, {180, 180}, Sprite("package", p)).raycastTarget = false;
        engine::Text& name = Label(card.gameObject(), "Name", {-20, 50}, {500, 60}, about.name, theme::kBodyFont);
        name.color = theme::kInk;
        engine::Text& contents =
            Label(card.gameObject(), "Contents", {-20, -30}, {500, 80}, about.contents, theme::kSmallFont);
        contents.color = theme::kMutedInk;
        engine::GameObject& price = Picture(card.gameObject(), "Price", {350, 0}, {240, 100}, theme::kButton).gameObject();
        price.GetComponent<engine::Image>()->raycastTarget = false;
        Picture(price, "Icon", {-70, 0}, {60, 60}, theme::kFishIcon).raycastTarget = false;
        Label(price, "Amount", {30, 0}, {140, 80}, about.fish).color = theme::kInk;
    }

    // Fish without paying: a coupon's code, typed into the coupon popup.
    engine::GameObject& fish = *ui.shopContent[2];
    Picture(fish, "FishIcon", {0, 450}, {260, 260}, Sprite("icon", 1));
    Label(fish, "Text", {0, 250}, {900, 120}, "쿠폰을 입력하면 생선을 받을 수 있다냥!");
    engine::GameObject* couponPopup = roots.popups.Find("CouponPopup");
    engine::Button& coupon = Control(fish, "CouponButton", {0, 60}, {460, 130}, Sprite("ui", 7),
                                     [couponPopup] { couponPopup->SetActive(true); });
    Label(coupon.gameObject(), "Text", {0, 0}, {440, 110}, "쿠폰 입력");
}
