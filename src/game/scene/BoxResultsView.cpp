#include <string>
#include <utility>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/progress/Tutorial.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;

namespace {

// Where a box result stands: between the rates over the street and the chat panel, so that
// neither shows cut when no dim lies behind it (the equipment a video pays for). Its parts, from
// its centre: the drawn cat's figure reaches from 372 below it (most cats) to 248 above it (the
// lead cat); the words stand above and below that.
constexpr engine::Vector2 kResultAt{0, 50};
constexpr engine::Vector2 kResultSize{1000, 1200};
constexpr engine::Vector2 kNameAt{0, 535}, kNameSize{700, 80};
constexpr engine::Vector2 kNewBadgeAt{-400, 535}, kNewBadgeSize{120, 80};
constexpr engine::Vector2 kAboutAt{0, 390}, kAboutSize{900, 160};
constexpr engine::Vector2 kDrawnAt{0, -60}, kDrawnSize{480, 480};  // the item drawn
constexpr engine::Vector2 kRewardAt{0, -430}, kRewardSize{900, 70};
constexpr engine::Vector2 kOneMoreAt{0, -525}, kOneMoreSize{420, 110};

// A face of the draw-again button: its caption beside the icon of what it costs, the icon the
// caption's child, so that it shows and hides with its face.
engine::Text& PricedFace(engine::GameObject& button, std::string name, std::string caption, engine::SpriteId icon) {
    const engine::Vector2 size = button.transform.sizeDelta;
    const float side = 70;
    const float shift = side / 2 + 10;  // the caption's offset, as a button with an icon has it
    engine::Text& face = Label(button, std::move(name), {shift, 0}, {size.x - 24 - 2 * shift, size.y - 16}, std::move(caption));
    Picture(face.gameObject(), "Icon", {-size.x / 2 + side / 2 + 20 - shift, 0}, {side, side}, std::move(icon));
    return face;
}

}  // namespace

void BuildBoxResults(const MainSceneRoots& roots, const GameManagers& m) {
    Shop& shop = *m.shop;
    UIManager& ui = *m.uIManager;
    // Opening animations, then the results.
    engine::GameObject& animations = Rect(roots.overlay, "BoxAnimations", {0, 0}, {1080, 1920});
    const auto animation = [&](const char* name, int sheetIndex) {
        engine::GameObject& obj =
            Hidden(Picture(animations, name, {0, 0}, {800, 800}, Sprite("box", sheetIndex)).gameObject());
        return &obj.AddComponent<engine::Animator>();
    };
    shop.normalBoxAnimator = animation("NormalBox", 0);
    shop.premiumBoxAnimator = animation("PremiumBox", 1);
    shop.equipmentBoxAnimator = animation("EquipmentBox", 2);

    // A result reads from the top down: the name, what it is, the cat or the item drawn, what a
    // duplicate brought, and the button that draws again with what it costs. The drawn cat's
    // figure stands where the rules put it (a little higher for the lead cat and cat 1); the
    // words keep clear of the tallest of them.
    engine::GameObject& result = Popup(roots.popups, "BoxResultPopup", kResultSize);
    result.SetAnchoredPosition(kResultAt);
    shop.boxResultPopup = &result;
    shop.boxResultcatName = &Label(result, "CatName", kNameAt, kNameSize);
    shop.boxResultcatExplanation = &Label(result, "CatExplanation", kAboutAt, kAboutSize);
    shop.overLapRewardNum = &Label(result, "OverlapReward", kRewardAt, kRewardSize);
    Picture(shop.overLapRewardNum->gameObject(), "Icon", {-60, 0}, {60, 60}, theme::kJellyIcon);
    shop.catNewIcon = &Hidden(Picture(result, "NewIcon", kNewBadgeAt, kNewBadgeSize, theme::kNewBadge).gameObject());
    engine::Button& oneMore =
        Control(result, "OneMoreButton", kOneMoreAt, kOneMoreSize, theme::kButton, [&shop] { shop.DrawOneMore(); });
    // The button's two faces, gold for a normal box and fish for a premium one, each with its
    // currency beside the price.
    shop.boxResultButtonGoldText = &PricedFace(oneMore.gameObject(), "GoldText", "", theme::kGoldIcon);
    shop.boxResultButtonFishText =
        &PricedFace(oneMore.gameObject(), "FishText", "<size=38>한 번 더 뽑기</size>\n250", theme::kFishIcon);
    Hidden(shop.boxResultButtonFishText->gameObject());
    m.tutorial->boxOneMoreButton = &oneMore.gameObject();
    // Closing lifts the dim, then puts the cat back while the result is still open; during the
    // tutorial that starts the drawn cat's placement instead, whose step dims the screen again.
    CloseButton(result, [&shop, &ui] {
        ui.popUpBG->SetActive(false);
        ui.ChangeSortingLayerBackCat();
        shop.boxResultPopup->SetActive(false);
    });

    engine::GameObject& equipmentResult = Popup(roots.popups, "EquipmentBoxResultPopup", kResultSize);
    equipmentResult.SetAnchoredPosition(kResultAt);
    shop.equipmentBoxResultPopup = &equipmentResult;
    CatCaching& roster = *m.catCaching;
    roster.boxEquipment = &Picture(equipmentResult, "Equipment", kDrawnAt, kDrawnSize);
    roster.boxEquipmentTitle = &Label(equipmentResult, "Title", kNameAt, kNameSize);
    roster.boxEquipmentContent = &Label(equipmentResult, "Content", kAboutAt, kAboutSize);
    shop.overLapEquipmentRewardNum = &Label(equipmentResult, "OverlapReward", kRewardAt, kRewardSize);
    Picture(shop.overLapEquipmentRewardNum->gameObject(), "Icon", {-60, 0}, {60, 60}, theme::kSilkIcon);
    shop.equipmentNewIcon =
        &Hidden(Picture(equipmentResult, "NewIcon", kNewBadgeAt, kNewBadgeSize, theme::kNewBadge).gameObject());
    TextButton(equipmentResult, "OneMoreButton", kOneMoreAt, kOneMoreSize,
               "<size=38>한 번 더 뽑기</size>\n" + std::to_string(Shop::kEquipmentBoxPrice),
               [&shop] { shop.DrawEquipmentOneMore(); }, theme::kFishIcon);
    CloseButton(equipmentResult, [&shop, &ui] {
        shop.equipmentBoxResultPopup->SetActive(false);
        ui.popUpBG->SetActive(false);
    });

    shop.NormalPurchaseCompletionPopup = &Popup(roots.overlay, "NormalPurchaseCompletionPopup", {800, 600});
    Label(*shop.NormalPurchaseCompletionPopup, "Text", {0, 80}, {700, 120}, "구매 완료!");
    engine::GameObject& completion = Popup(roots.overlay, "PurchaseCompletionPopup", {800, 600});
    shop.PurchaseCompletionPopup = &completion;
    shop.PurchaseCompletionPopupTitle = &Label(completion, "Title", {0, 200}, {700, 80});
    shop.PurchaseCompletionPopup_Text = &Label(completion, "Text", {0, 0}, {700, 120});
    // A purchase's completion shows over the dim; its button puts both away.
    for (engine::GameObject* done : {shop.NormalPurchaseCompletionPopup, &completion}) {
        engine::Button& ok = Control(*done, "ConfirmButton", {0, -200}, {320, 110}, Sprite("ui", 7), [done, &ui] {
            done->SetActive(false);
            ui.popUpBG->SetActive(false);
        });
        Label(ok.gameObject(), "Text", {0, 0}, {300, 100}, "확인");
    }
}
